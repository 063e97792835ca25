#pragma once
// Start-up and shut-down: initialize brings the program from an empty window
// to its first screen; shutdown saves players and settings, releases what
// start-up took and deletes the working files the run left behind.

struct StartupState {
  int colourdepth = 0;   // bits per pixel of the pages, 16 once the display is up
  int graphicsacc = 0;   // the kit's graphics-acceleration value (logged by the fruit game)
  int shutdowndone = 0;  // the quit path and the window's destruction both call shutdown
};
extern StartupState startup;

// 1 when the program may run, 0 when it must end (the user has been told why).
int initialize();
int shutdown();  // runs once per run; a second call does nothing

// The working files: "oops%d.sav" 1-999 (the undo snapshots), "scratch%d.sav"
// 1-5 and seven fixed names (the image chooser's "db1.sav" among them),
// matched without regard to letter case. True for such a file name.
bool isworkingfile(const char* name);
void deleteworkingfiles();

void resetstartup();
