// The whole program's start-up and shut-down through qlb-replay: what it
// logs, the files it writes and removes, and how it ends when the
// configuration or the resource file is missing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"
#include "workdir.h"

namespace {

using replayrun::readfile;
using RunResult = replayrun::Outcome;

RunResult replay(const std::string& script) { return replayrun::run(script); }

using StartupReplay = InScratchDir;

// The log must begin with the resource file and then the three word markers of master.dta, in that
// order.
TEST_F(StartupReplay, StartsLogsAndOnQuitSavesAndCleansUp) {
  workdir::write();
  std::ofstream("master.dta") << "FOLDERS 1 animals\nSOUNDS 1\n1 1 roar roar\nSTAMPWORD x 0\nDINOWORD 0\nLASTWORD\n";
  // Of these, the four with at most three digits are expected to be removed on start-up or quit,
  // while four digits or a trailing letter keep a file.
  for (const char* n : {"Oops5.sav", "scratch2.SAV", "clear99.sav", "oops999.sav", "oops1000.sav", "clear1a.sav"})
    std::ofstream(n) << "x";
  RunResult r = replay("wait 50\ndump\nquit\n");
  ASSERT_EQ(r.status, 0);
  std::string log = troublelog::text();
  EXPECT_EQ(log.rfind("gfx//qlbgraph.rsc \nSTAMPWORD \nDINOWORD \nLASTWORD \n", 0), 0u) << log;
  EXPECT_NE(r.out.find("\"handlers\":[{\"slot\":1,\"action\":30,"), std::string::npos) << r.out;
  // The player table and the settings record are written on quit at 2232 and 32 bytes.
  EXPECT_EQ(std::filesystem::file_size("PLAYERS.DTA"), 2232u);
  EXPECT_EQ(std::filesystem::file_size("config.DTA"), 32u);
  for (const char* gone : {"Oops5.sav", "scratch2.SAV", "clear99.sav", "oops999.sav"})
    EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
  for (const char* kept : {"oops1000.sav", "clear1a.sav"}) EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
}

TEST_F(StartupReplay, WithoutConfigIniTheProgramEndsAfterItsMessage) {
  workdir::write();
  std::filesystem::remove("config.ini");
  RunResult r = replay("wait 50\ndump\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("MESSAGEBOX Error|Unable to read configuration file."), std::string::npos) << r.out;
  // No dump line appears, so the script never reached a pass.
  EXPECT_EQ(r.out.find("{\"time\""), std::string::npos);  // no pass ever ran
  EXPECT_FALSE(std::filesystem::exists("PLAYERS.DTA"));  // nothing was saved either
}

TEST_F(StartupReplay, AMissingResourceFileAsksForTheDiscUntilCancel) {
  workdir::write();
  std::filesystem::remove("gfx/qlbgraph.rsc");
  // OK asks again and Cancel ends the program, so exactly two prompts are printed and the log
  // holds only the resource path.
  RunResult r = replay("answer OK\nanswer Cancel\nwait 50\ndump\n");
  EXPECT_EQ(r.status, 0);
  const std::string prompt = "MESSAGEBOX Insert CD|Please insert the QLB CD into the CD-ROM drive.\n";
  EXPECT_EQ(r.out, prompt + prompt);
  EXPECT_EQ(troublelog::text(), "gfx//qlbgraph.rsc \n");
}

TEST_F(StartupReplay, ASecondRunFindsTheSettingsTheFirstSaved) {
  workdir::write();
  // Settings with music off and player 6 last, as a previous run left them.
  std::string settings(32, '\0');
  // Bytes 0, 8 and 12 of the 32-byte record are set; byte 12 holds the last player, 6.
  settings[0] = 1;
  settings[8] = 1;
  settings[12] = 6;
  std::ofstream("config.DTA", std::ios::binary) << settings;
  ASSERT_EQ(replay("wait 20\nquit\n").status, 0);
  // The quit writes the record back byte for byte as it was read.
  EXPECT_EQ(readfile("config.DTA"), settings);
}

}  // namespace
