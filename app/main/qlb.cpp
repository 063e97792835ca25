// qlb: the program in its real full-screen window.
#include "core/window.h"

int main() {
  win::usesdl();
  return WinMain();
}
