#include "screen/keyboard.h"

#include "win/win.h"

#include <cstring>

KeyboardFields keyboard;

void resetkeyboard() { keyboard = KeyboardFields{}; }

void starttexttyping(int state) {
  keyboard.texttyping = 1;
  keyboard.typingstate = state;
}

namespace {

struct KeyRow {
  int scancode;
  const char* text;
  const char* name;
};

// F1-F7: the first one down decides and ends the run.
constexpr KeyRow kFunctionKeys[] = {
    {59, "!", "!"}, {60, "@", "@"}, {61, "#", "#"}, {62, "$", "$"},
    {63, "%", "%"}, {64, "^", "^"}, {65, "&", "&"},
};

// After the letters, in table order; the last row down wins.
constexpr KeyRow kOtherKeys[] = {
    {2, "1", "@"},  {3, "2", "#"},  {4, "3", "@"},  {5, "4", "$"},   {6, "5", "%"},
    {7, "6", "^"},  {8, "7", "&"},  {9, "8", "*"},  {10, "9", "("},  {11, "0", ")"},
    {57, " ", " "}, {52, ".", ">"}, {51, ",", "<"}, {1, "`", "`"},   {14, "/", "/"},
    {28, "~", "~"}, {75, "{", "{"}, {77, "}", "}"}, {72, "[", "["},  {80, "]", "]"},
    {15, "=", "="}, {53, "\\", "\\"},
};

void settexts(const char* text, const char* name) {
  std::strncpy(keyboard.keytext, text, sizeof keyboard.keytext - 1);
  std::strncpy(keyboard.keyname, name, sizeof keyboard.keyname - 1);
}

// The texts of a key of the tables; nothing for any other key.
void settextsof(int scancode) {
  for (const KeyRow& k : kFunctionKeys)
    if (k.scancode == scancode) {
      settexts(k.text, k.name);
      return;
    }
  for (char c = 'a'; c <= 'z'; ++c)
    if (win::scancodeof(c) == scancode) {
      char text[2] = {c, '\0'};
      char name[2] = {static_cast<char>(c - 'a' + 'A'), '\0'};
      settexts(text, name);
      return;
    }
  for (const KeyRow& k : kOtherKeys)
    if (k.scancode == scancode) settexts(k.text, k.name);
}

}  // namespace

int keyhandler(int pressed) {
  keyboard.keytext[0] = '\0';
  keyboard.keyname[0] = '\0';
  keyboard.ctrlheld = 0;
  if (pressed <= 0 && !win::keydown(0)) {
    keyboard.keypressed = 0;
    return 0;
  }
  // Caps Lock counts as a second Shift key only while it is held. Shift let
  // go before its letter's message is handled still shifts that letter.
  bool shifted = win::keydown(win::SC_CAPSLOCK) || win::keydown(win::SC_LSHIFT) || (pressed > 0 && keyboard.shiftheld) ||
                 (pressed > 0 && pressed == keyboard.lastkeydown && keyboard.lastkeyshifted);
  keyboard.ctrlheld = win::keydown(win::SC_CTRL) ? 1 : 0;
  keyboard.keypressed = 1;

  if (pressed > 0) {
    // One key-down message types its own key only: a modifier going down
    // types nothing, so a letter held under it is not typed twice.
    settextsof(pressed);
  } else {
    for (const KeyRow& k : kFunctionKeys) {
      if (win::keydown(k.scancode)) {
        settexts(k.text, k.name);
        return 1;
      }
    }
    for (char c = 'a'; c <= 'z'; ++c)
      if (win::keydown(win::scancodeof(c))) settextsof(win::scancodeof(c));
    for (const KeyRow& k : kOtherKeys)
      if (win::keydown(k.scancode)) settexts(k.text, k.name);
  }

  if (shifted) std::memcpy(keyboard.keytext, keyboard.keyname, sizeof keyboard.keytext);
  return 1;
}
