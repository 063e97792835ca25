// qlb: the program in its real full-screen window.
#include "audio/audio.h"
#include "core/window.h"
#include "win/win.h"

int main() {
  win::usesdl();
  audio::onsoundend(win::wake);  // a sound's end wakes the sleeping loop
  return WinMain();
}
