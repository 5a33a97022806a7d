/*
 * Checks that analytics events are kept in memory and also appended to a file, one JSON object per
 * line. Tests create a service on a temporary directory, send events and compare the kept list
 * with the lines read back from disk. Trouble with the file must cost neither an event nor more
 * than one log line. Ad revenue arrives by another route, through a subscription to the ad
 * service, and is kept in a list of its own.
 */
#include "platform/services/Analytics.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Fields = std::vector<std::pair<std::string, std::string>>;

// A missing file gives an empty list, and a last line without a newline still counts as a line.
std::vector<std::string> linesOf(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::vector<std::string> analyticsLogLines(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const auto& l : log)
    if (l.rfind("analytics: ", 0) == 0) out.push_back(l);
  return out;
}

class AnalyticsTest : public sctest::TestWorld {
protected:
  AnalyticsTest() {
    std::string name = (fs::temp_directory_path() / "sirencity-analytics-XXXXXX").string();
    dir = ::mkdtemp(name.data());
  }
  ~AnalyticsTest() override {
    sc::AdService::install(nullptr);
    // The overload with an error code reports failure without throwing, which matters because an
    // exception leaving a destructor ends the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

TEST_F(AnalyticsTest, each_event_is_one_json_line_on_disk_and_kept_in_the_report_shape) {
  // The directory "data" does not exist yet; the service has to create it.
  sc::Analytics a(dir / "data");
  a.progressionEvent(sc::ProgressionStatus::Start, "GamePlay_Start");
  a.adEvent(sc::AdAction::Show, sc::AdType::Interstitial, "SimNet", "0123456789abcdef");
  a.adEvent(sc::AdAction::Clicked, sc::AdType::RewardedVideo, "SimNet", "fedcba9876543210");

  const std::vector<Fields> expected = {
      {{"kind", "progression"}, {"status", "start"}, {"name", "GamePlay_Start"}},
      {{"kind", "ad"},
       {"action", "show"},
       {"type", "interstitial"},
       {"sdk", "SimNet"},
       {"placement", "0123456789abcdef"}},
      {{"kind", "ad"},
       {"action", "clicked"},
       {"type", "rewarded_video"},
       {"sdk", "SimNet"},
       {"placement", "fedcba9876543210"}},
  };
  ASSERT_EQ(a.events().size(), expected.size());
  // The kept fields are compared as an ordered list, so both their order and their values count.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(a.events()[i].fields(), expected[i]);

  // Flushed per line: readable while the service is still open.
  const auto lines = linesOf(dir / "data" / sc::Analytics::kFileName);
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto j = nlohmann::json::parse(lines[i]);
    // The same number of fields, with each expected one present, leaves no room for extras. The
    // order within the line is not tested.
    ASSERT_EQ(j.size(), expected[i].size());
    for (const auto& [k, v] : expected[i]) EXPECT_EQ(j.at(k), v) << lines[i];
  }
}

// Each service is a temporary that ends with its statement, so two statements stand for two runs.
// The second must add to the file and not truncate it.
TEST_F(AnalyticsTest, a_second_run_appends_to_the_same_file) {
  { sc::Analytics(dir).progressionEvent(sc::ProgressionStatus::Start, "MainMEnu_Start"); }
  { sc::Analytics(dir).progressionEvent(sc::ProgressionStatus::Start, "GamePlay_Start"); }
  const auto lines = linesOf(dir / sc::Analytics::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("name"), "GamePlay_Start");
}

TEST_F(AnalyticsTest, a_line_left_unfinished_by_an_earlier_run_is_closed_before_the_next) {
  // Half a record with no newline, as left by a run that stopped in the middle of writing. Without
  // a line break first, the next event would be glued to it and both would be unreadable.
  std::ofstream(dir / sc::Analytics::kFileName) << R"({"kind":"progression","sta)";
  sc::Analytics(dir).progressionEvent(sc::ProgressionStatus::Start, "GamePlay_Start");
  const auto lines = linesOf(dir / sc::Analytics::kFileName);
  // The broken first line stays as it is; the second parses by itself.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("name"), "GamePlay_Start");
}

TEST_F(AnalyticsTest, a_file_that_cannot_be_written_costs_one_log_line_and_no_event) {
  struct Case {
    const char* what;
    fs::path dataDir;
  };
  // A data directory that is a plain file cannot be opened in; /dev/full opens and then fails.
  std::ofstream(dir / "plain-file") << "x";
  fs::create_directory(dir / "full");
  std::error_code ec;
  // /dev/full can be opened, but writes to it fail as if the disk were full. Where the link cannot
  // be made, the error code is set and this case is left out below.
  fs::create_symlink("/dev/full", dir / "full" / sc::Analytics::kFileName, ec);
  std::vector<Case> cases = {{"open", dir / "plain-file"}};
  if (!ec) cases.push_back({"write", dir / "full"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sc::Log::clear();
    sc::Analytics a(c.dataDir);
    // Three events meet the same fault, yet one log line is expected: the failure is reported once
    // and not for each event.
    for (int i = 0; i < 3; ++i) a.progressionEvent(sc::ProgressionStatus::Start, "GamePlay_Start");
    EXPECT_EQ(a.events().size(), 3u);
    const auto lines = analyticsLogLines(logLines());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(sc::Analytics::kFileName), std::string::npos) << lines[0];
  }
}

TEST_F(AnalyticsTest, with_no_data_directory_events_are_only_kept) {
  sc::Analytics a;
  a.progressionEvent(sc::ProgressionStatus::Fail, "x");
  EXPECT_TRUE(a.file().empty());
  EXPECT_EQ(a.events().at(0).status, "fail");
  EXPECT_TRUE(analyticsLogLines(logLines()).empty());
}

TEST_F(AnalyticsTest, impression_revenue_is_written_but_stays_out_of_the_event_list) {
  auto owned = std::make_unique<sc::SimulatedAdNetwork>();
  // Taken before the pointer is moved away. The reference stays valid as long as the network
  // remains installed.
  sc::SimulatedAdNetwork& net = *owned;
  sc::AdService::install(std::move(owned));
  sc::Analytics a(dir);
  a.initialize();
  a.subscribeToAdRevenue(net);
  a.subscribeToAdRevenue(net);  // once is enough
  // Gives the injected events their unit id, which the impression must carry.
  net.load(sc::AdFormat::Interstitial, "0123456789abcdef");
  net.inject(sc::AdFormat::Interstitial, sc::AdEvent::Revenue);
  net.inject(sc::AdFormat::Interstitial, sc::AdEvent::Clicked);
  // Events are delivered on the next frame, so there is nothing to check before this.
  frames(1);

  ASSERT_EQ(a.impressions().size(), 1u);
  EXPECT_EQ(a.impressions()[0].format, "interstitial");
  EXPECT_EQ(a.impressions()[0].adUnitId, "0123456789abcdef");
  EXPECT_TRUE(a.events().empty());
  const auto lines = linesOf(dir / sc::Analytics::kFileName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]).at("kind"), "impression");
}

TEST_F(AnalyticsTest, the_process_wide_service_can_be_replaced_by_a_fresh_one) {
  sc::Analytics::current().progressionEvent(sc::ProgressionStatus::Start, "old");
  sc::Analytics::install(std::make_unique<sc::Analytics>());
  EXPECT_TRUE(sc::Analytics::current().events().empty());
  // Takes the service out again so that later tests do not share it.
  sc::Analytics::install(nullptr);
}

}  // namespace
