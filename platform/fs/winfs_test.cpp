/*
 * Tests the case-insensitive name mapping inside a scratch directory: resolving at several levels
 * and with backslashes, new files taking an existing directory's real name, replacing and removing
 * through another case, the choice between names differing only in case, directory-qualified
 * listing, and a table of wildcard patterns.
 */
#include "fs/winfs.h"

#include <filesystem>
#include <fstream>

#include "scratchdir.h"

namespace {

// Writes to path exactly as given, bypassing the mapping, so the on-disk names are known.
void touch(const std::string& path, const char* text = "x") {
  std::ofstream(path) << text;
}

// A null f from a failed open gives an empty string, which the comparison then reports.
std::string slurp(std::FILE* f) {
  std::string s;
  if (!f) return s;
  char buf[64];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

class WinFs : public InScratchDir {};

TEST_F(WinFs, NamesMatchWithoutRegardToCaseAtEveryLevel) {
  std::filesystem::create_directories("Saves/Sub");
  touch("Saves/Sub/Oops1.sav", "old");
  EXPECT_EQ(fs::resolve("saves/sub/oops1.SAV"), "Saves/Sub/Oops1.sav");
  EXPECT_EQ(fs::resolve("SAVES\\SUB\\OOPS1.sav"), "Saves/Sub/Oops1.sav");
  EXPECT_EQ(slurp(fs::open("saves\\sub\\OOPS1.SAV", "rb")), "old");
  EXPECT_TRUE(fs::exists("saves/SUB/oops1.sav"));
  EXPECT_FALSE(fs::exists("saves/sub/oops2.sav"));
}

TEST_F(WinFs, NewFilesKeepTheirNameInsideAnExistingDirectory) {
  std::filesystem::create_directory("Graphics");
  EXPECT_EQ(fs::resolve("graphics\\New.PCX"), "Graphics/New.PCX");
  // No component exists, so matching stops and the whole path is kept as written.
  EXPECT_EQ(fs::resolve("nodir/sub/a.txt"), "nodir/sub/a.txt");
  std::FILE* f = fs::open("GRAPHICS/New.PCX", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(std::filesystem::exists("Graphics/New.PCX"));
}

TEST_F(WinFs, WritingAnExistingNameInOtherCaseReplacesThatFile) {
  touch("Oops1.sav", "old");
  std::FILE* f = fs::open("oops1.sav", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("new", f);
  std::fclose(f);
  EXPECT_EQ(slurp(std::fopen("Oops1.sav", "rb")), "new");
  // The open wrote through the existing "Oops1.sav" instead of creating a lowercase twin.
  EXPECT_FALSE(std::filesystem::exists("oops1.sav"));
}

TEST_F(WinFs, RemoveFindsTheFileInAnyCase) {
  touch("Oops1.sav");
  EXPECT_TRUE(fs::remove("oops1.sav"));
  EXPECT_FALSE(std::filesystem::exists("Oops1.sav"));
  // Nothing is left, so std::remove fails and the result is false.
  EXPECT_FALSE(fs::remove("oops1.sav"));
  EXPECT_FALSE(fs::remove(""));
}

TEST_F(WinFs, AnExactMatchWinsOverAnotherCase) {
  touch("abc.txt", "lower");
  touch("ABC.txt", "upper");
  EXPECT_EQ(fs::resolve("ABC.txt"), "ABC.txt");
  EXPECT_EQ(fs::resolve("abc.txt"), "abc.txt");
  // No exact match: the first in sorted order, every time.
  EXPECT_EQ(fs::resolve("Abc.txt"), "ABC.txt");
}

TEST_F(WinFs, ListingMatchesWildcardsWithADirectory) {
  // A directory whose name matches the pattern must be dropped by the regular-file check.
  std::filesystem::create_directories("Saves/drawing.usr");  // a directory is not listed
  touch("Saves/b.USR");
  touch("Saves/a.usr");
  touch("Saves/c.pcx");
  touch("top.usr");
  EXPECT_EQ(fs::list("SAVES/*.usr"), (std::vector<std::string>{"a.usr", "b.USR"}));
  EXPECT_EQ(fs::list("saves\\?.*"), (std::vector<std::string>{"a.usr", "b.USR", "c.pcx"}));
  // Without a directory part only the working directory is searched, so entries in Saves are
  // absent.
  EXPECT_EQ(fs::list("*.USR"), (std::vector<std::string>{"top.usr"}));
  EXPECT_TRUE(fs::list("missing/*.usr").empty());
}

TEST(WildMatch, Patterns) {
  struct Case {
    const char* pattern;
    const char* text;
    bool match;
  } cases[] = {
      {"*", "", true},          {"*", "anything", true},     {"*.usr", "PIC.USR", true},
      {"*.usr", "pic.usrx", false}, {"a?c", "ABC", true},    {"a?c", "ac", false},
      {"*a*b", "xxaxxb", true}, {"*a*b", "xxaxxbx", false},  {"s*.sav", "scratch1.sav", true},
      {"", "", true},           {"", "a", false},            {"**x", "aax", true},
  };
  for (const Case& c : cases) {
    // Printing the pattern and text identifies which row of the table failed.
    EXPECT_EQ(fs::wildmatch(c.pattern, c.text), c.match) << c.pattern << " vs " << c.text;
  }
}

}  // namespace
