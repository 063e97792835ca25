// The studio's screens driven as children and their devices drive them: a
// tap that brings the pointer's jump, the press and the release at once,
// hot keys held for different lengths, and another window taking the focus
// at every moment of entering and leaving the drawing screen, the image
// chooser, the animation editor and the stamps screen.
#include "studioreplay.h"

#include <vector>

namespace {

using namespace studioreplay;
using replayrun::field;
using replayrun::Outcome;

std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
// A touchpad's tap: the pointer's jump, the press and the release together.
std::string tap(int x, int y) { return "press left " + xy(x, y) + "release left " + xy(x, y) + "wait 150\n"; }
// A quick click with no resting move: the jump and the press together.
std::string jab(int x, int y) { return "press left " + xy(x, y) + "wait 40\nrelease left " + xy(x, y) + "wait 150\n"; }

// Places on the studio's screens.
constexpr int kDrawingButton[] = {188, 128}, kAnimationButton[] = {188, 258}, kStampsButton[] = {188, 388};
int crayonx(int i) { return 62 + 35 * i; }
constexpr int kCrayony = 585;
constexpr int kCanvasPixels = 740 * 511;

class StudioInput : public Studio {
 protected:
  StudioInput() { withspeech = false; }
  int num(const std::string& dump, const char* key) { return std::stoi(field(dump, key)); }
  int num(const std::string& dump, const char* part, const char* key) { return std::stoi(section(dump, part, key)); }
  // The focus lost at every moment of entering the screen of a create menu
  // button and of leaving it; of opening and closing the chooser (0 over the
  // drawing screen, 1 the animation editor, 2 a stamps screen).
  void enterandleave(const int* button);
  void openandclose(int which);
  // The drawing screen, built and at rest, from the create menu.
  const std::string todrawing = kToCreateMenu + clickat(kDrawingButton[0], kDrawingButton[1]) + "wait 500\n";
};

// ---- taps ----

TEST_F(StudioInput, ATapOnToolButtonsCrayonsAndTheCanvasActsAsAClickDoes) {
  for (auto press : {tap, jab}) {
    const char* how = press == tap ? "tap" : "jab";
    Outcome r = replay(todrawing + "move 400 20\nwait 200\n" + press(toolx, tooly(6)) + "dump\n" +
                       press(crayonx(5), kCrayony) + "dump\n" + press(toolx, tooly(5)) + press(300, 300) + "dump\n" +
                       press(toolx, tooly(9)) + press(500, 400) + "dump\n" + press(toolx, tooly(12)) +
                       press(200, 300) + "dump\n" + press(toolx, tooly(10)) + press(210, 140) + "dump\nquit\n");
    ASSERT_EQ(r.dumps.size(), 6u) << how;
    EXPECT_EQ(num(r.dumps[0], "studio", "tool"), 2) << how << ": \"Squares\"";
    EXPECT_EQ(num(r.dumps[1], "studio", "leftcolour"), 7) << how << ": the sixth crayon";
    EXPECT_GT(num(r.dumps[2], "studio", "layerpixels"), 0) << how << ": a crayon dot";
    EXPECT_EQ(num(r.dumps[3], "studio", "layerpixels"), kCanvasPixels) << how << ": the bucket";
    EXPECT_EQ(num(r.dumps[4], "studio", "textx"), 200) << how << ": the writing position";
    EXPECT_EQ(num(r.dumps[4], "studio", "texty"), 300) << how << ": the writing position";
    EXPECT_EQ(num(r.dumps[5], "studio", "leftcolour"), 30) << how << ": the eye dropper";
    EXPECT_EQ(num(r.dumps[5], "studio", "tool"), 1) << how << ": the eye dropper";
  }
}

// On the stamps screen a pot taps its colour into the text's (left) colour.
TEST_F(StudioInput, ATapOnAStampsScreensPotGivesTheTextItsColour) {
  for (auto press : {tap, jab}) {
    Outcome r = replay(kToCreateMenu + clickat(kStampsButton[0], kStampsButton[1]) + "wait 500\n" +
                       clickat(770, 356) + press(crayonx(8), kCrayony) + "dump\nquit\n");
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(num(r.dumps[0], "studio", "leftcolour"), 10) << (press == tap ? "tap" : "jab");
  }
}

// ---- held keys ----

// A hot key acts once per key press whatever its length: "m" changes the
// music once, Escape opens the quit question and then answers it "No"; in
// the image chooser neither acts (its Quit is out of play). A letter held
// with the text tool is written once.
TEST_F(StudioInput, HotKeysActOncePerPressOnEveryStudioScreen) {
  const int lengths[] = {30, 50, 80, 120, 500};
  struct Screen {
    const char* what;
    std::string to;
    int top;
  };
  const Screen screens[] = {
      {"create menu", kToCreateMenu + "wait 300\n", 200},
      {"drawing screen", todrawing, 201},
      {"animation editor", kToCreateMenu + clickat(kAnimationButton[0], kAnimationButton[1]) + "wait 500\n", 203},
      {"stamps screen", kToCreateMenu + clickat(kStampsButton[0], kStampsButton[1]) + "wait 500\n", 204},
      {"image chooser", todrawing + clickat(toolx, tooly(14)) + "wait 300\n", 202},
  };
  // One run a screen: "m" at each length, then Escape at each length.
  for (const Screen& s : screens) {
    std::string script = s.to + "move 400 300\nwait 200\ndump\n";
    for (const char* key : {"m", "Escape"})
      for (int ms : lengths)
        script += std::string("keydown ") + key + "\nwait " + std::to_string(ms) + "\nkeyup " + key + "\nwait 400\ndump\n";
    const Outcome r = replay(script + "quit\n");
    ASSERT_EQ(r.dumps.size(), 11u) << s.what;
    for (int k = 1; k <= 10; ++k) {
      const std::string &before = r.dumps[k - 1], &after = r.dumps[k];
      const bool music = k <= 5;
      const std::string held = std::string(s.what) + ": " + (music ? "m" : "Escape") + " held " +
                               std::to_string(lengths[(k - 1) % 5]) + " ms";
      const int acted = num(after, "hotkeys", "acted") - num(before, "hotkeys", "acted");
      if (s.top == 202) {
        EXPECT_EQ(acted, 0) << held;
        EXPECT_EQ(num(after, "top"), 202) << held;
        EXPECT_EQ(num(after, "musictrack"), num(before, "musictrack")) << held;
      } else if (music) {
        EXPECT_EQ(acted, 1) << held;
        EXPECT_EQ(num(after, "top"), s.top) << held;
        EXPECT_NE(num(after, "musictrack"), num(before, "musictrack")) << held;
      } else {
        EXPECT_EQ(acted, 1) << held;
        EXPECT_EQ(num(after, "top"), (k - 5) % 2 ? 845 : s.top) << held;
      }
    }
  }
  // The create menu's own keys: "d" held any length opens the drawing screen
  // once; Escape and "y" lead back to the main menu, Create to the create menu.
  std::string script = kToCreateMenu + "wait 300\n";
  for (int ms : lengths)
    script += "keydown d\nwait " + std::to_string(ms) + "\nkeyup d\nwait 500\ndump\nkey Escape\nwait 400\nkey y\n"
              "wait 700\n" + clickat(260, 230) + "wait 500\n";
  Outcome r = replay(script + "quit\n");
  ASSERT_EQ(r.dumps.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(field(r.dumps[k], "stack"), "[100,201]") << "d held " << lengths[k] << " ms";
    EXPECT_EQ(num(r.dumps[k], "phase"), 1) << "d held " << lengths[k] << " ms";
  }
  // The text tool writes a held letter once.
  script = todrawing + clickat(toolx, tooly(12)) + clickat(100, 200) + "dump\n";
  for (int ms : lengths) script += "keydown a\nwait " + std::to_string(ms) + "\nkeyup a\nwait 200\ndump\n";
  r = replay(script + "quit\n");
  ASSERT_EQ(r.dumps.size(), 6u);
  const int step = num(r.dumps[1], "studio", "textx") - num(r.dumps[0], "studio", "textx");
  EXPECT_GT(step, 0);
  for (int k = 2; k <= 5; ++k)
    EXPECT_EQ(num(r.dumps[k], "studio", "textx") - num(r.dumps[k - 1], "studio", "textx"), step)
        << "a held " << lengths[k - 1] << " ms";
}

// ---- the focus lost at any moment of a screen change ----

// Another window takes the focus `offset` ms after a press and gives it back
// 60 ms later; the release comes while it is away.
std::string pressaway(int x, int y, int offset) {
  return "move " + xy(x, y) + "wait 100\npress left " + xy(x, y) + "wait " + std::to_string(offset) +
         "\ndeactivate\nwait " + std::to_string(50 - offset) + "\nrelease left " + xy(x, y) + "wait " +
         std::to_string(10 + offset) + "\nactivate\nwait 600\n";
}

constexpr int kOffsets = 25;  // every ms of the first 25 after the press

// The screen on top is built and alive: in phase 1, with the hotspots and
// scratch screens an undisturbed run has for that screen.
void expectbuilt(const std::string& dump, const std::vector<std::string>& undisturbed, const std::string& what) {
  bool known = false, same = false;
  for (const std::string& u : undisturbed) {
    if (field(u, "stack") != field(dump, "stack")) continue;
    known = true;
    same = same || (field(dump, "hotspots") == field(u, "hotspots") &&
                    field(dump, "scratchdepth") == field(u, "scratchdepth"));
  }
  EXPECT_TRUE(known) << what << ": an unexpected stack " << field(dump, "stack");
  EXPECT_TRUE(same) << what << ": not as built undisturbed: " << dump;
  EXPECT_EQ(field(dump, "phase"), "1") << what;
}

// Entering each studio screen from the create menu, and leaving it through
// the Quit question's "Yes", with the focus lost at every moment. A focus
// change that comes before the pass that takes the press drops the press
// with the rest of the pending click (the create menu, or the question,
// stays); one that comes between the question's "Yes" and the screen's next
// pass leaves the screen up and working (the focus reset puts the screen
// back into its running phase).
void StudioInput::enterandleave(const int* button) {
  const std::string create = clickat(260, 230) + "wait 500\n";  // the main menu's Create
  const std::string tomainmenu = "key Escape\nwait 400\nkey y\nwait 700\n";
  constexpr int yes[] = {301, 272};
  {
    const std::string what = "the screen of the create menu's button at y " + std::to_string(button[1]);
    const Outcome still = replay(kToCreateMenu + "wait 300\ndump\n" + clickat(button[0], button[1]) +
                                 "wait 600\ndump\n" + kQuit + "wait 400\ndump\n" + clickat(yes[0], yes[1]) +
                                 "wait 600\ndump\n" + create + kQuit + "wait 400\ndump\nquit\n");
    ASSERT_EQ(still.dumps.size(), 5u) << what;
    ASSERT_EQ(field(still.dumps[3], "stack"), "[100]") << what;  // "Yes" is where it is expected
    std::string entering = kToCreateMenu + "wait 300\n", leaving = kToCreateMenu + "wait 300\n" + tomainmenu;
    for (int offset = 0; offset < kOffsets; ++offset) {
      entering += pressaway(button[0], button[1], offset) + "dump\n" + tomainmenu + create;
      // When the "Yes" was lost, the clicks of the next round find the
      // screen (or the question) still up and its Quit and "Yes" lead on.
      leaving += create + clickat(button[0], button[1]) + "wait 600\n" + kQuit + "wait 400\n" +
                 pressaway(yes[0], yes[1], offset) + "dump\n";
    }
    const Outcome in = replay(entering + "quit\n"), out = replay(leaving + "quit\n");
    ASSERT_EQ(in.dumps.size(), size_t{kOffsets}) << what;
    ASSERT_EQ(out.dumps.size(), size_t{kOffsets}) << what;
    int entered = 0, left = 0;
    for (int offset = 0; offset < kOffsets; ++offset) {
      const std::string at = what + ", focus lost " + std::to_string(offset) + " ms after the press";
      expectbuilt(in.dumps[offset], still.dumps, "entering " + at);
      expectbuilt(out.dumps[offset], still.dumps, "leaving " + at);
      entered += field(in.dumps[offset], "stack") == field(still.dumps[1], "stack");
      left += field(out.dumps[offset], "stack") == "[100]";
    }
    // Only a focus change within the press's own pass keeps the press from acting.
    EXPECT_GE(entered, kOffsets - 2) << what;
    EXPECT_GE(left, kOffsets / 2) << what;
  }
}

// Escape while the text tool writes is still the Quit key: it asks the
// question, writes nothing on the drawing (its key code "`" is no letter),
// and "No" (Escape again) gives the text tool the keys back.
TEST_F(StudioInput, EscapeWhileWritingAsksTheQuestionAndWritesNothing) {
  const Outcome r = replay(todrawing + clickat(toolx, tooly(12)) + clickat(100, 200) + "type ab\nwait 200\ndump\n" +
                           "key Escape\nwait 400\ndump\nkey Escape\nwait 400\ndump\ntype c\nwait 200\ndump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 4u);
  const int written = num(r.dumps[0], "studio", "layerpixels");
  EXPECT_GT(written, 0);
  EXPECT_EQ(num(r.dumps[1], "top"), 845) << "Escape asks the Quit question";
  EXPECT_EQ(num(r.dumps[1], "studio", "layerpixels"), written) << "Escape wrote on the drawing";
  EXPECT_EQ(num(r.dumps[1], "studio", "textx"), num(r.dumps[0], "studio", "textx"));
  EXPECT_EQ(num(r.dumps[2], "top"), 201) << "Escape answers No";
  EXPECT_EQ(num(r.dumps[2], "studio", "layerpixels"), written);
  EXPECT_EQ(num(r.dumps[2], "texttyping"), 1);
  EXPECT_GT(num(r.dumps[3], "studio", "layerpixels"), written) << "the text tool took the keys back";
}

TEST_F(StudioInput, AFocusChangeAtAnyMomentOfEnteringOrLeavingTheDrawingScreenLeavesItBuilt) {
  enterandleave(kDrawingButton);
}
TEST_F(StudioInput, AFocusChangeAtAnyMomentOfEnteringOrLeavingTheAnimationEditorLeavesItBuilt) {
  enterandleave(kAnimationButton);
}
TEST_F(StudioInput, AFocusChangeAtAnyMomentOfEnteringOrLeavingTheStampsScreenLeavesItBuilt) {
  enterandleave(kStampsButton);
}

// Another window takes the focus in the middle of a stroke and the button
// comes up there: back on the drawing screen, moving the pointer paints
// nothing more, and a square being dragged has landed.
TEST_F(StudioInput, AStrokeWhoseReleaseWentToAnotherWindowEndsWhenTheFocusGoes) {
  const std::string away = "move 100 100\nwait 50\npress left 100 100\nwait 50\nmove 150 150\nwait 50\n"
                           "deactivate\nwait 100\nactivate\nwait 100\ndump\n";
  const std::string wander = "move 300 300\nwait 50\nmove 400 350\nwait 50\nmove 500 400\nwait 300\ndump\n";
  for (int button : {5, 6}) {
    const Outcome r = replay(todrawing + clickat(toolx, tooly(button)) + away + wander + "quit\n");
    ASSERT_EQ(r.dumps.size(), 2u);
    const std::string what = button == 5 ? "the crayon" : "a square";
    EXPECT_GT(num(r.dumps[0], "studio", "layerpixels"), 0) << what;
    EXPECT_EQ(num(r.dumps[1], "studio", "layerpixels"), num(r.dumps[0], "studio", "layerpixels")) << what;
    EXPECT_EQ(num(r.dumps[1], "studio", "shapeunderway"), 0) << what;
  }
}

// Opening the image chooser and closing it with a pick or Cancel, from the
// drawing screen, the animation editor and a stamps screen, with the focus
// lost at every moment after the press. A focus change before the pass that
// takes a press drops it (the screen stays as it was); otherwise the chooser
// is built, a pick lands in the screen beneath and Cancel changes nothing.
void StudioInput::openandclose(int which) {
  constexpr int cancel[] = {338, 480};
  constexpr int cell[2][2] = {{130, 130}, {255, 130}};  // entries 1 and 2
  struct Opener {
    const char* what;
    std::string to;
    int button[2];
    const char* part;  // the dump section holding what a pick changed
    const char* key;
    std::string (*picked)(int entry);
  };
  const Opener openers[] = {
      {"drawing screen's Screens", todrawing, {toolx, tooly(14)}, "chooser", "lastpick",
       [](int e) { return std::to_string(e); }},
      {"animation editor's dinosaurs", kToCreateMenu + clickat(kAnimationButton[0], kAnimationButton[1]) + "wait 500\n",
       {770, 214}, "chooser", "pickedanimal", [](int e) { return std::to_string(e); }},
      {"stamps screen's backgrounds",
       kToCreateMenu + clickat(kStampsButton[0], kStampsButton[1]) + "wait 500\n" + clickat(770, 356),
       {770, 185}, "stamps", "backgrounds", [](int e) { return "[0," + std::to_string(e) + ",0,0]"; }},
  };
  {
    const Opener& o = openers[which];
    // Undisturbed: the screen, the chooser, and the screen after a pick.
    const Outcome still = replay(o.to + "move 400 300\nwait 300\ndump\n" + clickat(o.button[0], o.button[1]) +
                                 "wait 400\ndump\n" + clickat(cell[0][0], cell[0][1]) +
                                 "move 400 300\nwait 300\ndump\nquit\n");
    ASSERT_EQ(still.dumps.size(), 3u) << o.what;
    const std::string &screen = still.dumps[0], &chooser = still.dumps[1];
    std::string script = o.to;
    for (int offset = 0; offset < kOffsets; ++offset) {
      const int* pick = cell[offset % 2];  // another entry than the round before
      script += pressaway(o.button[0], o.button[1], offset) + "dump\n" + pressaway(pick[0], pick[1], offset) +
                "move 400 300\nwait 300\ndump\n" + pressaway(o.button[0], o.button[1], offset) +
                pressaway(cancel[0], cancel[1], offset) + "move 400 300\nwait 300\ndump\n";
    }
    const Outcome r = replay(script + "quit\n");
    ASSERT_EQ(r.dumps.size(), 3u * kOffsets) << o.what;
    int picks = 0;
    for (int offset = 0; offset < kOffsets; ++offset) {
      const std::string at = std::string(o.what) + ", focus lost " + std::to_string(offset) + " ms after the press";
      const std::string &open = r.dumps[3 * offset], &picked = r.dumps[3 * offset + 1],
                        &cancelled = r.dumps[3 * offset + 2];
      expectbuilt(open, still.dumps, "opening the chooser from the " + at);
      expectbuilt(picked, still.dumps, "a pick from the " + at);
      expectbuilt(cancelled, still.dumps, "Cancel from the " + at);
      const bool opened = field(open, "top") == field(chooser, "top");
      const bool taken = field(picked, "top") == field(screen, "top");
      if (!opened || !taken) continue;
      ++picks;
      EXPECT_EQ(section(picked, o.part, o.key), o.picked(offset % 2 + 1)) << "the pick was lost: " << at;
      if (field(cancelled, "top") == field(screen, "top")) {
        EXPECT_EQ(section(cancelled, o.part, o.key), section(picked, o.part, o.key)) << "Cancel changed it: " << at;
      }
    }
    EXPECT_GE(picks, kOffsets / 2) << o.what;
  }
}

TEST_F(StudioInput, AFocusChangeAtAnyMomentOfTheChooserOverTheDrawingScreenLeavesBothBuilt) { openandclose(0); }
TEST_F(StudioInput, AFocusChangeAtAnyMomentOfTheChooserOverTheAnimationEditorLeavesBothBuilt) { openandclose(1); }
TEST_F(StudioInput, AFocusChangeAtAnyMomentOfTheChooserOverAStampsScreenLeavesBothBuilt) { openandclose(2); }

}  // namespace
