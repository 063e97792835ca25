#pragma once
// The pointer as the program sees it: position in page coordinates as last
// read by the input poll ((-1, -1) outside the window), the shape shown and
// its hot-spot offset, which the window procedure adds to a click.

struct PointerFields {
  int pointerx = -1;
  int pointery = -1;
  int pointermoved = 0;
  int currentshape = 0;   // 0-15
  int offsetx = 0;        // hot-spot offset of the current shape
  int offsety = 0;
  int pointerhidden = 0;  // a screen hides the drawn pointer
};

extern PointerFields pointer;

void resetpointer();  // back to the start values (tests)
