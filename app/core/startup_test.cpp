/*
 * Drives initialize and shutdown end to end on the scripted window backend and the virtual audio
 * clock, each test in its own scratch directory. SetUp returns every module's globals to their
 * defaults, workingdirectory lays down the files a full start-up reads, and run captures standard
 * output, where the scripted backend prints each message box. Each test checks one path: no
 * configuration, a full run, the disc prompt, no graphics setting, too few pages, saved players,
 * removed working files.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/config.h"
#include "base/masterdata.h"
#include "base/players.h"
#include "kit/kit.h"
#include "rscfile.h"
#include "scratchdir.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "sound/wavfixture.h"
#include "troublelog.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

class Startup : public InScratchDir {
 protected:
  // Start-up and shut-down work only on globals, so each is reset; resetstartup clears
  // shutdowndone, which would otherwise make shutdown in a later test do nothing.
  void SetUp() override {
    win::usescript();
    audio::usevirtual(win::ticks);
    kit::freeall();
    resetstartup();
    resetconfig();
    resetplayers();
    resetmasterdata();
    resethotspots();
    resettext();
    resetprogramstates();
    resetinput();
    resetpages();
    resetpictures();
  }
  // A successful initialize leaves the sound layer and the resource file open when the test never
  // calls shutdown; both are closed before the kit is freed.
  void TearDown() override {
    closesound();
    if (pictures.graphicsfile) kit::rscclose(pictures.graphicsfile);
    kit::freeall();
    win::usescript();
  }

  // Message-box answers the user will give, in order.
  void answers(std::initializer_list<int> list) {
    // Each message box the program shows takes the next answer, in order.
    win::Script script;
    for (int a : list) {
      win::ScriptEvent e;
      e.kind = win::ScriptEvent::Answer;
      e.a = a;
      script.events.push_back(e);
    }
    win::usescript(script);
  }

  // Runs initialize with the message boxes it shows captured.
  int run(std::string& boxes) {
    ::testing::internal::CaptureStdout();
    int result = initialize();
    boxes = ::testing::internal::GetCapturedStdout();
    return result;
  }

  void workingdirectory() {
    // The GRAPHICS setting is lower case while the folder and file below are upper case; the full
    // run expects the open to succeed, so the lookup must not depend on letter case.
    std::ofstream("config.ini") << "GRAPHICS = gfx\r\nSAVES = saves\r\nSOUND = snd\r\n";
    // One sound record, which the full run expects as master.sounds[1] named roar, and the three
    // words it expects logged after the resource name.
    std::ofstream("master.dta") << "F 1 animals S 1 1 1 roar roar ONE x 0 TWO 0 THREE\n";
    std::vector<unsigned char> wav = wavfixture::wav(1, 22050, 16, 100);
    std::ofstream("error.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::filesystem::create_directories("snd/music");
    std::ofstream("snd/music/1.mus", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());
    std::filesystem::create_directory("GFX");
    writeresourcefile("GFX/QLBGRAPH.RSC");
  }
  static void writeresourcefile(const char* name) {
    // An archive with no entries: it opens, but each sheet and picture start-up asks for is
    // missing, which the full run expects logged as error -2.
    std::vector<std::uint8_t> bytes = rscfile::make({});
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
};

// cleartrouble runs before readconfig, so the failed run leaves an empty log.
TEST_F(Startup, WithoutConfigIniTheUserIsToldAndTheProgramEnds) {
  std::string boxes;
  EXPECT_EQ(run(boxes), 0);
  EXPECT_NE(boxes.find("Unable to read configuration file."), std::string::npos) << boxes;
  EXPECT_EQ(troublelog::text(), "");  // emptied before the configuration is read
}

TEST_F(Startup, RunsToThePlayerSelectionAndLogsWhatItRead) {
  workingdirectory();
  std::ofstream("trouble.dta") << "last run\n";
  std::string boxes;
  ASSERT_EQ(run(boxes), 1);
  // The only box is the sound module's report of the title's missing greeting.
  EXPECT_TRUE(boxes.empty() || boxes == "MESSAGEBOX Rex_GetSound|Could not find or open .wav file!\n") << boxes;
  std::string log = troublelog::text();
  // rfind from position 0 tests a prefix, so the earlier run's line is gone; the double slash is
  // the one datadir ends the setting with plus the one the format adds.
  EXPECT_EQ(log.rfind("gfx//qlbgraph.rsc \nONE \nTWO \nTHREE \n", 0), 0u) << log;
  // The resource file is empty: every sheet and title picture is logged and start-up goes on.
  for (const char* name : {"winanim.BMP", "smllicon.BMP", "OXL.JPG", "ttlsprt2.BMP"})
    EXPECT_NE(log.find(std::string(name) + " error = -2 \n"), std::string::npos) << name;
  EXPECT_STREQ(datadir(SAVESDIR), "saves/");
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(states.stack[0], 101);
  EXPECT_EQ(staterecord(1000).hotspotsenabled, 1);
  EXPECT_STREQ(master.sounds[1].filename, "roar");
  EXPECT_STREQ(factwords.travel[3].data(), "Fly");
  EXPECT_STREQ(players.current.gamenames[2], "Fruit for All");
  EXPECT_EQ(startup.colourdepth, 16);
  EXPECT_STREQ(soundpaths.sounddir.data(), "snd/");
  EXPECT_GT(pictures.graphicsfile, 0);
  EXPECT_GE(pages.kitpage[8], 0);
  EXPECT_EQ(pages.activepage, 0);
  // The two handlers that stay for the whole run.
  EXPECT_EQ(hotspotstate.handlers[1].action, 30);
  EXPECT_EQ(hotspotstate.handlers[1].interval, 360);
  EXPECT_EQ(hotspotstate.handlers[2].action, 36);
  EXPECT_EQ(hotspotstate.handlers[2].interval, 180);
  EXPECT_EQ(hotspotstate.handlers[2].phase, 1);
  EXPECT_EQ(hotspotstate.handlers[3].action, 0);
}

// Each OK repeats the open and the prompt; the third answer, Cancel, ends start-up with
// graphicsfile back at 0.
TEST_F(Startup, TheDiscPromptRetriesOnOkAndEndsOnCancel) {
  workingdirectory();
  std::filesystem::remove("GFX/QLBGRAPH.RSC");
  answers({win::IDOK, win::IDOK, win::IDCANCEL});
  std::string boxes;
  EXPECT_EQ(run(boxes), 0);
  const std::string prompt = "MESSAGEBOX Insert CD|Please insert the QLB CD into the CD-ROM drive.\n";
  EXPECT_EQ(boxes, prompt + prompt + prompt);
  EXPECT_EQ(pictures.graphicsfile, 0);
}

// With no GRAPHICS setting datadir gives an empty string, so the name has no slash and is looked
// for in the working directory.
TEST_F(Startup, WithoutAGraphicsSettingTheResourceFileIsInTheWorkingDirectory) {
  workingdirectory();
  std::ofstream("config.ini") << "SAVES = saves\r\n";
  std::filesystem::rename("GFX/QLBGRAPH.RSC", "qlbgraph.rsc");
  std::string boxes;
  ASSERT_EQ(run(boxes), 1) << boxes;
  EXPECT_EQ(troublelog::text().rfind("qlbgraph.rsc \n", 0), 0u);
}

TEST_F(Startup, APageThatCannotBeMadeEndsTheProgram) {
  workingdirectory();
  // The kit has room for 256 pages; leave it four.
  for (int i = 0; i < kit::kMaxPages - 4; ++i) ASSERT_GE(kit::allocpage(1, 1), 0);
  std::string boxes;
  EXPECT_EQ(run(boxes), 0);
  EXPECT_EQ(boxes, "MESSAGEBOX Quillbee 1.0l|Not enough memory for program\n");
}

TEST_F(Startup, ASecondRunFindsThePlayersAndSettingsOfTheFirst) {
  workingdirectory();
  std::string boxes;
  ASSERT_EQ(run(boxes), 1);
  std::strcpy(players.table[4].name, "Dee");
  players.currentplayer = 4;
  players.current.wins[1] = 3;
  players.settings.lastplayer = 4;
  players.settings.musicon = 0;
  shutdown();
  // shutdowndone is now set, so the second shutdown returns at once and this cleared name never
  // reaches PLAYERS.DTA.
  players.table[4].name[0] = '\0';
  shutdown();  // the second call of a run writes nothing
  resetstartup();

  // The second run's players and settings can then come only from the files the first shutdown
  // wrote.
  resetplayers();
  ASSERT_EQ(run(boxes), 1);
  EXPECT_STREQ(players.table[4].name, "Dee");
  EXPECT_EQ(players.table[4].record.wins[1], 3);
  EXPECT_EQ(players.current.wins[1], 0);
  EXPECT_EQ(players.settings.lastplayer, 4);
  EXPECT_EQ(players.settings.musicon, 0);
}

// Every working file the program writes goes, the newest undo snapshot
// "Oops999.sav" and the image chooser's "db1.sav" among them; the player's
// own drawings and brushes stay.
TEST_F(Startup, ShutdownRemovesTheWorkingFilesInAnyCaseAndNothingElse) {
  // Numbered names match from 1 to 999 for oops and 1 to 5 for scratch, with no leading zero, in
  // any letter case.
  const std::vector<std::string> removed = {"Oops5.sav", "oops1.sav", "OOPS998.SAV", "Oops999.sav", "scratch5.sav",
                                            "Working1.sav", "working100.sav", "working21.sav", "clear1.sav",
                                            "CLEAR99.sav", "clear21.sav", "db1.sav"};
  // Each kept name misses by one rule: a number out of range or with a leading zero, extra
  // characters, another extension or another fixed name.
  const std::vector<std::string> kept = {"oops1000.sav", "oops0.sav", "oops05.sav", "scratch6.sav",
                                         "working1a.sav", "working21a.sav", "clear1a.sav", "PIC1.bsh",
                                         "USR1.usr", "oops5.sav.bak", "db2.sav"};
  for (const auto& n : removed) std::ofstream(n) << "x";
  for (const auto& n : kept) std::ofstream(n) << "x";
  shutdown();
  for (const auto& n : removed) EXPECT_FALSE(std::filesystem::exists(n)) << n;
  for (const auto& n : kept) EXPECT_TRUE(std::filesystem::exists(n)) << n;
  // shutdown saves both files even though initialize never ran here.
  EXPECT_EQ(std::filesystem::file_size("PLAYERS.DTA"), 2232u);
  EXPECT_EQ(std::filesystem::file_size("config.DTA"), 32u);
}

}  // namespace
