/*
 * Checks that the player table and the settings are written to "PLAYERS.DTA" and "config.DTA" at
 * fixed byte offsets, little-endian, and read back from them. Each test runs in a fresh scratch
 * directory. startrun repeats the start-up sequence, so one test can play two runs against the
 * same files. The byte helpers let a test inspect what was written or forge short, damaged or
 * out-of-range files before a run reads them.
 */
#include "base/players.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "scratchdir.h"

namespace {

// The whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> readbytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void writebytes(const char* name, const std::vector<unsigned char>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
// Builds a 32-bit value from four bytes, lowest first. The top byte is widened to unsigned before
// its shift so a high bit cannot overflow int; FF FF FF FF comes back as -1.
std::int32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The start-up steps that concern these files, then a run's worth of play.
void startrun() {
  // The resets come before the reads, so a second call in one test starts from start values and
  // not from the previous run's memory.
  resetplayers();
  resetplayertable();
  readplayers();
  resetsettings();
  readsettings();
  setgamenames();
}

using PlayerFiles = InScratchDir;

// Nine slots of 248 bytes each, slot 0 included. In a slot: the name at 0 (16 bytes), five 30-byte
// game names from 16, then five int32 each of played at 168, wins at 188, losses at 208 and points
// at 228. For example, wins[2] sits at slot + 188 + 2 * 4.
TEST_F(PlayerFiles, FilesHoldTheRecordsAtTheirOffsetsLittleEndian) {
  startrun();
  std::strcpy(players.table[3].name, "Ann");
  players.currentplayer = 3;
  players.current.played[1] = 2;
  players.current.wins[2] = 0x01020304;
  players.current.losses[3] = -1;
  players.current.points[4] = 9999;
  players.settings.musicon = 0;
  players.settings.lastplayer = 3;
  players.settings.reserved[2] = 77;
  storecurrentplayer();
  ASSERT_TRUE(writeplayers());
  ASSERT_TRUE(writesettings());

  std::vector<unsigned char> p = readbytes("PLAYERS.DTA");
  ASSERT_EQ(p.size(), 2232u);
  const std::size_t slot = 3 * 248;
  EXPECT_EQ(std::memcmp(&p[slot], "Ann\0", 4), 0);
  EXPECT_EQ(std::memcmp(&p[slot + 16 + 30], "Tic Tac Toe", 12), 0);
  EXPECT_EQ(std::memcmp(&p[slot + 16 + 4 * 30], "Concentration", 14), 0);
  EXPECT_EQ(le32(p, slot + 168 + 4), 2);
  // The low byte is checked on its own, so this proves the byte order and not only the value.
  EXPECT_EQ(p[slot + 188 + 8], 0x04);
  EXPECT_EQ(le32(p, slot + 188 + 8), 0x01020304);
  EXPECT_EQ(le32(p, slot + 208 + 12), -1);
  EXPECT_EQ(le32(p, slot + 228 + 16), 9999);
  EXPECT_EQ(p[0], 0);            // slot 0 untouched
  EXPECT_EQ(p[248 + 16 + 30], 0);  // slot 1 has no game names: never played

  std::vector<unsigned char> s = readbytes("config.DTA");
  ASSERT_EQ(s.size(), 32u);
  // Eight int32s: speech (start value 1), music, printing (start value 1), last player, then
  // reserved[0] to reserved[3], so reserved[2] is the seventh.
  const std::int32_t expected[8] = {1, 0, 1, 3, 0, 0, 77, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(le32(s, 4 * i), expected[i]) << i;
}

TEST_F(PlayerFiles, ASecondRunFindsTheFirstRunsNamesAndSettings) {
  startrun();
  std::strcpy(players.table[1].name, "Bo");
  std::strcpy(players.table[8].name, "Zed");
  players.currentplayer = 8;
  players.current.played[3] = 5;
  players.settings.speechon = 0;
  players.settings.lastplayer = 8;
  storecurrentplayer();
  ASSERT_TRUE(writeplayers());
  ASSERT_TRUE(writesettings());
  std::vector<unsigned char> first = readbytes("PLAYERS.DTA");

  startrun();
  EXPECT_STREQ(players.table[1].name, "Bo");
  EXPECT_STREQ(players.table[8].name, "Zed");
  EXPECT_EQ(players.table[8].record.played[3], 5);
  EXPECT_EQ(players.current.played[3], 0);  // the current record starts from zero every run
  EXPECT_EQ(players.settings.speechon, 0);
  EXPECT_EQ(players.settings.lastplayer, 8);
  ASSERT_TRUE(writeplayers());
  EXPECT_EQ(readbytes("PLAYERS.DTA"), first);  // read and written back byte for byte
}

// A fresh scratch directory has neither file.
TEST_F(PlayerFiles, NoFilesGiveTheStartValues) {
  startrun();
  EXPECT_STREQ(players.table[1].name, "");
  EXPECT_EQ(players.settings.speechon, 1);
  EXPECT_EQ(players.settings.musicon, 1);
  EXPECT_EQ(players.settings.printingallowed, 1);
  EXPECT_EQ(players.settings.lastplayer, 1);
}

TEST_F(PlayerFiles, AShortFileLeavesTheRestAtStartValues) {
  // Settings: speech 0 and the low byte of music; the rest of music keeps
  // its start value's bytes.
  writebytes("config.DTA", {0, 0, 0, 0, 2});
  // One whole slot, then ten bytes of slot 1: the name "Cy" and zeros. The rest of slot 1 is never
  // read and keeps its start values.
  std::vector<unsigned char> table(248 + 10, 0);
  std::memcpy(&table[248], "Cy", 3);
  writebytes("PLAYERS.DTA", table);
  startrun();
  EXPECT_EQ(players.settings.speechon, 0);
  // The low byte 2 over the start value 1, whose other bytes are zero, gives 2.
  EXPECT_EQ(players.settings.musicon, 2);
  EXPECT_EQ(players.settings.printingallowed, 1);
  EXPECT_EQ(players.settings.lastplayer, 1);
  EXPECT_STREQ(players.table[1].name, "Cy");
  EXPECT_EQ(players.table[1].record.played[0], 0);
}

TEST_F(PlayerFiles, LastPlayerOutsideOneToEightBecomesOne) {
  for (std::int32_t bad : {0, 9, -5, 1000000}) {
    std::vector<unsigned char> s(32, 0);
    // The last player is the fourth int32, bytes 12 to 15, written low byte first; -5 becomes FB
    // FF FF FF.
    for (int i = 0; i < 4; ++i) s[12 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(bad) >> (8 * i));
    writebytes("config.DTA", s);
    startrun();
    EXPECT_EQ(players.settings.lastplayer, 1) << bad;
  }
  // 8, the upper bound, is kept as it is.
  std::vector<unsigned char> s(32, 0);
  s[12] = 8;
  writebytes("config.DTA", s);
  startrun();
  EXPECT_EQ(players.settings.lastplayer, 8);
}

TEST_F(PlayerFiles, DamagedTextsEndInsideTheirFields) {
  // No byte is a terminator, so only the field sizes end the texts: 15 characters in the 16-byte
  // name, 29 in a 30-byte game name.
  writebytes("PLAYERS.DTA", std::vector<unsigned char>(2232, 'x'));
  startrun();
  EXPECT_EQ(std::strlen(players.table[2].name), 15u);
  EXPECT_EQ(std::strlen(players.table[2].record.gamenames[4]), 29u);
}

TEST_F(PlayerFiles, NamesAreFoundWithoutRegardToCaseAndReplacedInPlace) {
  std::vector<unsigned char> s(32, 0);
  s[12] = 5;
  // Only the upper-case spelling exists, yet it is found when the settings are looked for.
  writebytes("CONFIG.dta", s);
  startrun();
  EXPECT_EQ(players.settings.lastplayer, 5);
  players.settings.lastplayer = 6;
  ASSERT_TRUE(writesettings());
  EXPECT_EQ(readbytes("CONFIG.dta")[12], 6);
  // The write replaced "CONFIG.dta" under its own spelling and left no temporary file beside it.
  EXPECT_FALSE(std::ifstream("config.DTA.tmp").good());
}

TEST_F(PlayerFiles, AFailedWriteLeavesThePreviousFileWhole) {
  startrun();
  std::strcpy(players.table[1].name, "Old");
  ASSERT_TRUE(writeplayers());
  std::vector<unsigned char> before = readbytes("PLAYERS.DTA");
  // The temporary file's place is taken by a directory, so it cannot be made.
  std::filesystem::create_directory("PLAYERS.DTA.tmp");
  std::strcpy(players.table[1].name, "New");
  EXPECT_FALSE(writeplayers());
  EXPECT_EQ(readbytes("PLAYERS.DTA"), before);
}

}  // namespace
