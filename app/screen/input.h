#pragma once
// The shared input fields: written by the window procedure from the mouse,
// keyboard and activation messages, read by the driver, the input poll and
// the screens. Also the clock stamp and the two waiting operations.

#include <cstdint>

struct InputFields {
  int appactive = 0;       // 1 while the program is the active application
  int clickkind = 0;       // 0 none, 1 left click or first hot key, 2 right click or second hot key
  int clickedhotspot = 0;  // hotspot under the pointer when the button went down
  int currenthotspot = 0;  // hotspot under the pointer, kept by the input poll
  int clickx = 0;          // page position of the click (pointer plus the shape's offset)
  int clicky = 0;
  int leftheld = 0;        // 1 while the left button is down
  int rightheld = 0;       // 1 while the right button is down
  int paintheld = 0;       // 1 while a button paints on the drawing or stamps screen
  int paintbutton = 0;     // which button paints: 0 left, 1 right
  int shapeunderway = 0;   // a shape drag of the painting tools is in progress
  int strokestarted = 0;   // the painting tools began a stroke
  int helprequest = 0;     // F1 pressed, not yet acted on
  int optionsrequest = 0;  // F2 pressed, not yet acted on
  std::uint32_t clockstamp = 0;  // the millisecond clock as last read by stampclock
  int waitingflag = 0;     // 1 while a wait runs; the frame step then runs only wait handlers
};

extern InputFields input;

void resetinput();  // back to the start values (tests)

// Reads the millisecond clock into input.clockstamp.
void stampclock();

// Waits the given number of cycles (at least one) keeping the pointer and the
// animations alive; returns 1 when a key ended the wait, 0 when all cycles ran.
int waitloop(int cycles);

// One cycle of a longer wait; returns 1 when the user cut the wait short
// (interruptible and a button release or key press is waiting), stopping the
// given sound channel.
int waitstep(int interruptible, int channel);

// Waits while a sound channel plays (nothing when channel is 0 or sound is
// not ready), keeping the pointer and the animations alive; interruptible
// lets a click or key cut it short and stop the channel.
void waitforchannel(int channel, int interruptible);
