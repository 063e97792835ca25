#pragma once
// The scripted backend: a virtual clock, input and message-box answers from a
// script, the display kept in memory. The clock moves only when the program
// lets time pass: +1 ms when the message loop finds the queue empty, +N for a
// sleep of N, up to the next message (at most the timeout, and at most 10 ms
// at a time) while the loop waits, and to the next 1/60 s slot for a present. Script events take effect
// when the clock reaches them. Format: docs/replay.md.

#include <cstdint>
#include <string>
#include <vector>

namespace win {

namespace detail {
class Backend;
Backend& scriptedbackend();
}  // namespace detail

struct ScriptEvent {
  enum Kind {
    Move,        // a = x, b = y
    Press,       // a = button (0 left, 1 right), b = x, c = y
    Release,     // same
    KeyDown,     // a = scan code
    KeyUp,       // a = scan code
    Answer,      // a = IDOK or IDCANCEL
    Activate,    // the program becomes the active application again
    Deactivate,  // another application takes the focus
    Quit,        // the system's close
    Dump,        // commands handed to the runner between passes
    Shot,        // text = file
    ShotPage,    // a = page, text = file
    Push,        // a = state
    Say,         // text = phrase
  };
  std::uint64_t time = 0;
  Kind kind = Move;
  int a = 0, b = 0, c = 0;
  std::string text;
  int line = 0;
};

struct Script {
  std::vector<ScriptEvent> events;  // in time order
};

// Parses a script. On an error returns false and sets error to "line N: ...".
// A script without "quit" ends with one at its last moment.
bool parsescript(const std::string& text, Script& script, std::string& error);

// The scan code a key name stands for ("a", "F1", "Enter", "LShift", "/"),
// letter case ignored; 0 for an unknown name.
int keynamecode(const std::string& name);

// Makes the scripted backend current with a fresh state: clock 0, empty
// queue, no keys or buttons down, pointer outside the window, the display black.
void usescript(const Script& script);
inline void usescript() { usescript(Script{}); }

// Receives Dump, Shot, ShotPage, Push and Say when the clock reaches them, between
// passes, once every message before them has been dispatched.
using CommandHook = void (*)(const ScriptEvent&);
void setcommandhook(CommandHook hook);

// Called after every present with the virtual time it is shown at; the
// display then holds the new frame (frame()). Also inside waits, where no
// command runs.
using FrameHook = void (*)(std::uint64_t time);
void setframehook(FrameHook hook);

// Every event of the script has taken effect.
bool scriptfinished();

// The virtual clock in full (ticks() gives its low 32 bits).
std::uint64_t virtualtime();

// Writes 800 x 600 RGB565 pixels (or any size) as an RGB PNG file.
bool writepng(const char* path, const std::uint16_t* pixels, int width, int height, int stride);

}  // namespace win
