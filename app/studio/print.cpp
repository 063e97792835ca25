// Printing: the canvas of page 0 as a 6 x 4 inch picture at the top-left
// corner of the printable area of one page of the default printer.
#include "base/players.h"
#include "base/trouble.h"
#include "print/print.h"
#include "screen/pages.h"
#include "studio/drawing.h"

void printdrawing() {
  if (players.settings.printingallowed == 0) return;
  setactivepage(0);
  const int code = print::start();
  logtroublef("printer returned %d", code);
  if (code != 0) return;
  print::rect(kit::pagepixels(pages.kitpage[0]), kit::kPageWidth, 0, 739, 45, 555, 0, 600, 0, 400, 2);
  print::endpage();
  print::end();
}
