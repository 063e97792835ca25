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
