// The games, the museum and the digging as a child's hands meet them, on the
// built content: taps that bring the pointer's jump and the press in one
// event, hot keys held for different lengths and repeated by the system, and
// another window taking the focus at every moment of entering and leaving
// each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replayrun.h"
#include "scratchdir.h"
#include "workdir.h"

namespace {

namespace fs = std::filesystem;
using replayrun::field;
using replayrun::Outcome;

// A field of one section of a dump.
std::string in(const std::string& dump, const char* section, const char* key) {
  return field(field(dump, section), key);
}
int num(const std::string& dump, const char* key) { return std::stoi(field(dump, key)); }
int num(const std::string& dump, const char* section, const char* key) { return std::stoi(in(dump, section, key)); }

// The numbers of a dumped array.
std::vector<int> numbers(const std::string& array) {
  std::vector<int> out;
  for (size_t at = array.find_first_of("-0123456789"); at != std::string::npos;) {
    size_t used = 0;
    out.push_back(std::stoi(array.substr(at), &used));
    at = array.find_first_of("-0123456789", at + used);
  }
  return out;
}

// Every maze level file holds this one: a corridor from the start at the
// left of row 1 to the exit, the key somewhere in it, the enemies in the
// pillared hall below.
const char* const kLevel =
    "AAAAAAAAAAAAAAA\n"
    "S.....EAAAAAAAA\n"
    "AAAAAAAAAAAAAAA\n"
    "A..A..A..A..A.A\n"
    "A.............A\n"
    "A..A..A..A..A.A\n"
    "A.............A\n"
    "A..A..A..A..A.A\n"
    "A.............A\n"
    "AAAAAAAAAAAAAAA\n";

// A press and its release 30 ms later with no move before: the pointer
// jumps there in the same event, as a finger on a touch pad or a screen does.
std::string tap(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
  return "press left " + at + "wait 30\nrelease left " + at;
}

// From the title through the player selection to the main menu, at rest,
// the pointer away from every button.
const std::string kMainMenu = "wait 500\nkey Space\nwait 2500\nkey Enter\nwait 1500\nmove 400 5\nwait 200\n";

// The level choice's entries, by level.
std::string level(int n) { return tap(237 + 129 * (n - 1), 212) + "wait 1500\n"; }

struct Screen {
  const char* name;
  int state;
  std::string enter;  // from the main menu at rest, ending with the press that opens it
};

const std::string kGames = "key g\nwait 1500\n";
const std::string kExplore = "key e\nwait 1500\n";

// Each screen entered as a child does: a menu key or a tap on the menu's
// button, then a tap on the level. The last tap opens the screen.
std::vector<Screen> screens() {
  const std::string pick = "wait 400\n";
  auto last = [](int x, int y) { return tap(x, y); };
  return {
      {"tic-tac-toe", 301, kGames + "key d\n" + pick + last(237, 212)},
      {"fruit", 302, kGames + "key a\n" + pick + last(237, 212)},
      {"maze", 303, kGames + "key s\n" + pick + last(237, 212)},
      {"concentration", 304, kGames + tap(219, 514) + pick + last(237, 212)},
      {"museum", 403, kExplore + last(148, 278)},
      {"digging", 402, kExplore + "key d\n" + pick + last(366, 212)},
  };
}

class PlayInput : public InScratchDir {
 protected:
  void SetUp() override {
    // The maze levels in the working directory beside the content's files.
    if (!workdir::overcontent(QLB_RUN_DIR, "wd")) GTEST_SKIP() << "the content build has not made " << QLB_RUN_DIR;
    for (int k = 1; k <= 10; ++k) std::ofstream("wd/maze" + std::to_string(k) + ".lev") << kLevel;
    // Speech and music off: no introduction keeps the screens waiting.
    const unsigned char settings[32] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    std::ofstream("wd/config.DTA", std::ios::binary).write(reinterpret_cast<const char*>(settings), 32);
  }

  Outcome play(const std::string& script) {
    Outcome r = replayrun::run(kMainMenu + script, "--workdir wd");
    EXPECT_EQ(r.status, 0) << replayrun::readfile("stderr.txt");
    return r;
  }
};

// ---- taps ----

// Every button of the two menus and every level, tapped from a pointer
// resting elsewhere, opens what it shows.
TEST_F(PlayInput, ATapOnAMenuButtonOrALevelActsWhereItLands) {
  struct Case {
    const char* what;
    std::string menu;
    int x, y;
    int opened;  // the state on top after the tap
  };
  const Case cases[] = {
      {"Tic Tac Toe", kGames, 144, 148, 959},   {"Fruit Splat", kGames, 148, 278, 959},
      {"Maze", kGames, 148, 408, 959},          {"Concentration", kGames, 219, 514, 959},
      {"Dinosaur Digging", kExplore, 148, 148, 959}, {"Museum", kExplore, 148, 278, 403},
      {"Cards", kExplore, 148, 408, 959},
  };
  for (const Case& c : cases) {
    Outcome r = play(c.menu + tap(c.x, c.y) + "wait 600\ndump\n" + (c.opened == 959 ? level(3) + "dump\n" : ""));
    ASSERT_GE(r.dumps.size(), 1u) << c.what;
    EXPECT_EQ(num(r.dumps[0], "top"), c.opened) << c.what;
    if (c.opened != 959) continue;
    ASSERT_EQ(r.dumps.size(), 2u) << c.what;
    EXPECT_NE(num(r.dumps[1], "top"), 959) << c.what << ": the level was not taken";
    EXPECT_EQ(num(r.dumps[1], "games", "level"), 3) << c.what;
  }
}

// A cell, a card, a name tag and a fact, a bone and the frame, an arrow:
// each tapped without a resting move does what a click does.
TEST_F(PlayInput, ATapOnABoardACardAnAnswerABoneOrAnArrowActsWhereItLands) {
  const std::vector<Screen> all = screens();
  // Tic-tac-toe: the centre cell is the child's, and the computer answers.
  Outcome r = play(all[0].enter + "wait 1500\n" + tap(291, 304) + "wait 3000\ndump\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  std::vector<int> board = numbers(in(r.dumps[0], "tictactoe", "board"));
  ASSERT_EQ(board.size(), 9u);
  EXPECT_EQ(board[4], 1);
  EXPECT_EQ(std::count(board.begin(), board.end(), 2), 1);

  // Concentration: the fourth card turns face up.
  r = play(all[3].enter + "wait 1500\n" + tap(48 + 82 * 3 + 38, 85 + 49) + "wait 400\ndump\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(numbers(in(r.dumps[0], "concentration", "cardstates"))[3], 1);
  EXPECT_EQ(num(r.dumps[0], "concentration", "firstcard"), 4);

  // The museum: the right name tag, then Period and the right period.
  r = play(all[4].enter + "wait 1500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  const std::vector<int> correct = numbers(in(r.dumps[0], "museum", "correct"));
  ASSERT_EQ(correct.size(), 5u);
  auto entry = [](int choice) { return tap(96, 68 + 36 * (choice - 1)); };
  r = play(all[4].enter + "wait 1500\n" + entry(correct[0]) + "wait 1500\n" + tap(297, 489) + "wait 400\ndump\n" +
           entry(correct[1]) + "wait 1500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(numbers(in(r.dumps[0], "museum", "answer"))[0], correct[0]);
  EXPECT_EQ(num(r.dumps[0], "museum", "category"), 2);
  EXPECT_EQ(numbers(in(r.dumps[1], "museum", "answer"))[1], correct[1]);

  // Digging at Medium, the bones covered again: a spot dug by a tap, its
  // bone picked up by a second tap, laid on the frame by a third.
  r = play(all[5].enter + "wait 2500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  const std::vector<int> owners = numbers(in(r.dumps[0], "digging", "owners"));
  ASSERT_EQ(owners.size(), 12u);
  int s = 0;
  while (s < 12 && owners[s] != 7) ++s;
  ASSERT_LT(s, 12);
  const int columns[3][2] = {{17, 141}, {156, 283}, {293, 442}}, rows[4][2] = {{25, 161}, {169, 293}, {300, 431}, {439, 570}};
  const int sx = (columns[s % 3][0] + columns[s % 3][1]) / 2, sy = (rows[s / 3][0] + rows[s / 3][1]) / 2;
  r = play(all[5].enter + "wait 2500\n" + tap(sx, sy) + "wait 1500\ndump\n" + tap(sx, sy) + "wait 400\ndump\n" +
           tap(631, 191) + "wait 2000\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(numbers(in(r.dumps[0], "digging", "dug"))[s], 1);
  EXPECT_EQ(num(r.dumps[1], "digging", "carried"), s);
  EXPECT_EQ(num(r.dumps[2], "digging", "placed"), 1);
  EXPECT_EQ(num(r.dumps[2], "digging", "carried"), 99);

  // The maze: "down" turns the dinosaur, a second tap walks it.
  r = play(all[2].enter + "wait 1500\ndump\n" + tap(326, 564) + "wait 200\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  std::vector<int> before = numbers(in(r.dumps[0], "maze", "actors")), after = numbers(in(r.dumps[1], "maze", "actors"));
  EXPECT_EQ(before[1], 1);
  EXPECT_EQ(after[1], 4) << "the first tap on a new arrow turns the dinosaur";

  // The fruit game: past "Click to Continue", "right" moves the basket
  // (6 pixels a pass while the button is down).
  r = play(all[1].enter + "wait 1500\nkey y\nwait 400\ndump\n" + tap(391, 549) + "wait 200\ndump\n");
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(num(r.dumps[0], "fruit", "paddlex"), 0);
  EXPECT_GE(num(r.dumps[1], "fruit", "paddlex"), 6);
}

// ---- held keys ----

const int kHolds[] = {30, 50, 80, 120, 500};

std::string hold(const char* key, int ms) {
  return std::string("keydown ") + key + "\nwait " + std::to_string(ms) + "\nkeyup " + key + "\n";
}

int acted(const std::string& dump) { return num(field(dump, "hotkeys"), "acted"); }

// On every screen Escape held for any length asks the Quit question once
// (were it taken twice, the second would answer it "No"), and "m" changes
// the music once.
TEST_F(PlayInput, EscapeAndMHeldAnyLengthActOnceOnEveryScreen) {
  for (const Screen& sc : screens()) {
    std::string script = sc.enter + "wait 1500\n" + (sc.state == 302 ? "key y\nwait 400\n" : "") + "dump\n";
    for (int ms : kHolds)
      script += hold("Escape", ms) + "wait 400\ndump\nkey Escape\nwait 400\ndump\n" + hold("m", ms) + "wait 300\ndump\n";
    Outcome r = play(script);
    ASSERT_EQ(r.dumps.size(), 16u) << sc.name;
    for (int k = 0; k < 5; ++k) {
      const std::string what = std::string(sc.name) + ", held " + std::to_string(kHolds[k]) + " ms";
      const std::string& before = r.dumps[3 * k];
      const std::string& asked = r.dumps[3 * k + 1];
      const std::string& back = r.dumps[3 * k + 2];
      const std::string& music = r.dumps[3 * k + 3];
      EXPECT_EQ(num(asked, "top"), 845) << what;
      EXPECT_EQ(acted(asked), acted(before) + 1) << what;
      EXPECT_EQ(num(back, "top"), sc.state) << what;
      EXPECT_EQ(num(back, "phase"), 1) << what;
      EXPECT_EQ(acted(music), acted(back) + 1) << what;
      EXPECT_NE(num(music, "musictrack"), num(back, "musictrack")) << what;
    }
  }
}

// The menus' own keys: held any length, a key opens the level choice once.
TEST_F(PlayInput, AMenuKeyHeldAnyLengthAsksForTheLevelOnce) {
  struct Case {
    const char* menu;
    std::string open;
    const char* key;
    int button;  // the hotspot remembered for the level choice
    std::string ready = "";  // what the game asks before play
  };
  const Case cases[] = {{"games", kGames, "d", 5}, {"games", kGames, "a", 6, "key y\nwait 400\n"},
                        {"games", kGames, "s", 7}, {"explore", kExplore, "d", 5}, {"explore", kExplore, "c", 7}};
  for (const Case& c : cases) {
    std::string script;
    for (int ms : kHolds)
      script += c.open + "dump\n" + hold(c.key, ms) + "wait 400\ndump\n" + level(1) + c.ready +
                "key Escape\nwait 400\nkey y\nwait 1500\nmove 400 5\nwait 200\n";
    Outcome r = play(script);
    ASSERT_EQ(r.dumps.size(), 10u) << c.menu << " " << c.key;
    for (int k = 0; k < 5; ++k) {
      const std::string what = std::string(c.menu) + " menu, " + c.key + " held " + std::to_string(kHolds[k]) + " ms";
      EXPECT_EQ(num(r.dumps[2 * k + 1], "top"), 959) << what;
      EXPECT_EQ(acted(r.dumps[2 * k + 1]), acted(r.dumps[2 * k]) + 1) << what;
      EXPECT_EQ(num(r.dumps[2 * k + 1], "games", "menubutton"), c.button) << what;
    }
  }
}

// The arrows of the maze and of the fruit game move once per key event:
// once for a press of any length, and once more for each repeat the system
// sends while the key is held.
TEST_F(PlayInput, AnArrowKeyMovesOncePerKeyEvent) {
  const std::vector<Screen> all = screens();
  const std::string repeated = "keydown Right\nwait 500\nkeydown Right\nwait 40\nkeydown Right\nwait 40\nkeyup Right\n";
  struct Case {
    const Screen& screen;
    std::string ready;
    int step;
  };
  const Case cases[] = {{all[2], "", 3}, {all[1], "key y\nwait 400\n", 6}};
  for (const Case& c : cases) {
    std::string script = c.screen.enter + "wait 1500\n" + c.ready + "dump\n";
    for (int ms : kHolds) script += hold("Right", ms) + "wait 300\ndump\n";
    script += repeated + "wait 300\ndump\n";
    Outcome r = play(script);
    ASSERT_EQ(r.dumps.size(), 7u) << c.screen.name;
    auto where = [&](const std::string& d) {
      return c.screen.state == 303 ? numbers(in(d, "maze", "actors"))[3] : num(d, "fruit", "paddlex");
    };
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(where(r.dumps[k]), where(r.dumps[k - 1]) + c.step)
          << c.screen.name << ", held " << kHolds[k - 1] << " ms";
    EXPECT_EQ(where(r.dumps[6]), where(r.dumps[5]) + 3 * c.step) << c.screen.name << ", a press and two repeats";
  }
}

// ---- the focus lost while a screen opens or closes ----

// What must be the same as in an undisturbed run: the screen on top, its
// phase, its buttons and the actions of its event handlers.
std::string built(const std::string& dump) {
  std::string actions;
  for (size_t at = dump.find("\"action\":"); at != std::string::npos; at = dump.find("\"action\":", at + 1))
    actions += dump.substr(at + 9, dump.find(',', at) - at - 9) + " ";
  return "top " + field(dump, "top") + " phase " + field(dump, "phase") + " hotspots " + field(dump, "hotspots") +
         " actions " + actions;
}

// Another window takes the focus at every millisecond of the first 24 after
// the tap that opens a screen, and again after the "Yes" that leaves it, and
// gives it back 60 ms later: the screen is built, with its buttons and its
// animations, exactly as without the interruption, and so is the main menu
// after it.
TEST_F(PlayInput, AFocusChangeAtAnyMomentOfEnteringOrLeavingAScreenLeavesItBuilt) {
  for (const Screen& sc : screens()) {
    const std::string still = "wait 2060\ndump\n";
    const std::string leave =
        std::string(sc.state == 302 ? "key y\nwait 400\n" : "") + "key Escape\nwait 400\nkeydown y\n";
    const std::string back = "keyup y\nmove 400 5\nwait 300\n";
    std::string script;
    for (int ms = 0; ms <= 24; ++ms) {
      const std::string away = "wait " + std::to_string(ms) + "\ndeactivate\nwait 60\nactivate\nwait " +
                               std::to_string(2000 - ms) + "\ndump\n";
      script += sc.enter + away + leave + away + back;
    }
    // Undisturbed, the first visit and every later one (leaving the first
    // may change what the later ones find).
    const std::string visit = sc.enter + still + leave + still + back;
    Outcome u = play(visit + visit), r = play(script);
    ASSERT_EQ(u.dumps.size(), 4u) << sc.name;
    ASSERT_EQ(r.dumps.size(), 50u) << sc.name;
    for (int k = 0; k < 50; ++k)
      EXPECT_EQ(built(r.dumps[k]), built(u.dumps[k < 2 ? k : 2 + k % 2]))
          << sc.name << ": focus lost " << k / 2 << " ms after " << (k % 2 ? "the Yes that leaves it" : "the tap that opens it");
  }
}

}  // namespace
