// Undo: snapshots of the drawing layer's canvas in "Oops%d.sav", taken when
// a tool is chosen, before each typed character and before "Clear"; "OOPS"
// and the text tool's Backspace show the newest one back.
#include <cstdio>

#include "kit/kit.h"
#include "screen/pages.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "studio/drawing.h"

void oopsname(int n, char (&out)[32]) { std::snprintf(out, sizeof out, "Oops%d.sav", n); }

void saveoops() {
  studio.oopscounter = studio.oopscounter + 1 > UNDOLIMIT ? UNDOLIMIT : studio.oopscounter + 1;
  setactivepage(drawinglayer());
  char name[32];
  oopsname(studio.oopscounter, name);
  kit::savepcx(name, 0, 739, 45, 555);
}

void undooops() {
  if (studio.oopscounter <= 0) return;
  playsoundnumber(48, 0);
  setactivepage(drawinglayer());
  kit::moveto(0, 45);
  char name[32];
  oopsname(studio.oopscounter, name);
  kit::showpcx(name, 1);  // the file places itself where it was taken
  studio.oopscounter -= 1;
}
