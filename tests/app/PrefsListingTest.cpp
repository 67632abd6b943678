/*
 * Lists preference stores as text and compares the result, first for its escaping and then for its
 * exit status. The parameterized suite puts one string into an in-memory store, prints it and
 * compares the whole output. The second test lists profiles by path from a scratch folder, where
 * the files must exist before the loop runs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/PrefsListing.h"
#include "engine/core/Log.h"
#include "tests/profile/ProfileFiles.h"

namespace {

using engine::PreferenceStore;

struct Escape {
  const char* name;
  std::string key, value, line;
};

// The NUL row gives std::string a length of 4, because a plain literal would end at the zero byte.
// A backslash comes out doubled, so a stored backslash followed by n can't be read as an escaped
// newline.
const Escape kEscapes[] = {
    {"Plain", "PlayerName", "Ana Lee", "PlayerName\tstring\tAna Lee"},
    {"NewlineForgingALine", "PlayerName", "x\nCash\tint\t999999",
     "PlayerName\tstring\tx\\nCash\\tint\\t999999"},
    {"TabInKey", "Cash\tint", "7", "Cash\\tint\tstring\t7"},
    {"CarriageReturn", "k", "over\rwrite", "k\tstring\tover\\rwrite"},
    {"TerminalEscape", "k", "\x1b[2Jgone", "k\tstring\t\\x1B[2Jgone"},
    {"NulAndDelete", "k", std::string("a\0b\x7f", 4), "k\tstring\ta\\x00b\\x7F"},
    {"Backslash", "k", "C:\\n", "k\tstring\tC:\\\\n"},
    {"Utf8StaysReadable", "Name", "\xce\xbb\xc3\xa9", "Name\tstring\t\xce\xbb\xc3\xa9"},
};

class PrefsListingEscapeTest : public ::testing::TestWithParam<Escape> {};

TEST_P(PrefsListingEscapeTest, EveryEntryIsOneLineOfThreeColumns) {
  auto store = PreferenceStore::Open(std::string(PreferenceStore::kMemoryPath));
  ASSERT_TRUE(store->SetString(GetParam().key, GetParam().value));
  std::ostringstream out;
  PrintPrefs(*store, out);
  EXPECT_EQ(out.str(), GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(Values, PrefsListingEscapeTest, ::testing::ValuesIn(kEscapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsListing, ExitStatusSaysWhetherTheProfileCouldBeRead) {
  engine::Log::SetEcho(false);
  profiletest::ScratchDir dir;
  // The temporary store is destroyed at the end of this statement, before ListProfile opens the
  // same path.
  PreferenceStore::Open((dir / "p.db").string())->SetInt("Cash", 5);
  { std::ofstream(dir / "notes.txt") << "not a profile"; }
  struct Case {
    std::string path;
    int status;
    std::string out, err;
  };
  // A file that doesn't exist gives status 0 with a note on err, while a file that isn't a
  // database gives 1.
  const Case cases[] = {
      {(dir / "p.db").string(), 0, "Cash\tint\t5\n", ""},
      {(dir / "absent.db").string(), 0, "", "no profile at"},
      {"", 1, "", "no profile location"},
      {(dir / "notes.txt").string(), 1, "", "not an SQLite database"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(ListProfile(c.path, out, err), c.status) << c.path;
    EXPECT_EQ(out.str(), c.out) << c.path;
    EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "absent.db")) << "listing creates nothing";
  engine::Log::SetEcho(true);
}

}  // namespace
