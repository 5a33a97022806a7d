/*
 * Checks that opening a window with no display configured returns null and an error that mentions
 * the missing display and the --headless option.
 */
#include "platform/render/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Unsets an environment variable for the life of the object.
class Unset {
public:
  explicit Unset(const char* name) : name_(name) {
    // Copied before unsetenv, which may invalidate the pointer from getenv; a variable that was
    // not set leaves old_ empty, so the destructor does not create it.
    if (const char* v = std::getenv(name)) old_ = v;
    unsetenv(name);
  }
  ~Unset() {
    if (old_) setenv(name_, old_->c_str(), 1);
  }

private:
  // Not copied, so the string must outlive the object; the test passes literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Window, a_machine_without_a_display_gets_a_clear_refusal_not_a_hidden_window) {
  const Unset display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
  std::string error;
  const auto w = sc::Window::open({}, error);
  EXPECT_EQ(w, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
