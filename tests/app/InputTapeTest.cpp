/*
 * Writes input recordings as text, reads them back and feeds the reader damaged ones. The writers
 * headerText, frameLine, line and endLine build text that parse splits into frames, each holding
 * the records after its frame line. parse tells success by its return value and leaves a one-line
 * message on failure; read does the same for a file on disk. Settings pass from a SettingsStore
 * through storeText into the header, and seedStore puts them back into another store.
 */
#include "app/InputTape.h"
#include "platform/store/SettingsStore.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {
namespace fs = std::filesystem;
using app::InputTape;
using app::TapeRecord;
using Kind = TapeRecord::Kind;

const std::string kHeader =
    "sirencity-input 1\ngame 1.0\nmode headless\nnetwork off\nads none\nautoclose 0\n"
    "store {\"TotalCash\":700,\"name\":\"crew\"}\n";

std::string tape(const std::string& body) { return kHeader + body; }

TEST(InputTape, every_record_reads_back_to_the_same_bits) {
  std::vector<TapeRecord> records;
  // Sets every field, zeros included, because the comparison below also covers fields that a kind
  // leaves unused. What n and v hold depends on the kind: a screen of 1280 by 720 has 1280 in n
  // and 720 in v[0].
  auto add = [&](Kind k, long long n, int phase, float a, float b, float c, std::string path) {
    TapeRecord r;
    r.kind = k;
    r.n = n;
    r.phase = phase;
    r.v[0] = a;
    r.v[1] = b;
    r.v[2] = c;
    r.path = std::move(path);
    records.push_back(r);
  };
  add(Kind::Key, 10, 1, 0, 0, 0, "");
  add(Kind::Key, 10, 0, 0, 0, 0, "");
  // Rounding to the usual six digits would fail here, as 1079.99994 would come back as 1080. Nine
  // significant digits are enough to restore any finite float.
  add(Kind::Pointer, 1, 0, 0.1f, 1079.99994f, 0, "");
  add(Kind::Screen, 1280, 0, 720, 0, 0, "");
  add(Kind::Touch, -7, 0, 3.3f, 4.4f, 0, "");
  add(Kind::Touch, -7, 1, 5.5f, 1e-30f, 0, "");
  add(Kind::Touch, -7, 2, 5.5f, 6.6f, 0, "");
  add(Kind::Tilt, 0, 1, -0.3f, 9.80665f, 0.01f, "");
  add(Kind::Tilt, 0, 0, 0, 0, 0, "");
  add(Kind::Away, 0, 1, 0, 0, 0, "");
  add(Kind::FrameKey, 11, 1, 0, 0, 0, "");
  add(Kind::Away, 0, 0, 0, 0, 0, "");
  add(Kind::Drive, 0, 0, 0.333333343f, -1.0f, 0.1f, "");
  add(Kind::Walk, 0, 0, 0.70710677f, -0.70710677f, 0, "");
  add(Kind::Reset, 0, 0, 0, 0, 0, "");
  add(Kind::Press, 2, 0, 0, 0, 0, "Menu Canvas/Main Menu Panel/Play");
  add(Kind::Hold, 0, 0, 0, 0, 0, "Canvas/Turn Left");

  InputTape t;
  t.game = "1.0";
  t.window = true;
  t.network = false;
  t.ads = "none";
  t.autoClose = false;
  t.store = R"({"TotalCash":700})";
  // All the records go under the first frame and none under the second, which shows that a new
  // frame line closes the one before. The end line must count 2 frames or parse refuses the text.
  std::string text = t.headerText() + InputTape::frameLine(0.016666666666666666);
  for (const TapeRecord& r : records) text += InputTape::line(r);
  text += InputTape::frameLine(1.0 / 3.0) + InputTape::endLine(2, 0x0123456789abcdefull);

  InputTape back;
  std::string error;
  ASSERT_TRUE(InputTape::parse(text, "t", back, error)) << error;
  EXPECT_EQ(back.game, "1.0");
  EXPECT_TRUE(back.window);
  EXPECT_FALSE(back.network);
  EXPECT_EQ(back.ads, "none");
  EXPECT_FALSE(back.autoClose);
  EXPECT_EQ(back.store, t.store);
  EXPECT_EQ(back.endHash, 0x0123456789abcdefull);
  ASSERT_EQ(back.frames.size(), 2u);
  // Exact, with no tolerance: 1.0 / 3.0 survives as text only if written with enough digits, 17 at
  // most for a double.
  EXPECT_EQ(back.frames[0].dt, 0.016666666666666666);
  EXPECT_EQ(back.frames[1].dt, 1.0 / 3.0);
  EXPECT_TRUE(back.frames[1].records.empty());
  ASSERT_EQ(back.frames[0].records.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TapeRecord& a = records[i];
    const TapeRecord& b = back.frames[0].records[i];
    SCOPED_TRACE(InputTape::line(a));
    EXPECT_EQ(b.kind, a.kind);
    EXPECT_EQ(b.n, a.n);
    EXPECT_EQ(b.phase, a.phase);
    // Comparing bytes is stricter than == on floats, which would take 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(b.v, a.v, sizeof a.v), 0);
    EXPECT_EQ(b.path, a.path);
  }
}

TEST(InputTape, a_bad_recording_is_one_line_naming_the_line_and_the_fault) {
  // The message is searched for within the error, so some cases give only a part of it. Two values
  // lie past a type's range: 4294967296 is 2^32 and would wrap to 0 in 32 bits, and 1e39 is above
  // the largest float, about 3.4e38.
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "t: empty"},
      {"another file", "{\"steps\": []}\n", "t line 1: not a recording of this game"},
      {"a later format", "sirencity-input 2\n",
       "t line 1: format version 2; this build reads version 1"},
      {"cut mid-line", tape("frame 0.02\nfra"), "t: ends part-way through a line (cut short?)"},
      {"no end line", tape("frame 0.02\n"), "t: ends without its end line (cut short?)"},
      {"the wrong count", tape("frame 0.02\nend 2 0123456789abcdef\n"),
       "t: the end line counts 2 frames but 1 are recorded"},
      {"a bad hash", tape("end 0 xyz\n"), "t line 8: \"xyz\" is not a state hash"},
      {"after the end", tape("end 0 0123456789abcdef\nframe 0.02\n"),
       "t line 9: a record after the end line"},
      {"no store", "sirencity-input 1\nmode window\nend 0 0123456789abcdef\n",
       "t: the header has no store line"},
      {"no mode", "sirencity-input 1\nstore {}\nend 0 0123456789abcdef\n",
       "t: the header has no mode line"},
      {"a store that is no object", "sirencity-input 1\nmode window\nstore [1]\n",
       "t line 3: the store is not a JSON object"},
      {"a store that is no JSON", "sirencity-input 1\nmode window\nstore {\n",
       "t line 3: the store is not valid JSON"},
      {"a store value past 32 bits", "sirencity-input 1\nmode window\nstore {\"a\":4294967296}\n",
       "t line 3: the store's \"a\" is neither a 32-bit integer nor a text"},
      {"a store number that is not whole", "sirencity-input 1\nmode window\nstore {\"a\":1.5}\n",
       "neither a 32-bit integer nor a text"},
      {"a header line late", tape("frame 0.02\nmode window\n"),
       "t line 9: \"mode\" belongs in the header"},
      {"a record early", tape("drive 0 0 0\n"), "t line 8: \"drive\" before the first frame"},
      {"an unknown record", tape("frame 0.02\njump 1\n"),
       "t line 9: \"jump\" is not a record of this format"},
      {"a NaN", tape("frame 0.02\ndrive nan 0 0\n"), "t line 9: \"nan\" is not a finite number"},
      {"past float range", tape("frame 0.02\nwalk 1e39 0\n"), "t line 9: \"1e39\" is out of range"},
      {"a zero frame time", tape("frame 0\n"), "t line 8: a frame's time must be above 0 s"},
      {"an infinite frame time", tape("frame inf\n"), "t line 8: \"inf\" is not a finite number"},
      {"a key past the last", tape("frame 0.02\nkey 99 1\n"),
       "t line 9: \"99\" is not a whole number from 1 to"},
      {"the pointer's button as a key", tape("frame 0.02\nkey 0 1\n"),
       "t line 9: \"0\" is not a whole number from 1"},
      {"a key that is half down", tape("frame 0.02\nkey 3 2\n"),
       "\"2\" is not a whole number from 0 to 1"},
      {"too few fields", tape("frame 0.02\npointer 1 2\n"), "t line 9: \"pointer\" takes 3 fields"},
      {"an away that is neither", tape("frame 0.02\naway 2\n"),
       "\"2\" is not a whole number from 0 to 1"},
      {"a touch phase", tape("frame 0.02\ntouch 1 hover 0 0\n"),
       "t line 9: a touch is down, move or up"},
      {"a zero screen", tape("frame 0.02\nscreen 0 720\n"), "\"0\" is not a whole number from 1"},
      {"a press with no path", tape("frame 0.02\npress 0\n"),
       "\"press\" takes an index and a path"},
      {"an empty line", tape("\n"), "t line 8: an empty line"},
      {"a bad mode", "sirencity-input 1\nmode phone\n", "t line 2: the mode is window or headless"},
      {"trailing text after a number", tape("frame 0.02s\n"), "\"0.02s\" is not a finite number"},
  };
  for (const Case& c : cases) {
    InputTape out;
    // A marker: parse must leave the caller's tape alone when it fails. If it filled the tape as
    // it read, a fault after the shared header would leave "1.0" here.
    out.game = "untouched";
    std::string error;
    EXPECT_FALSE(InputTape::parse(c.text, "t", out, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": got " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(out.game, "untouched") << c.what;
  }
}

TEST(InputTape, a_file_that_is_not_a_regular_one_is_refused_without_reading_it) {
  std::string name = (fs::temp_directory_path() / "sirencity-tape-XXXXXX").string();
  const fs::path dir = ::mkdtemp(name.data());
  // Opening a FIFO with no writer blocks and /dev/zero never ends, so a reader that skipped the
  // check of the file type would hang here instead of failing. The link counts as what it points
  // to.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  struct Case {
    fs::path file;
    const char* message;
  } cases[] = {{dir / "fifo", "not a regular file"},
               {dir / "zero", "not a regular file"},
               {dir, "not a regular file"},
               {dir / "missing", "no such file"}};
  for (const Case& c : cases) {
    InputTape out;
    std::string error;
    EXPECT_FALSE(InputTape::read(c.file, out, error)) << c.file;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  sctest::writeText(dir / "good", tape("frame 0.02\nend 1 0123456789abcdef\n"));
  InputTape out;
  std::string error;
  EXPECT_TRUE(InputTape::read(dir / "good", out, error)) << error;
  EXPECT_EQ(out.frames.size(), 1u);
  fs::remove_all(dir);
}

TEST(InputTape, the_store_goes_into_the_header_and_back_into_a_store_with_its_types) {
  auto from = sc::SettingsStore::inMemory();
  // The lowest 32-bit integer, then a text that looks like a number and must stay a text, then one
  // with quotes and a newline that need escaping.
  from->setInt("TotalCash", -2147483648);
  from->setString("levelno", "7");
  from->setString("quote", "a \"b\"\nc");
  InputTape t;
  t.store = InputTape::storeText(*from);
  // The store is a single header line, so a raw newline from "quote" would cut it in two.
  EXPECT_EQ(t.store.find('\n'), std::string::npos) << t.store;
  InputTape back;
  std::string error;
  // An end line straight after the header makes a complete recording of 0 frames.
  ASSERT_TRUE(InputTape::parse(t.headerText() + "end 0 0000000000000000\n", "t", back, error))
      << error;
  auto into = sc::SettingsStore::inMemory();
  back.seedStore(*into);
  EXPECT_EQ(into->getInt("TotalCash", 0), -2147483648);
  EXPECT_EQ(into->getString("levelno"), "7");
  EXPECT_FALSE(into->hasKey("other"));
  EXPECT_EQ(into->getString("quote"), "a \"b\"\nc");
}

}  // namespace
