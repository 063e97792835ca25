#pragma once
// The key handler: reads which keys are down (by PC scan code) and turns them
// into the character to type and the key's hot-key name. Special keys are
// coded as punctuation: Enter "~", Escape "`", Backspace "/", Tab "=",
// arrows "{" "}" "[" "]".

struct KeyboardFields {
  char keytext[4] = {};  // character of the last run; empty when none
  char keyname[4] = {};  // hot-key name of the last run; empty when none
  int keypressed = 0;    // some key was down at the last run; cleared by the driver each pass
  int ctrlheld = 0;      // Ctrl was down at the last run; hot keys are not matched then
  int keydowns = 0;      // key-down messages so far (presses and the system's repeats)
  int texttyping = 0;    // a screen takes typed text; the input poll leaves the handler alone
  int lastkeydown = 0;   // scan code of the last key-down message handled
  int lastkeyshifted = 0;  // Shift or Caps Lock was down at that message
  int shiftheld = 0;     // Shift or Caps Lock down, as the key messages handled so far tell
  int typingstate = 0;   // the state that set texttyping: it holds only while that state is on top
  int textcolumn = 1;    // the text entry's column; a text field narrower than it sets it back to 1
};

extern KeyboardFields keyboard;

void resetkeyboard();  // back to the start values (tests)

// Screen `state` takes typed text from now on. A pop-up or any other state
// pushed over it (F1, F2) still gets its hot keys; the typing takes the keys
// again when `state` is back on top.
void starttexttyping(int state);

// Returns 1 when some key is down, 0 when none is. `pressed` is the scan code
// of the key-down message being handled (0 outside one): that key counts as
// down though it may be up again already (a quick tap), and its text wins
// over the other keys still held (fast typing overlaps the keys); a key that
// types nothing (a modifier) gives no text.
int keyhandler(int pressed = 0);
