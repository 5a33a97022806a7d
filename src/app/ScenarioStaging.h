#pragma once
// The private copy of the data folder a scenario plays on, so a refused or failed run leaves the
// real one untouched. It is a fresh folder made by mkdtemp (mode 0700, a name no one can take
// first), never one that already exists, and it is removed when the object goes. A run killed
// before that leaves it behind; the next run removes such folders of this user whose process is
// gone.
#include <filesystem>
#include <string>

namespace app {

class ScenarioStaging {
public:
  // Makes the folder in the system temp folder; path() is empty and error() says why on failure.
  ScenarioStaging();
  ~ScenarioStaging();
  ScenarioStaging(const ScenarioStaging&) = delete;
  ScenarioStaging& operator=(const ScenarioStaging&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& error() const { return error_; }

  // Copies the data folder's files in (temp files of interrupted saves stay out). Returns "" or
  // what failed.
  std::string fill(const std::filesystem::path& dataDir) const;
  // Writes the staged files back, each atomically, as the store writes them. Returns "" or what
  // failed.
  std::string commit(const std::filesystem::path& dataDir) const;

  // Removes the staging folders that killed runs of this user left in tempDir; returns how many.
  static int removeLeftovers(const std::filesystem::path& tempDir);
  static constexpr const char* kPrefix = "sirencity-scenario-";

private:
  std::filesystem::path path_;
  std::string error_;
};

}  // namespace app
