#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include "win/scripted.h"
#include "win/win.h"

#include <string>
#include <vector>

namespace {

// Holds the named keys down on the scripted backend.
void hold(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& k : keys) text += "keydown " + k + "\n";
  win::Script script;
  std::string error;
  ASSERT_TRUE(win::parsescript(text, script, error)) << error;
  win::usescript(script);
  win::sleep(0);  // the keys go down
}

struct Case {
  std::vector<std::string> keys;
  const char* text;
  const char* name;
};

}  // namespace

TEST(KeyHandler, TurnsTheKeysDownIntoTextAndHotKeyName) {
  const Case cases[] = {
      {{"a"}, "a", "A"},
      {{"3"}, "3", "@"},
      {{"LShift", "3"}, "@", "@"},
      {{"LShift", "1"}, "@", "@"},
      {{"LShift", "2"}, "#", "#"},
      {{"LShift", "f"}, "F", "F"},
      {{"CapsLock", "f"}, "F", "F"},      // Caps Lock shifts only while held
      {{"RShift", "f"}, "f", "F"},        // the right Shift shifts nothing
      {{"RShift"}, "", ""},
      {{"a", "b"}, "b", "B"},             // the later row wins
      {{"b", "a"}, "b", "B"},             // whatever the order they went down in
      {{"z", "Space"}, " ", " "},
      {{"F3", "a"}, "#", "#"},            // a function key ends the run at once
      {{"F1", "F2"}, "!", "!"},
      {{"F7"}, "&", "&"},
      {{"F8"}, "", ""},                   // not in the table
      {{"/"}, "\\", "\\"},                // the "/" key types a backslash
      {{"Backspace"}, "/", "/"},
      {{"Enter"}, "~", "~"},
      {{"Escape"}, "`", "`"},
      {{"Tab"}, "=", "="},
      {{"Left"}, "{", "{"},
      {{"Right"}, "}", "}"},
      {{"Up"}, "[", "["},
      {{"Down"}, "]", "]"},
      {{"LShift", "."}, ">", ">"},
      {{"LShift", ","}, "<", "<"},
      {{"0"}, "0", ")"},
      {{"LShift", "9"}, "(", "("},
      {{"Ctrl", "a"}, "a", "A"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const std::string& k : c.keys) label += k + " ";
    resetkeyboard();
    hold(c.keys);
    EXPECT_EQ(keyhandler(), 1) << label;
    EXPECT_STREQ(keyboard.keytext, c.text) << label;
    EXPECT_STREQ(keyboard.keyname, c.name) << label;
    EXPECT_EQ(keyboard.keypressed, 1) << label;
  }
}

TEST(KeyHandler, CtrlIsNotedAndNoKeyClearsEverything) {
  resetkeyboard();
  hold({"Ctrl", "a"});
  keyhandler();
  EXPECT_EQ(keyboard.ctrlheld, 1);

  hold({});
  EXPECT_EQ(keyhandler(), 0);
  EXPECT_STREQ(keyboard.keytext, "");
  EXPECT_STREQ(keyboard.keyname, "");
  EXPECT_EQ(keyboard.ctrlheld, 0);
  EXPECT_EQ(keyboard.keypressed, 0);
}
