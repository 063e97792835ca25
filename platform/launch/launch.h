#pragma once
// Starting the program behind a black screen put up at once.
//
// Before the program runs a line of its own, the system loads some eighty
// shared libraries under SDL, then SDL opens the display: a good part of a
// second on a slow or busy machine, with nothing on the screen. The
// program's first frame is black, the title comes later; the launcher puts
// the same black frame up first, using only the X library (built in where
// its static archives are installed, so that nothing more has to load). A
// helper process holds it until the program's own window has drawn its first
// frame (the program says so through the pipe named by QLB_SHOWN_FD, see
// win::detail::announceshown) or the program ends, and then takes it away:
// the screen stays black throughout (for ten seconds at most: a program
// that hangs before its window shows must not leave the screen covered by a
// window nothing can close). The black covers the monitor the
// program's window will cover (the primary one), not the others.
//
// Without an X display (a Wayland session, a console) the program simply runs.

namespace launch {

// Runs the program of this name in this executable's own directory in this
// process (same process id) with these arguments, behind the black screen.
// Returns only when it cannot be started, after saying why on standard error:
// the exit status to end with.
int startbehindblack(const char* program, char** argv);

}  // namespace launch
