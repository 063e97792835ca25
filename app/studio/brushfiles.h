#pragma once
// The child's own files in the saves directory: brushes "PIC<n>.bsh" and
// drawings "USR<n>.usr", 24-bit PCX files. Written whole and renamed over
// the old file (a failed save keeps the old one and is logged); read with a
// size limit, since a parent may copy anything into the folder: a damaged,
// truncated, huge or foreign file shows what could be decoded and is logged.
//
// A brush of w x h is stored, as it always was, as the region (0..w, 0..h) of
// a page holding the brush at x 0..w-1, y 1..h: one column more on the right
// and one row more on top, both black. Reading it back takes exactly those
// w x h pixels again, so a brush survives any number of round trips.

#include <array>

#include "screen/text.h"

constexpr int SAVEDFILES = LISTLINES;            // the most files a listing holds
constexpr int SAVEDNAME = LISTNAMECHARS;         // characters of a listed name
constexpr int SAVEDFILEBYTES = 4 * 1024 * 1024;  // larger files are not read
constexpr int BRUSHMAXW = 740, BRUSHMAXH = 511;  // a brush is at most the canvas

struct SavedEntry {
  char name[SAVEDNAME + 1] = {};
  int number = 0;  // n of PIC<n>.bsh / USR<n>.usr; 0 for any other name
};

struct SavedList {
  std::array<SavedEntry, SAVEDFILES + 1> entries{};  // 1-count
  int count = 0;
};

// "<saves directory><name>" into out; false when it does not fit.
bool savespath(char* out, int size, const char* name);

// The files of the saves directory ending in `extension` (".bsh", ".usr"):
// numbered files of the prefix first by their number, then the others by
// name. Names longer than SAVEDNAME characters are skipped (and logged);
// past SAVEDFILES entries the rest are left out.
int listsaved(const char* prefix, const char* extension, SavedList& list);

// The number for a new file: one more than the count of files, moved on
// while that name is taken (with USR1 and USR3, USR4).
int newfilenumber(const char* prefix, const char* extension);

// Saves the region (minx..maxx, miny..maxy) of a page as a PCX under the
// saves directory name; a missing saves directory is made first. False and a
// trouble-log line when it could not be written; the old file stays then.
bool saveregion(int page, int minx, int maxx, int miny, int maxy, const char* name);

// Shows a saved PCX file of the saves directory on a page with its upper-left
// corner at (x, y): the decoder's result, 0 when whole. Whatever could be
// decoded stays drawn; every failure is logged.
int showsaved(const char* name, int page, int x, int y);

// Image width and height from a saved file's header: 0, or an error code.
int savedsize(const char* name, int& width, int& height);

// "Save Brush": the brush (image buffer 3, pointer.brushwidth x brushheight)
// as a new PIC<n>.bsh. Nothing when no brush is ready. The name made, or false.
bool savebrush();
// The drawing layer (page 1, canvas x 0..739, y 45..555) as a new USR<n>.usr.
bool savenewpicture();
// A brush file into image buffer 3 with its width and height: true when a
// brush of at least one pixel was read.
bool loadbrush(const char* name);

// The bytes of a saved picture onto a page at (x, y): the decoder's result
// (fuzzing reaches the reader here).
int showsavedbytes(const unsigned char* data, unsigned long size, int page, int x, int y);
// The brush of a file's bytes (the fuzz target's entry): as loadbrush.
bool brushfrombytes(const unsigned char* data, unsigned long size);

// The name of the last file written by savebrush / savenewpicture.
extern char lastsavedname[SAVEDNAME + 1];
