/*
 * Checks which addresses may be opened, what is launched for them, and how refusals and failures
 * are reported. The fixture swaps the launcher for a fake that records each argument list and
 * returns a chosen answer, so tests calling open start no browser. The last test calls spawn
 * directly and does start a real process.
 */
#include "platform/services/UrlOpener.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

class UrlOpenerTest : public sctest::TestWorld {
protected:
  UrlOpenerTest() {
    // The lambda writes to this fixture's members, so the destructor must replace it before they
    // go away.
    sc::UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
      launched.push_back(argv);
      return answer;
    });
  }
  ~UrlOpenerTest() override { sc::UrlOpener::setLauncher({}); }

  std::vector<std::vector<std::string>> launched;
  // Empty means the launch succeeded; a text is the error that open logs while returning false.
  std::string answer;  // what the fake launcher reports
};

struct UrlCase {
  const char* url;
  bool allowed;
};

TEST_F(UrlOpenerTest, only_http_https_and_market_addresses_are_allowed) {
  const std::vector<UrlCase> cases = {
      {"https://play.google.com/store/apps/details?id=com.example.game", true},
      {"http://example.com/", true},
      {"market://details?id=com.example.game", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"https://", false},
      {"https:example.com", false},
      {"", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--version", false},
      {"https://example.com/;$(id)&x=`id`", true},  // harmless: no shell sees it
      {" https://example.com", false},
      {"xhttps://example.com", false},
  };
  // The address is streamed into the message because the loop would otherwise not show which case
  // failed.
  for (const UrlCase& c : cases) EXPECT_EQ(sc::UrlOpener::allowed(c.url), c.allowed) << c.url;
}

TEST_F(UrlOpenerTest, an_allowed_address_starts_xdg_open_with_the_address_as_one_argument) {
  const std::string url = "https://example.com/page?q=a;b&c=$(x)";
  EXPECT_TRUE(sc::UrlOpener::open(url));
  ASSERT_EQ(launched.size(), 1u);
  // The semicolon, ampersand and $(x) must arrive unchanged inside a single element, not split or
  // expanded.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
  EXPECT_TRUE(logLines().empty());
}

TEST_F(UrlOpenerTest, a_refused_address_starts_nothing_and_logs_one_line) {
  EXPECT_FALSE(sc::UrlOpener::open("file:///etc/passwd"));
  EXPECT_FALSE(sc::UrlOpener::open("https://x/\nsecond line"));
  EXPECT_TRUE(launched.empty());
  ASSERT_EQ(logLines().size(), 2u);
  EXPECT_EQ(logLines()[0],
            "url: refused to open \"file:///etc/passwd\" (only http, https and market addresses)");
  // The second address contains a line break, which must not reach the log raw, or one refusal
  // would read as two entries.
  EXPECT_EQ(logLines()[1].find('\n'), std::string::npos);
}

TEST_F(UrlOpenerTest, a_launcher_that_fails_is_reported_as_a_failure) {
  answer = "cannot start xdg-open: No such file or directory";
  EXPECT_FALSE(sc::UrlOpener::open("https://example.com"));
  EXPECT_TRUE(logged("url: cannot open https://example.com: " + answer));
}

TEST_F(UrlOpenerTest, the_real_launcher_reports_a_program_it_cannot_find) {
  // spawn takes the argument list itself and bypasses the fake. A missing program must come back
  // as an error text, while the standard command true yields the empty string that stands for
  // success.
  const std::string err = sc::UrlOpener::spawn({"/nonexistent/sirencity-no-such-program", "x"});
  EXPECT_NE(err.find("cannot start /nonexistent/sirencity-no-such-program"), std::string::npos)
      << err;
  EXPECT_EQ(sc::UrlOpener::spawn({"true"}), "");
}

}  // namespace
