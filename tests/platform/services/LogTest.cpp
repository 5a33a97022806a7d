/*
 * Tests the process-wide log, which keeps its lines in memory and can also write them to a file
 * and to stderr. Opening a file first writes out the lines kept so far, then each later line
 * follows. The level set for stderr filters what is shown there and nothing else. Because the log
 * is global, the fixture clears it and turns the echo off around each test.
 */
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Returns an empty text if the file cannot be opened, so a missing file fails the comparison and
// does not throw.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LogFile : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side apart. The directory is removed
    // first in case an earlier process with the same id left one behind.
    dir = fs::temp_directory_path() / ("sc-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    sc::Log::clear();
    sc::Log::setEcho(false);
  }
  void TearDown() override {
    // Closed before its directory is removed, so the log does not go on writing to a deleted file.
    sc::Log::closeFile();
    sc::Log::clear();
    fs::remove_all(dir);
  }
  fs::path dir;
};

// The file gets the lines from before it was opened and every line after, and a new run
// replaces the last run's file instead of growing it.
TEST_F(LogFile, holds_the_earlier_lines_and_every_later_one_and_is_replaced_each_run) {
  std::ofstream(dir / "sirencity.log") << "a line of the last run\n";
  sc::log("assets: somewhere");
  std::string error;
  ASSERT_TRUE(sc::Log::setFile((dir / "sirencity.log").string(), error)) << error;
  sc::log("director: mission 1 started");
  EXPECT_EQ(readAll(dir / "sirencity.log"), "assets: somewhere\ndirector: mission 1 started\n");
  sc::Log::closeFile();
  sc::log("after closing");
  EXPECT_EQ(readAll(dir / "sirencity.log"), "assets: somewhere\ndirector: mission 1 started\n");
  // Closing the file does not touch the kept lines: one came before it was opened, one while it
  // was open and one after.
  EXPECT_EQ(sc::Log::lines().size(), 3u);
}

// stderr shows the lines at its level and above; the kept lines and the file have every level.
TEST_F(LogFile, stderr_shows_its_level_and_above_while_the_file_keeps_every_line) {
  struct Case {
    sc::LogLevel level;
    std::string shown;
  };
  std::string error;
  for (const Case& c :
       {Case{sc::LogLevel::Debug, "trace\ninfo\nerror\n"},
        Case{sc::LogLevel::Info, "info\nerror\n"}, Case{sc::LogLevel::Error, "error\n"}}) {
    sc::Log::clear();
    // Opening the file again for each case replaces its contents, so each case finds just its own
    // three lines.
    ASSERT_TRUE(sc::Log::setFile((dir / "sirencity.log").string(), error)) << error;
    sc::Log::setEcho(true);
    sc::Log::setStderrLevel(c.level);
    ::testing::internal::CaptureStderr();
    sc::logDebug("trace");
    sc::log("info");
    sc::logError("error");
    const std::string shown = ::testing::internal::GetCapturedStderr();
    // Echo and level are put back before the checks, so a failed one leaves no changed setting to
    // the next test.
    sc::Log::setEcho(false);
    sc::Log::setStderrLevel(sc::LogLevel::Info);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(sc::Log::lines().size(), 3u);
    EXPECT_EQ(readAll(dir / "sirencity.log"), "trace\ninfo\nerror\n");
  }
}

TEST_F(LogFile, a_file_that_cannot_be_written_is_one_line_and_the_log_goes_on) {
  std::string error;
  // The directory "missing" is never created, so the file cannot be opened.
  EXPECT_FALSE(sc::Log::setFile((dir / "missing" / "sirencity.log").string(), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  sc::log("still kept");
  EXPECT_EQ(sc::Log::lines().back(), "still kept");
}

}  // namespace
