/*
 * Tests the scripted backend. The parser turns script text into timed input events, a virtual
 * clock moves only when the program looks, waits, sleeps or presents, and the frame, pointer,
 * message box and window behaviour are built on that clock. Tests that touch the clock, the queue
 * or the display call usescript first; the clock tests show that it restarts time at 0. parse and
 * expectevents check parser output, and queued drains the message queue into a list of message
 * types.
 */
#include "win/scripted.h"

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "win/backend.h"
#include "win/win.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Parses text that is expected to be valid; on failure the parser's error message is attached to
// the test failure.
win::Script parse(const std::string& text) {
  win::Script s;
  std::string error;
  EXPECT_TRUE(win::parsescript(text, s, error)) << error;
  return s;
}

// An event as the parser should make it: its kind, time and first number.
struct Want {
  win::ScriptEvent::Kind kind;
  std::uint64_t time;
  int a;
};

// Compares kind, time and first number, streaming the index so a mismatch names the event.
// ASSERT_EQ on the size returns from this function only, so callers that index events afterwards
// wrap it in ASSERT_NO_FATAL_FAILURE.
void expectevents(const win::Script& s, std::initializer_list<Want> want) {
  ASSERT_EQ(s.events.size(), want.size());
  size_t i = 0;
  for (const Want& w : want) {
    EXPECT_EQ(s.events[i].kind, w.kind) << i;
    EXPECT_EQ(s.events[i].time, w.time) << i;
    EXPECT_EQ(s.events[i].a, w.a) << i;
    ++i;
  }
}

// Drains every queued message, so a later call sees only what arrived after this one.
std::vector<int> queued() {
  std::vector<int> types;
  win::Message m;
  while (win::getmessage(m)) types.push_back(m.type);
  return types;
}

}  // namespace

TEST(Script, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"wait 5\njump 3\n", "line 2: unknown command jump"},
      {"# note\n\nkey Hyper\n", "line 3: unknown key Hyper"},
      {"wait -4\n", "line 1: wait takes milliseconds"},
      {"wait 12x\n", "line 1: wait takes milliseconds"},
      {"click middle 3 4\n", "line 1: click takes left|right X Y"},
      {"press left 3\n", "line 1: press takes left|right X Y"},
      {"move 1 2 3\n", "line 1: move takes X Y"},
      {"answer Maybe\n", "line 1: answer takes OK or Cancel"},
      {"type hello!\n", "line 1: cannot type '!'"},
      {"shotpage 300 a.png\n", "line 1: shotpage takes a page and a file name"},
      {"dump now\n", "line 1: dump takes nothing"},
  };
  for (const Case& c : cases) {
    win::Script s;
    std::string error;
    EXPECT_FALSE(win::parsescript(c.text, s, error)) << c.text;
    EXPECT_EQ(error, c.error);
    // A failed parse must leave no partial events behind.
    EXPECT_TRUE(s.events.empty());
  }
}

TEST(Script, TimesFollowWaitsAndHeldInputsAndAQuitEndsEveryScript) {
  win::Script s = parse(
      "  # comment\r\nwait 10\nclick left 5 6\nkey F1\ntype Ab\ndump\n");
  // Each held input lasts 50 ms, so the release follows the press at 10 + 50 = 60. A typed
  // character also pauses 50 ms after its release: 'A' is up at 160, 'b' goes down at 210 and up
  // at 260, and the dump lands at 310 together with the added quit.
  expectevents(s, {
      {win::ScriptEvent::Press, 10, 0},         {win::ScriptEvent::Release, 60, 0},
      {win::ScriptEvent::KeyDown, 60, win::SC_F1}, {win::ScriptEvent::KeyUp, 110, win::SC_F1},
      {win::ScriptEvent::KeyDown, 110, win::SC_LSHIFT}, {win::ScriptEvent::KeyDown, 110, 30},
      {win::ScriptEvent::KeyUp, 160, 30},       {win::ScriptEvent::KeyUp, 160, win::SC_LSHIFT},
      {win::ScriptEvent::KeyDown, 210, 48},     {win::ScriptEvent::KeyUp, 260, 48},
      {win::ScriptEvent::Dump, 310, 0},         {win::ScriptEvent::Quit, 310, 0},
  });
  // An explicit quit is not doubled.
  EXPECT_EQ(parse("quit\nwait 5\n").events.size(), 1u);
}

TEST(Script, ACommentMayFollowACommandAndButtonNamesIgnoreLetterCase) {
  win::Script s = parse(
      "wait 10 # settle\nclick Left 5 6\t# the menu\ntype ab # two letters\nshot a#1.png\n");
  // Wrapped so that the indexing of events[6] below is skipped when the event count is wrong.
  ASSERT_NO_FATAL_FAILURE(expectevents(s, {
      {win::ScriptEvent::Press, 10, 0},    {win::ScriptEvent::Release, 60, 0},
      {win::ScriptEvent::KeyDown, 60, 30}, {win::ScriptEvent::KeyUp, 110, 30},
      {win::ScriptEvent::KeyDown, 160, 48}, {win::ScriptEvent::KeyUp, 210, 48},
      {win::ScriptEvent::Shot, 260, 0},    {win::ScriptEvent::Quit, 260, 0},
  }));
  EXPECT_EQ(s.events[6].text, "a#1.png");  // a "#" inside a word is no comment
}

TEST(Script, TypeHoldsTheLeftShiftForUpperCaseAndTheShiftedSymbols) {
  struct Case {
    const char* text;
    std::vector<int> codes;  // keys going down, in order
  };
  // Shifted symbols take the shift around each one separately. The trailing space in the last case
  // is typed, not trimmed.
  const Case cases[] = {
      {"type aB\n", {30, win::SC_LSHIFT, 48}},
      {"type @)\n", {win::SC_LSHIFT, 2, win::SC_LSHIFT, 11}},
      {"type <.>\n", {win::SC_LSHIFT, 51, 52, win::SC_LSHIFT, 52}},
      {"type 3\\ \n", {4, 53, win::SC_SPACE}},
  };
  for (const Case& c : cases) {
    std::vector<int> down;
    for (const win::ScriptEvent& e : parse(c.text).events)
      if (e.kind == win::ScriptEvent::KeyDown) down.push_back(e.a);
    EXPECT_EQ(down, c.codes) << c.text;
  }
}

TEST(Script, KeyNamesIgnoreLetterCase) {
  EXPECT_EQ(win::keynamecode("A"), 30);
  EXPECT_EQ(win::keynamecode("enter"), win::SC_ENTER);
  EXPECT_EQ(win::keynamecode("F10"), 68);
  EXPECT_EQ(win::keynamecode("f11"), win::SC_F11);
  EXPECT_EQ(win::keynamecode("CAPSLOCK"), win::SC_CAPSLOCK);
  EXPECT_EQ(win::keynamecode("/"), 53);
  // Unknown or empty names give 0.
  EXPECT_EQ(win::keynamecode("F0"), 0);
  EXPECT_EQ(win::keynamecode(""), 0);
}

TEST(VirtualClock, MovesOnlyWhenTheProgramLetsTimePass) {
  win::usescript();
  win::Message m;
  EXPECT_FALSE(win::peekmessage(m, win::PM_BUTTONS));  // a filtered look costs nothing
  EXPECT_EQ(win::ticks(), 0u);
  EXPECT_FALSE(win::peekmessage(m));  // the loop finds the queue empty
  EXPECT_EQ(win::ticks(), 1u);
  win::sleep(20);
  EXPECT_EQ(win::ticks(), 21u);
  win::waitmessage(10);  // nothing comes
  EXPECT_EQ(win::ticks(), 31u);
}

TEST(VirtualClock, PresentsArePacedToSixtyASecond) {
  win::usescript();
  const std::uint16_t pixel = 0xF800;
  std::vector<std::uint32_t> times;
  for (int i = 0; i < 4; ++i) {
    win::display()->show(&pixel, 1, 0, 0, 0, 0, 0, 0);
    times.push_back(win::ticks());
  }
  // The n-th slot falls at n * 1000 / 60 rounded up: 16.7 becomes 17, 33.3 becomes 34, 50 stays
  // 50, and 66.7 becomes 67.
  EXPECT_EQ(times, (std::vector<std::uint32_t>{17, 34, 50, 67}));
  win::sleep(100);  // 167: a slot starts exactly now, no wait
  win::display()->show(&pixel, 1, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(win::ticks(), 167u);
  EXPECT_EQ(win::presentcount(), 5u);
  EXPECT_EQ(win::frame()[0], 0xF800);
}

TEST(VirtualClock, WaitEndsWhenInputArrives) {
  win::usescript(parse("wait 4\nmove 10 20\nwait 20\nkeydown a\n"));
  // The move at 4 ends the 10 ms wait early.
  win::waitmessage(10);
  EXPECT_EQ(win::ticks(), 4u);
  EXPECT_EQ(queued(), std::vector<int>{win::WM_MOUSEMOVE});
  int x, y;
  win::pointerposition(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
  // The next input is due at 24, so this wait runs its full 10 ms to 14.
  win::waitmessage(10);
  EXPECT_EQ(win::ticks(), 14u);
  EXPECT_FALSE(win::keydown(0));
  win::sleep(10);  // input reached during a sleep takes effect at once
  EXPECT_TRUE(win::keydown(30));
  // A scan code of 0 asks whether any key is down.
  EXPECT_TRUE(win::keydown(0));
  // The script ran out at 24: its closing quit has come too.
  EXPECT_EQ(queued(), (std::vector<int>{win::WM_KEYDOWN, win::WM_CLOSE}));
}

TEST(Display, ShowsAPageRectangleByItsLowerLeftCornerAndClipsToTheScreen) {
  win::usescript();
  std::vector<std::uint16_t> page(10 * 10);
  // Each page pixel holds its index + 1, so page (x, y) reads y * 10 + x + 1; for example, (4, 2)
  // reads 25.
  for (int i = 0; i < 100; ++i) page[i] = static_cast<std::uint16_t>(i + 1);
  // Rows 2-3, columns 4-6 of the page; lower-left corner at (795, 101).
  win::display()->show(page.data(), 10, 4, 6, 2, 3, 795, 101);
  // The corner is the bottom row: page row 3 lands on frame row 101, row 2 above it on row 100,
  // and columns start at 795.
  const std::uint16_t* f = win::frame();
  EXPECT_EQ(f[100 * 800 + 795], 25);  // page (4, 2)
  EXPECT_EQ(f[101 * 800 + 797], 37);  // page (6, 3)
  EXPECT_EQ(f[99 * 800 + 795], 0);
  // Off the edges: nothing written outside the frame.
  win::display()->show(page.data(), 10, 0, 9, 0, 9, 795, 3);
  // Page row 9 sits at frame row 3, so row 6 reaches row 0 and rows 0-5 fall above the frame;
  // columns past 4 fall beyond 799.
  EXPECT_EQ(f[0 * 800 + 799], 65);    // page (4, 6)
  EXPECT_EQ(f[3 * 800 + 795], 91);    // page (0, 9)
}

TEST(Pointer, OutsideTheWindowReadsMinusOneAndConfiningClamps) {
  win::usescript(parse("move 900 5\nwait 10\nmove 300 300\n"));
  // Sleeping 0 ms is enough to take in the script's first move, to x = 900.
  win::sleep(0);
  int x, y;
  win::pointerposition(x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  // Confining clamps the stored position at once: 900 becomes 799 while y stays 5.
  win::confinepointer(0, 799, 0, 599);
  win::pointerposition(x, y);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 5);
  win::confinepointer(100, 200, 100, 200);
  // The scripted move to (300, 300) arrives inside the new confinement and is clamped to (200,
  // 200).
  win::sleep(10);
  win::pointerposition(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 200);
  // movepointer sets the position directly, inside the confined area.
  win::movepointer(150, 120);
  win::pointerposition(x, y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 120);
}

TEST(MessageBox, AnswersComeFromTheScriptInOrderWithSafeDefaults) {
  win::usescript(parse("answer OK\nanswer Cancel\nanswer Cancel\n"));
  win::sleep(0);
  testing::internal::CaptureStdout();
  EXPECT_EQ(win::messagebox("Insert\nthe disc", "Insert CD", win::MB_OKCANCEL), win::IDOK);
  EXPECT_EQ(win::messagebox("again", "Insert CD", win::MB_OKCANCEL), win::IDCANCEL);
  // An OK-only box still consumes the scripted Cancel, yet returns IDOK.
  EXPECT_EQ(win::messagebox("only OK", "Note", win::MB_OK), win::IDOK);  // takes an answer, says OK
  EXPECT_EQ(win::messagebox("none left", "Q", win::MB_OKCANCEL), win::IDCANCEL);
  EXPECT_EQ(win::messagebox("none left", "Note", win::MB_OK | win::MB_ICONERROR), win::IDOK);
  // Each box is logged as caption|text with newlines escaped, including boxes that found no answer
  // left.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "MESSAGEBOX Insert CD|Insert\\nthe disc\n"
            "MESSAGEBOX Insert CD|again\n"
            "MESSAGEBOX Note|only OK\n"
            "MESSAGEBOX Q|none left\n"
            "MESSAGEBOX Note|none left\n");
}

TEST(Window, CreateShowAndDestroyReachTheProcedureInOrder) {
  win::usescript();
  // Static so the lambda can use it without capturing anything.
  static std::vector<int> seen;
  seen.clear();
  ASSERT_TRUE(win::createwindow("t", [](const win::Message& m) {
    seen.push_back(m.type);
    if (m.type == win::WM_DESTROY) win::postquitmessage(7);
  }));
  // Showing delivers activation and focus right after WM_CREATE.
  ASSERT_TRUE(win::showwindow());
  // Dispatching WM_CLOSE leads to WM_DESTROY, where the procedure posts a quit with code 7.
  win::dispatchmessage(win::Message{win::WM_CLOSE, 0, 0, 0});
  win::dispatchmessage(win::Message{win::WM_KEYDOWN, 30, 0, 0});  // after destruction: nowhere
  EXPECT_EQ(seen, (std::vector<int>{win::WM_CREATE, win::WM_ACTIVATEAPP, win::WM_SETFOCUS, win::WM_DESTROY}));
  win::Message m;
  // The quit posted from the procedure comes back through the queue with its code in wparam.
  ASSERT_TRUE(win::getmessage(m));
  EXPECT_EQ(m.type, win::WM_QUIT);
  EXPECT_EQ(m.wparam, 7);
}
