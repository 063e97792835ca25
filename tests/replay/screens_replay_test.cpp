// The player selection, the main menu and the quit question driven through
// qlb-replay with real keys and clicks: what a child's presses do.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"
#include "workdir.h"

namespace {

using replayrun::field;
using replayrun::Outcome;
using replayrun::readfile;

// Runs a script, after the title, in a working directory of the standard
// test content.
Outcome replay(const std::string& script) {
  workdir::write();
  return replayrun::run("wait " + std::to_string(workdir::titlems) + "\n" + script);
}

// The caption of hotspot n in a dump.
std::string caption(const std::string& dump, int n) {
  std::string at = "{\"number\":" + std::to_string(n) + ",";
  size_t p = dump.find(at);
  if (p == std::string::npos) return "<missing>";
  return field(dump.substr(p + 1), "caption");
}

// Hover, then click, as a hand on a mouse does.
std::string clickat(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 50\nclick left " + std::to_string(x) + " " +
         std::to_string(y) + "\nwait 50\n";
}

const std::string kPlayer2 = clickat(196, 216);  // the second player's button
const std::string kQuit = clickat(766, 580);     // the standard Quit button

using ScreensReplay = InScratchDir;

TEST_F(ScreensReplay, ANameOfEightKeysKeepsSevenAndEnterThenPlayOpensTheMainMenu) {
  Outcome r = replay(kPlayer2 + "type abcdefgh\nwait 30\ndump\nkey Left\nkey Backspace\nwait 30\ndump\n"
                                "key Enter\nwait 30\ndump\nkey Enter\nwait 30\ndump\nquit\n");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_EQ(field(r.dumps[0], "texttyping"), "1");
  EXPECT_EQ(caption(r.dumps[0], 2), "\"abcdefg\"");
  EXPECT_EQ(caption(r.dumps[1], 2), "\"abcdef\"");  // Left did nothing, Backspace took one
  // Enter ends the typing and the name stands; held down, it does not go on
  // to choose "Play" as well.
  EXPECT_EQ(field(r.dumps[2], "stack"), "[101]");
  EXPECT_EQ(field(r.dumps[2], "texttyping"), "0");
  // Enter while no name is typed chooses "Play".
  EXPECT_EQ(field(r.dumps[3], "stack").substr(0, 4), "[100");
  EXPECT_EQ(field(r.dumps[3], "playername"), "\"abcdef\"");
  EXPECT_EQ(field(r.dumps[3], "lastplayer"), "2");
  std::string table = readfile("PLAYERS.DTA");
  ASSERT_EQ(table.size(), 2232u);
  EXPECT_EQ(std::string(table.c_str() + 2 * 248), "abcdef");
}

TEST_F(ScreensReplay, F1AndF2OnThePlayerSelectionCloseThemselvesAtOnce) {
  Outcome r = replay("key F1\nwait 30\ndump\nkey F2\nwait 30\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  for (const std::string& d : r.dumps) {
    EXPECT_EQ(field(d, "stack"), "[101]");
    EXPECT_EQ(field(d, "hotspotcount"), "9");  // the selection's own hotspots are back
    EXPECT_EQ(field(d, "helprequest"), "0");
    EXPECT_EQ(field(d, "optionsrequest"), "0");
  }
}

TEST_F(ScreensReplay, AClickDuringTheFirstPhraseOpensTheAreaWithoutTheSecond) {
  workdir::writephrase("mainmenu1", 3000);
  workdir::writephrase("mainmenu2", 3000);
  // Left alone, the first phrase is followed by the second.
  Outcome r = replay("key Enter\nwait 1000\ndump\nwait 2500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,95]");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,95]");
  EXPECT_NE(field(r.dumps[1], "channelfile").find("mainmenu2.WAV"), std::string::npos);

  // A click on "Play Games" during the first phrase stops it and opens the
  // games at once; the second phrase is never spoken.
  r = replay("key Enter\nwait 1000\n" + clickat(176, 503) + "wait 100\ndump\nwait 4000\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(field(r.dumps[0], "stack").substr(0, 8), "[100,300");  // the games menu, maybe still speaking
  EXPECT_EQ(troublelog::text().find("mainmenu2"), std::string::npos);
  EXPECT_NE(troublelog::text().find("mainmenu1"), std::string::npos);
}

TEST_F(ScreensReplay, TypingAnItemsLetterOnTheMainMenuOpensIt) {
  for (const char* press : {"key g\n", "keydown LShift\nkey g\nkeyup LShift\n"}) {
    SCOPED_TRACE(press);
    Outcome r = replay(std::string("key Enter\nwait 200\n") + press + "wait 30\ndump\n");
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(field(r.dumps[0], "stack").substr(0, 8), "[100,300");  // the games menu, maybe still speaking
  }
}

// The quit question on the main menu: "Y" ends the program after saving,
// Escape answers "No", Enter does nothing.
TEST_F(ScreensReplay, QuitQuestionAnswersByKey) {
  const std::string onmenu = "key Enter\nwait 200\n" + kQuit + "wait 50\n";
  Outcome r = replay(onmenu + "dump\nkey Enter\nwait 50\ndump\nkey Escape\nwait 50\ndump\nwait 300\ndump\n");
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,956,845]");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,956,845]");
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100]");
  EXPECT_EQ(field(r.dumps[2], "chosenentry"), "2");
  EXPECT_EQ(field(r.dumps[3], "stack"), "[100]");  // the Escape that answered did not quit again
  EXPECT_EQ(field(r.dumps[3], "hotspotcount"), "7");
  EXPECT_EQ(field(r.dumps[3], "scratchdepth"), "0");

  for (const char* yes : {"key y\n", "keydown LShift\nkey y\nkeyup LShift\n"}) {
    SCOPED_TRACE(yes);
    std::remove("PLAYERS.DTA");
    r = replay(onmenu + yes + "wait 50\ndump\nwait 1000\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.dumps.empty());  // the program had ended
    EXPECT_EQ(readfile("PLAYERS.DTA").size(), 2232u);
    EXPECT_NE(troublelog::text().find("wishtoexit"), std::string::npos);
  }
}

TEST_F(ScreensReplay, ChangeMusicCyclesForwardOnALeftClickAndBackOnARightClick) {
  const std::string music = "move 646 580\nwait 50\n";
  Outcome r = replay("key Enter\nwait 200\n" + music + "click left 646 580\nwait 50\ndump\nclick left 646 580\nwait 50\ndump\n"
                     "click right 646 580\nwait 50\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(field(r.dumps[0], "musictrack"), "2");
  EXPECT_EQ(field(r.dumps[1], "musictrack"), "0");
  EXPECT_EQ(field(r.dumps[2], "musictrack"), "2");
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100]");
}

}  // namespace
