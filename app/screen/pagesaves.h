#pragma once
// Whole pages parked in files while pop-ups cover the screen (the scratch
// screens "scratch1.sav" to "scratch5.sav", the system pop-ups'
// "working1.sav" and the like). When such a file cannot be written (a
// read-only or full working directory) the page is kept in memory under the
// file's name and the failure is logged, so that closing the pop-up still
// shows what was beneath it.

// Saves the whole active page as the named file.
void savepagepicture(const char* name);
// Shows the named page picture on the active page: the copy kept in memory
// when its file could not be written, else the file.
void showpagepicture(const char* name);

void resetpagesaves();  // forgets every copy kept in memory (tests)
