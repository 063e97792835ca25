// Faults a child or a parent meets, replayed the way they meet them, on the
// built content: a tap that brings the pointer's jump and the press in one
// event, hot keys held for different lengths, the focus lost at every moment
// of a screen change, and a working directory that is read-only or full.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replayrun.h"
#include "scratchdir.h"

namespace fs = std::filesystem;

namespace {

using replayrun::field;
using replayrun::readfile;

// The title is skipped by a key; the player selection is up by this time.
const std::string start = "wait 500\nkey Space\nwait 2500\n";
// The main menu, pushed over the player selection, built and at rest.
const std::string mainmenu = start + "push 100\nwait 1500\n";
// The main menu's quit question.
constexpr int question = 845;

// The number written after "key": at or after `from`.
int number(const std::string& dump, const std::string& key, size_t from = 0) {
  size_t at = dump.find("\"" + key + "\":", from);
  if (at == std::string::npos) return -1;
  return std::stoi(dump.substr(at + key.size() + 3));
}

struct Point {
  int x = -1, y = -1;
};

// The centre of hotspot n in a dump; (-1, -1) when it has none.
Point centre(const std::string& dump, int n) {
  size_t at = dump.find("{\"number\":" + std::to_string(n) + ",");
  if (at == std::string::npos) return {};
  return {(number(dump, "left", at) + number(dump, "right", at)) / 2,
          (number(dump, "top", at) + number(dump, "bottom", at)) / 2};
}

std::string at(const char* command, Point p) {
  return std::string(command) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
}

class FaultsReplay : public InScratchDir {
 protected:
  void SetUp() override {
    const fs::path run = QLB_RUN_DIR;
    if (!fs::exists(run / "master.dta") || !fs::exists(run / "qlbgraph.rsc"))
      GTEST_SKIP() << "the content build has not made " << run;
    // The built working directory, linked file by file, without what a run
    // leaves there; speech and music off, so that no introduction waits.
    // The runs as another user (read-only cases) read the script and write
    // their shots here.
    fs::permissions(".", fs::perms::all);
    fs::create_directory("wd");
    for (const auto& e : fs::directory_iterator(run)) {
      std::string name = e.path().filename().string();
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower == "players.dta" || lower == "config.dta" || lower == "trouble.dta" || lower.ends_with(".sav"))
        continue;
      fs::create_symlink(e.path(), fs::path("wd") / name);
    }
    const unsigned char settings[32] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    std::ofstream("wd/config.DTA", std::ios::binary).write(reinterpret_cast<const char*>(settings), 32);
  }

  // Runs the script with the working directory wd; `prefix` starts the
  // replay in the shell ("exec", after a limit, or as another user).
  replayrun::Outcome replay(const std::string& script, const std::string& prefix = "exec") {
    std::ofstream("script.txt", std::ios::binary) << script;
    replayrun::Outcome r;
    std::string cmd = "sh -c '" + prefix + " " + QLB_REPLAY + " --workdir wd script.txt' 2>stderr.txt";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    size_t from = 0;
    for (size_t nl; (nl = r.out.find('\n', from)) != std::string::npos; from = nl + 1)
      if (r.out[from] == '{') r.dumps.push_back(r.out.substr(from, nl - from));
    return r;
  }

  std::string firstdump(const std::string& script) {
    replayrun::Outcome r = replay(script + "dump\n");
    EXPECT_EQ(r.dumps.size(), 1u) << r.out << readfile("stderr.txt");
    return r.dumps.empty() ? std::string() : r.dumps[0];
  }
};

// ---- a tap: the pointer's jump and the press in one event ----

// Each press lands on a hotspot the pointer was not resting on: it must be
// judged where it happened, on the player selection and the main menu alike.
TEST_F(FaultsReplay, ATapIsJudgedWhereItLands) {
  const std::string players = firstdump(start);
  const std::string menu = firstdump(mainmenu);
  // On the player selection the press stays pending on its hotspot; a main
  // menu button opens its screen at once, whose spoken introduction then
  // spends the click, so the screen that opened shows where it was judged.
  struct Case {
    const char* what;
    std::string setup;
    Point rest, tap;
    int hotspot;  // the pending click's hotspot, or
    int opens;    // the screen pushed over the main menu
  };
  const Case cases[] = {
      {"player 1 on the player selection", start, {5, 5}, centre(players, 1), 1, 0},
      {"player 6 from player 1", start, centre(players, 1), centre(players, 6), 6, 0},
      {"Games from Exploring on the main menu", mainmenu, centre(menu, 7), centre(menu, 6), 0, 300},
      {"Create from outside every button", mainmenu, {400, 5}, centre(menu, 5), 0, 200},
  };
  for (const Case& c : cases) {
    ASSERT_GE(c.tap.x, 0) << c.what;
    std::string d = firstdump(c.setup + at("move", c.rest) + "wait 300\n" + at("press left", c.tap) +
                              "wait 30\n");
    if (c.opens)
      EXPECT_EQ(field(d, "stack").rfind("[101,100," + std::to_string(c.opens), 0), 0u) << c.what << ": " << d;
    else
      EXPECT_EQ(number(d, "clickedhotspot"), c.hotspot) << c.what;
    EXPECT_EQ(number(d, "pointerx"), c.tap.x) << c.what;
  }
  // Player 1 chosen by a tap starts the typing of its name.
  std::string d = firstdump(start + "move 5 5\nwait 300\n" + at("click left", centre(players, 1)) + "wait 300\n");
  EXPECT_EQ(number(d, "texttyping"), 1);
}

// Resting on "Yes", a tap far from it must not answer the question: the
// program goes on.
TEST_F(FaultsReplay, ATapAwayFromYesDoesNotQuit) {
  const std::string menu = firstdump(mainmenu);
  const std::string asked = firstdump(mainmenu + at("click left", centre(menu, 2)) + "wait 500\n");
  ASSERT_EQ(number(asked, "top"), question);
  Point yes = centre(asked, 1);
  ASSERT_GE(yes.x, 0) << asked;
  replayrun::Outcome r = replay(mainmenu + at("click left", centre(menu, 2)) + "wait 500\n" + at("move", yes) +
                                "wait 300\nclick left 500 450\nwait 300\ndump\n");
  ASSERT_EQ(r.dumps.size(), 1u) << "the program ended: " << r.out;
  EXPECT_NE(number(r.dumps[0], "top"), 0);
}

// ---- hot keys held for different lengths ----

// A hot key acts once per press, however long it is held (no key repeat in
// a replay): "m" and Shift+M change the music once each time, and Escape
// alternately opens the quit question and answers it "No".
TEST_F(FaultsReplay, AHotKeyActsOncePerPressWhateverItsLength) {
  const int lengths[] = {30, 50, 80, 120, 500};
  struct Case {
    const char* what;
    const char* down;
    const char* up;
  };
  const Case cases[] = {
      {"m", "keydown m\n", "keyup m\n"},
      {"Shift+M", "keydown Shift\nkeydown m\n", "keyup m\nkeyup Shift\n"},
      {"Escape", "keydown Escape\n", "keyup Escape\n"},
  };
  for (const Case& c : cases) {
    std::string script = mainmenu + "dump\n";
    for (int ms : lengths) script += std::string(c.down) + "wait " + std::to_string(ms) + "\n" + c.up + "wait 400\ndump\n";
    replayrun::Outcome r = replay(script);
    ASSERT_EQ(r.dumps.size(), 6u) << c.what << r.out;
    for (int k = 1; k <= 5; ++k) {
      const std::string& before = r.dumps[k - 1];
      const std::string& after = r.dumps[k];
      std::string held = std::string(c.what) + " held " + std::to_string(lengths[k - 1]) + " ms";
      EXPECT_EQ(number(after, "acted", after.find("\"hotkeys\":")),
                number(before, "acted", before.find("\"hotkeys\":")) + 1)
          << held;
      if (std::string(c.what) == "Escape") {
        EXPECT_EQ(number(after, "top"), k % 2 ? question : 100) << held;
      } else {
        EXPECT_EQ(number(after, "top"), 100) << held;
        EXPECT_NE(number(after, "musictrack"), number(before, "musictrack")) << held;
      }
    }
  }
}

// ---- the focus lost in the middle of a screen change ----

// Another window takes the focus at every millisecond of the change from the
// main menu to the quit question, and gives it back: the question is built
// all the same, with its buttons, as without the interruption.
TEST_F(FaultsReplay, AFocusChangeAtAnyMomentOfAScreenChangeLeavesItBuilt) {
  const std::string menu = firstdump(mainmenu);
  const std::string quit = at("click left", centre(menu, 2));
  const std::string still = firstdump(mainmenu + quit + "wait 600\n");
  ASSERT_EQ(number(still, "top"), question);
  const std::string hotspots = field(still, "hotspots");
  for (int offset = 0; offset <= 24; ++offset) {
    std::string d = firstdump(mainmenu + quit + "wait " + std::to_string(offset) +
                              "\ndeactivate\nwait 60\nactivate\nwait " + std::to_string(540 - offset) + "\n");
    EXPECT_EQ(number(d, "top"), question) << "focus lost " << offset << " ms after the click";
    EXPECT_EQ(number(d, "phase"), number(still, "phase")) << "focus lost " << offset << " ms after the click";
    EXPECT_EQ(field(d, "hotspots"), hotspots) << "focus lost " << offset << " ms after the click";
  }
}

// ---- hover ----

// A button the pointer has left looks exactly as before it came: no rim of
// its highlighted form stays on the screen page.
TEST_F(FaultsReplay, AButtonLooksAsBeforeOnceThePointerLeaves) {
  const std::string menu = firstdump(mainmenu);
  std::string script = mainmenu + "move 400 5\nwait 300\nshotpage 0 before.png\n";
  for (int n : {1, 2, 3, 5, 6, 7}) script += at("move", centre(menu, n)) + "wait 400\n";
  script += "move 400 5\nwait 400\nshotpage 0 after.png\n";
  replay(script);
  for (int n : {1, 2, 3, 5, 6, 7}) {
    size_t record = menu.find("{\"number\":" + std::to_string(n) + ",");
    ASSERT_NE(record, std::string::npos);
    int left = number(menu, "left", record), top = number(menu, "top", record);
    int right = number(menu, "right", record), bottom = number(menu, "bottom", record);
    std::string before = replayrun::pngpixels("before.png", left, top, right, bottom);
    ASSERT_FALSE(before.empty());
    EXPECT_TRUE(before == replayrun::pngpixels("after.png", left, top, right, bottom)) << "hotspot " << n << " changed";
  }
}

// ---- a working directory that cannot be written ----

// Runs the script as a user the permissions apply to: root passes them by.
std::string asuser() { return geteuid() == 0 ? "exec setpriv --reuid=65534 --regid=65534 --clear-groups" : "exec"; }

// The files a run writes cannot be made: the directory is read-only, or a
// file-size limit stands for a full disk.
struct Unwritable {
  const char* what;
  bool readonly;
  std::string prefix;
};
std::vector<Unwritable> unwritables(int kilobytes) {
  return {{"read-only", true, ""},
          {"full", false, "trap \"\" XFSZ; ulimit -f " + std::to_string(kilobytes) + "; exec"}};
}

void makereadonly(bool on) {
  fs::permissions("wd", on ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                           : fs::perms::all);
}

// Closing the options shows the main menu exactly as a run that could write
// its files: the pop-up's picture does not stay over live buttons.
TEST_F(FaultsReplay, ClosingThePopUpsRestoresTheScreenWhenFilesCannotBeWritten) {
  const std::string script = mainmenu + "key F2\nwait 400\nmove 535 280\nwait 100\nclick left 535 280\nwait 400\nshot ";
  replayrun::Outcome normal = replay(script + "normal.png\n");
  ASSERT_TRUE(fs::exists("normal.png")) << normal.out;
  for (const Unwritable& u : unwritables(400)) {
    if (u.readonly) makereadonly(true);
    std::string shot = std::string(u.readonly ? "readonly" : "full") + ".png";
    replayrun::Outcome r = replay(script + shot + "\n", u.readonly ? asuser() : u.prefix);
    if (u.readonly) makereadonly(false);
    ASSERT_TRUE(fs::exists(shot)) << u.what << r.out << readfile("stderr.txt");
    EXPECT_TRUE(readfile(shot) == readfile("normal.png")) << u.what << ": the screen differs after the options closed";
  }
  // A full directory still takes the trouble log: the failure is in it.
  EXPECT_NE(readfile("wd/trouble.dta").find("could not be written"), std::string::npos) << readfile("wd/trouble.dta");
}

// The names typed and the settings changed cannot be kept: the user is told
// once, and the old files stay whole.
TEST_F(FaultsReplay, PlayersThatCannotBeSavedAreToldOnce) {
  const std::string players = firstdump(start);
  const std::string script = start + at("click left", centre(players, 1)) +
                             "wait 200\ntype Ann\nwait 200\nkey Enter\nwait 200\nkey Enter\nwait 300\n";
  std::ofstream("wd/PLAYERS.DTA", std::ios::binary) << std::string(2232, '\0');
  for (const Unwritable& u : unwritables(1)) {
    if (u.readonly) makereadonly(true);
    replayrun::Outcome r = replay(script, u.readonly ? asuser() : u.prefix);
    if (u.readonly) makereadonly(false);
    const std::string box = "MESSAGEBOX Quillbee 1.0l|The players' names and the settings could not be saved: ";
    size_t first = r.out.find(box);
    EXPECT_NE(first, std::string::npos) << u.what << r.out;
    EXPECT_EQ(r.out.find(box, first + 1), std::string::npos) << u.what << ": told more than once";
    EXPECT_EQ(readfile("wd/PLAYERS.DTA"), std::string(2232, '\0')) << u.what;
    EXPECT_FALSE(fs::exists("wd/PLAYERS.DTA.tmp")) << u.what;
  }
  // With the directory writable again the names are kept, without a word.
  replayrun::Outcome r = replay(script);
  EXPECT_EQ(r.out.find("could not be saved"), std::string::npos) << r.out;
  EXPECT_NE(readfile("wd/PLAYERS.DTA").find("Ann"), std::string::npos);
}

// ---- start-up ----

// A configuration file that is a directory cannot be read: the program says
// so and ends, with a status that tells the caller it failed (the runner
// itself reports 0 for a program that ended).
TEST_F(FaultsReplay, AConfigurationDirectoryIsUnreadable) {
  fs::remove("wd/config.ini");
  fs::create_directory("wd/config.ini");
  replayrun::Outcome r = replay("wait 50\ndump\n");
  EXPECT_NE(r.out.find("MESSAGEBOX Error|Unable to read configuration file."), std::string::npos) << r.out;
  EXPECT_TRUE(r.dumps.empty());
}

// ---- leaving a screen, and a screen's spoken introduction ----

// Player 1 and "Play": the main menu replaces the player selection, as a
// child gets there.
const std::string played =
    start + "move 196 175\nwait 100\nclick left 196 175\nwait 100\nkey Enter\nwait 200\nkey Enter\nwait 1500\n";
// Quit on the screen, answered Yes.
const std::string quityes = "move 766 580\nwait 100\nclick left 766 580\nwait 300\nkey y\nwait 600\n";

bool hashandler(const std::string& dump, int action) {
  return field(dump, "handlers").find("\"action\":" + std::to_string(action) + ",") != std::string::npos;
}

// Once a game, the museum and the drawing screen have been left, the
// start-up handlers still run: resting on a main menu button brings up its
// balloon, and on the games menu the guide turns to the button under the
// pointer.
TEST_F(FaultsReplay, AfterAGameTheMuseumAndTheDrawingScreenBalloonsAndTheGuideStillWork) {
  struct Visit {
    const char* what;
    std::string go;
    int screen;
  };
  const Visit visits[] = {
      {"tic-tac-toe", "key g\nwait 400\nmove 144 148\nwait 100\nclick left 144 148\nwait 400\nmove 237 212\n"
                      "wait 100\nclick left 237 212\nwait 1500\n", 301},
      {"the museum", "move 560 160\nwait 100\nclick left 560 160\nwait 1000\nmove 148 278\nwait 100\n"
                     "click left 148 278\nwait 2000\n", 403},
      {"the drawing screen", "move 260 230\nwait 80\nclick left 260 230\nwait 600\nmove 188 128\nwait 80\n"
                             "click left 188 128\nwait 800\n", 201},
  };
  std::string script = played;
  for (const Visit& v : visits) script += v.go + "dump\n" + quityes + "dump\n";
  // Rest on "Games"; then, on the games menu, on "Fruit Splat".
  script += "move 176 503\nwait 700\ndump\nkey g\nwait 400\nmove 148 278\nwait 700\ndump\n";
  replayrun::Outcome r = replay(script);
  ASSERT_EQ(r.dumps.size(), 8u) << r.out << readfile("stderr.txt");
  for (std::size_t k = 0; k < 3; ++k) {
    const Visit& v = visits[k];
    EXPECT_EQ(number(r.dumps[2 * k], "top"), v.screen) << v.what;
    EXPECT_EQ(field(r.dumps[2 * k + 1], "stack"), "[100]") << "left " << v.what;
    for (int action : {30, 36})
      EXPECT_TRUE(hashandler(r.dumps[2 * k + 1], action)) << "start-up handler " << action << " after " << v.what;
  }
  const std::string& menu = r.dumps[6];
  EXPECT_EQ(number(menu, "currenthotspot"), 6);
  EXPECT_EQ(number(menu, "hovershown"), 1) << "the balloon of Games";
  EXPECT_EQ(number(menu, "mainmenupose"), 2) << "the guide turned to Games";
  const std::string& games = r.dumps[7];
  ASSERT_EQ(field(games, "stack"), "[100,300]");
  EXPECT_EQ(number(games, "currenthotspot"), 6);
  EXPECT_EQ(number(games, "hovershown"), 1) << "the balloon of Fruit Splat";
  EXPECT_EQ(number(games, "bodypose"), 3) << "the guide turned to Fruit Splat";
  EXPECT_EQ(number(games, "guideframe"), 3);
}

// "Exploring" is hotspot 7 of the main menu; on the explore menu, hotspot 7
// is "Cards". Arriving there by a tap and cutting the spoken introduction: a
// key only cuts it, however long it is held; a click, or a button's hot key
// (which acts as a click), acts on that button.
TEST_F(FaultsReplay, AKeyThatCutsTheExploreMenusIntroductionOpensNothing) {
  const unsigned char speech[32] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
  std::ofstream("wd/config.DTA", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(speech), 32);
  // The main menu's two phrases cut by keys, then the tap: the press comes
  // with the pointer's jump to "Exploring".
  const std::string arrive = played + "key Space\nwait 500\nkey Space\nwait 500\nmove 400 5\nwait 300\n"
                             "press left 566 168\nwait 60\nrelease left 566 168\nwait 500\ndump\n";
  struct Case {
    const char* what;
    const char* input;
    const char* stack;  // how the stack begins a moment later
  };
  const Case cases[] = {
      {"a key", "key Space\n", "[100,400]"},
      {"a key held", "keydown Space\nwait 700\nkeyup Space\n", "[100,400]"},
      // A key down and up again before the pass (a remote desktop, an
      // on-screen keyboard): no key is down when the wait looks.
      {"a key down and up within one pass", "keydown Space\nkeyup Space\n", "[100,400]"},
      {"a tap on Museum", "press left 148 278\nwait 60\nrelease left 148 278\n", "[100,403"},
      // A touchpad's tap: the press and the release reach the same pass.
      {"a quick tap on Museum", "press left 148 278\nrelease left 148 278\n", "[100,403"},
      {"the hot key of Cards", "key c\n", "[100,400,959"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("wd/PLAYERS.DTA");
    replayrun::Outcome r = replay(arrive + c.input + "wait 1500\ndump\n");
    ASSERT_EQ(r.dumps.size(), 2u) << c.what << r.out << readfile("stderr.txt");
    ASSERT_EQ(field(r.dumps[0], "stack"), "[100,400,95]") << "the introduction is under way";
    EXPECT_EQ(field(r.dumps[1], "stack").rfind(c.stack, 0), 0u) << c.what << ": " << r.dumps[1];
  }
}

// "Exit Dino-Concentration ?" is wider in font 3 than the room left of the
// guide's pose frame (x 164-404; the frame is drawn over x 410 on and hid
// the "?"): it breaks at a blank into two lines, both wholly in the room.
TEST_F(FaultsReplay, TheLongestQuestionBreaksIntoTwoLinesBeforeThePoseFrame) {
  replayrun::Outcome r = replay(played + "key g\nwait 500\nmove 219 514\nwait 60\nclick left 219 514\nwait 400\n"
                                         "move 237 212\nwait 60\nclick left 237 212\nwait 1500\n"
                                         "move 766 580\nwait 60\nclick left 766 580\nwait 400\ndump\n"
                                         "shot question.png\n");
  ASSERT_EQ(r.dumps.size(), 1u) << r.out << readfile("stderr.txt");
  ASSERT_EQ(field(r.dumps[0], "stack"), "[100,304,956,845]");
  // The rows and columns holding the question's letters: steel blue
  // (0, 64, 128; (0, 65, 132) on the 16-bit screen).
  const int left = 150, top = 180, right = 420, bottom = 260;
  const std::string rgb = replayrun::pngpixels("question.png", left, top, right, bottom);
  ASSERT_EQ(rgb.size(), 3u * (right - left + 1) * (bottom - top + 1));
  int minx = 9999, maxx = -1, miny = 9999, maxy = -1;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const size_t i = 3u * ((y - top) * (right - left + 1) + (x - left));
      const int cr = static_cast<unsigned char>(rgb[i]), cg = static_cast<unsigned char>(rgb[i + 1]),
                cb = static_cast<unsigned char>(rgb[i + 2]);
      if (cr < 12 && cg > 52 && cg < 76 && cb > 116 && cb < 144)
        minx = std::min(minx, x), maxx = std::max(maxx, x), miny = std::min(miny, y), maxy = std::max(maxy, y);
    }
  ASSERT_GE(maxx, 0) << "no question drawn";
  EXPECT_GE(minx, 164);
  EXPECT_LE(maxx, 404);
  EXPECT_GT(maxy - miny, 30) << "one line: the end of the question is under the frame";
}

// A slow click: the button that pressed "Exploring" is still down as the
// explore menu starts its introduction. Held, it cuts the phrase (a held
// button does), but the press belonged to the main menu's hotspot 7: it is
// not handed to the explore menu's hotspot 7, "Cards".
TEST_F(FaultsReplay, AButtonStillDownFromTheClickThatOpenedTheExploreMenuOpensNothingThere) {
  const unsigned char speech[32] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
  std::ofstream("wd/config.DTA", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(speech), 32);
  replayrun::Outcome r = replay(played + "key Space\nwait 500\nkey Space\nwait 500\nmove 566 168\nwait 300\n"
                                         "press left 566 168\nwait 900\nrelease left 566 168\nwait 1500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 1u) << r.out << readfile("stderr.txt");
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,400]");
}

}  // namespace

// A hot key pressed while the main menu speaks cuts the phrase and acts on
// its button as it would after the phrase, also when the pointer rests on no
// button (the hand-back must not be judged by the hotspot under the
// pointer): Escape asks the quit question, "m" turns the music from track 1
// to none, Shift+M to track 2.
TEST_F(FaultsReplay, AHotKeyDuringTheMainMenusPhraseActsWhereverThePointerRests) {
  const unsigned char speech[32] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::ofstream("wd/config.DTA", std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(speech), 32);
  struct Case {
    const char* what;
    const char* down;
    const char* up;
    int top;    // on top a moment later
    int track;  // the music track then
  };
  const Case cases[] = {
      {"Escape", "keydown Escape\n", "keyup Escape\n", question, 1},
      {"m", "keydown m\n", "keyup m\n", 100, 0},
      {"Shift+M", "keydown Shift\nkeydown m\n", "keyup m\nkeyup Shift\n", 100, 2},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("wd/PLAYERS.DTA");
    replayrun::Outcome r =
        replay(played + "move 400 5\nwait 300\ndump\n" + c.down + "wait 60\n" + c.up + "wait 800\ndump\n");
    ASSERT_EQ(r.dumps.size(), 2u) << c.what << r.out << readfile("stderr.txt");
    ASSERT_EQ(field(r.dumps[0], "stack"), "[100,95]") << c.what << ": the phrase is under way";
    ASSERT_EQ(number(r.dumps[0], "musictrack"), 1) << c.what;
    EXPECT_EQ(number(r.dumps[1], "top"), c.top) << c.what << ": " << field(r.dumps[1], "stack");
    EXPECT_EQ(number(r.dumps[1], "musictrack"), c.track) << c.what;
  }
}
