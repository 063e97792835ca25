#pragma once
// The window-system layer: window, message queue, keys by scan code, pointer,
// clock, sleep and message boxes. Two backends: SDL2 for the real program and
// a scripted one with a virtual clock for replays and tests. Everything the
// program asks of the desktop goes through here.

#include <cstdint>

namespace win {

// Message boxes: style = buttons | icon; the answer is IDOK or IDCANCEL.
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
int messagebox(const char* text, const char* caption, int style);

// Milliseconds since some start; wraps at 2^32. Virtual in the scripted backend.
std::uint32_t ticks();
void sleep(std::uint32_t ms);

}  // namespace win
