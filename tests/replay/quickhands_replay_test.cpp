// Input as it comes from quick hands, found in the real window and
// replayed here: a press and its release, or a key's down and
// up, handed over together before the program's next pass (xdotool, a
// touch screen, a fast typist).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "replayrun.h"
#include "scratchdir.h"
#include "workdir.h"

namespace {

namespace fs = std::filesystem;
using replayrun::field;
using replayrun::Outcome;

int num(const std::string& dump, const char* key) { return std::stoi(field(dump, key)); }

// A press and its release at the same moment, with no move before: the
// pointer jumps there in the same event (xdotool's "mousemove X Y click 1").
std::string flick(int x, int y) {
  const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
  return "press left " + at + "release left " + at;
}

// Each character's key down and up at one moment, all of the text at once:
// the program sees the whole text between two of its passes. Upper-case
// letters hold the left Shift key around their own key.
std::string fasttype(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool upper = c >= 'A' && c <= 'Z';
    const std::string key(1, upper ? static_cast<char>(c - 'A' + 'a') : c);
    if (upper) out += "keydown LShift\n";
    out += "keydown " + key + "\nkeyup " + key + "\n";
    if (upper) out += "keyup LShift\n";
  }
  return out;
}

class QuickHands : public InScratchDir {
 protected:
  void SetUp() override {
    // Speech on (no settings file): the spoken introductions are part of it.
    if (!workdir::overcontent(QLB_RUN_DIR, "wd")) GTEST_SKIP() << "the content build has not made " << QLB_RUN_DIR;
  }

  Outcome play(const std::string& script) {
    Outcome r = replayrun::run(script, "--workdir wd");
    EXPECT_EQ(r.status, 0) << replayrun::readfile("stderr.txt");
    return r;
  }
};

// The title skipped; the player selection is up and says "selectname".
const std::string kSelection = "wait 500\nkey Space\nwait 1500\n";

// A name typed at once, capitals and all, stands whole.
TEST_F(QuickHands, ANameTypedFastKeepsEveryLetter) {
  for (const std::string name : {"BaCdEf", "abcdefg", "Zoe"}) {
    Outcome r = play(kSelection + "key Space\nwait 300\ndump\n" + flick(196, 216) + "wait 100\ndump\n" + fasttype(name) +
                     "wait 300\ndump\n");
    ASSERT_EQ(r.dumps.size(), 3u) << name;
    EXPECT_EQ(num(r.dumps[0], "top"), 101) << "the phrase was not cut short";
    EXPECT_EQ(num(r.dumps[1], "currentplayer"), 2) << name;
    EXPECT_EQ(num(r.dumps[1], "texttyping"), 1) << name;
    // The second hotspot is player 2's button, its caption the name.
    const std::string hotspots = field(r.dumps[2], "hotspots");
    const size_t second = hotspots.find("\"number\":2,");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(field(hotspots.substr(second), "caption"), "\"" + name + "\"");
  }
}

// A tap on a button while a screen's introduction is spoken acts on it, as
// a press held a moment does: a player on the selection, a button on the
// main menu and on the create menu (a first visit).
TEST_F(QuickHands, ATapDuringASpokenIntroductionActs) {
  struct Case {
    const char* what;
    std::string before;  // from the selection to the moment of the tap
    int x, y, opened;
  };
  const std::string mainmenu = "key Enter\nwait 1500\n";
  const Case cases[] = {
      {"player 2 on the selection", "", 196, 216, 101},
      {"Games on the main menu", mainmenu, 150, 520, 300},
      {"Drawing on the create menu", mainmenu + "wait 16000\nkey d\nwait 800\n", 180, 110, 201},
      {"Stamps on the create menu", mainmenu + "wait 16000\nkey d\nwait 2000\n", 180, 370, 204},
  };
  for (const Case& c : cases) {
    Outcome r = play(kSelection + c.before + "dump\n" + flick(c.x, c.y) + "wait 1500\ndump\n");
    ASSERT_EQ(r.dumps.size(), 2u) << c.what;
    EXPECT_EQ(num(r.dumps[0], "top"), 95) << c.what << ": the introduction is not being spoken";
    // The screen opened may speak its own introduction on top of it.
    const std::string stack = field(r.dumps[1], "stack");
    EXPECT_NE(stack.find(std::to_string(c.opened)), std::string::npos) << c.what << ": " << stack;
    if (c.opened == 101) {
      EXPECT_EQ(num(r.dumps[1], "currentplayer"), 2);
    }
  }
}

// A hot key tapped (down and up before the next pass) acts once: Enter for
// "Play" after a name, then "g" for the games and Escape for the question.
TEST_F(QuickHands, AHotKeyTappedActs) {
  const std::string tapkey = "keydown KEY\nkeyup KEY\n";
  auto tapped = [&](const char* key) {
    std::string s = tapkey;
    for (size_t at; (at = s.find("KEY")) != std::string::npos;) s.replace(at, 3, key);
    return s;
  };
  Outcome r = play(kSelection + "key Space\nwait 300\n" + flick(196, 175) + "wait 100\n" + fasttype("Ann") +
                   "wait 100\n" + tapped("Enter") + "wait 300\ndump\n" + tapped("Enter") + "wait 1500\ndump\nkey Space\nwait 300\n" +
                   tapped("g") + "wait 1500\ndump\nkey Space\nwait 300\n" + tapped("Escape") + "wait 400\ndump\n");
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_EQ(num(r.dumps[0], "top"), 101) << "the Enter that ends the name is not also Play";
  EXPECT_EQ(num(r.dumps[0], "texttyping"), 0);
  EXPECT_EQ(field(r.dumps[1], "stack").substr(0, 4), "[100") << field(r.dumps[1], "stack");
  EXPECT_EQ(field(r.dumps[1], "playername"), "\"Ann\"");
  EXPECT_NE(field(r.dumps[2], "stack").find("300"), std::string::npos) << field(r.dumps[2], "stack");
  EXPECT_EQ(num(r.dumps[3], "top"), 845) << "Escape asks the games menu's question";
}

// Shift+M and "m" tapped at once (Shift down and up around the letter before
// the next pass) turn the music forwards and backwards: the letter keeps the
// Shift it was pressed with.
TEST_F(QuickHands, ShiftAndALetterTappedTogetherKeepTheShift) {
  const std::string shiftm = "keydown LShift\nkeydown m\nkeyup m\nkeyup LShift\n";
  Outcome r = play(kSelection + "key Space\nwait 300\nkey Enter\nwait 1500\nkey Space\nwait 300\ndump\n" + shiftm +
                   "wait 500\ndump\nkeydown m\nkeyup m\nwait 500\ndump\n");
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(num(r.dumps[0], "top"), 100);
  const int track = num(r.dumps[0], "musictrack");
  EXPECT_EQ(num(r.dumps[1], "musictrack"), (track + 1) % 3) << "Shift+M turns the music forwards";
  EXPECT_EQ(num(r.dumps[2], "musictrack"), track) << "m turns it back";
}

}  // namespace
