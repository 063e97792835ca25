#pragma once
// The entry point, the window procedure and the message loop with its idle
// passes.

#include "win/win.h"

// Creates and shows the window, starts the program and runs the message loop;
// returns the exit code (1 when the window or start-up fails; the user has
// been told why).
int WinMain();

// Records what a message tells: buttons, keys, activation and focus.
void windowprocedure(const win::Message& m);

// Runs until the quit message; returns its code. While the queue is empty and
// the program is active, each turn runs one pass of the driver.
int messageloop();

// Clears the pending click and hover, leaves the speech wait and lets the
// top screen resume running (on gaining and on losing the focus).
void focusreset();

// The painting tools' steps the window procedure runs while the drawing or
// stamps screen is on top (set by the drawing studio; null: none): after a
// key went down (its scan code), and when a released button completes a shape.
struct PaintingHooks {
  void (*typedkey)(int scancode) = nullptr;
  void (*shapedone)() = nullptr;
};
extern PaintingHooks paintinghooks;
