#pragma once
// Printing one page on the system's default printer: start, print a
// rectangle of a page stretched into a rectangle of the paper, end the page,
// end printing. The page is drawn with cairo as a PDF document and given to
// the spooler (CUPS) as one job; the paper's size and printable area are the
// destination's own.
//
// Codes of start(): 0 the printer is open; -1 no default destination (or
// no CUPS library); -4 the destination cannot be asked about its paper; -3
// it does not take the program's document format (PDF); -2 the job cannot be
// created (or no cairo library). Both libraries are loaded at the first
// start(), not with the program.
//
// Every exchange with the spooler is bounded in time (kPrintTimeoutMs): a
// spooler that stalls or refuses holds the program for at most that long
// per print, and the print is given up.

#include <cstdint>

namespace print {

constexpr int kPrintTimeoutMs = 3000;

int start();
// The source rectangle (minx, maxx, miny, maxy, inclusive) of an RGB565
// page of the given stride, stretched into the target rectangle of the
// paper measured from the top-left corner of its printable area. Unit 2:
// hundredths of an inch (the only unit).
void rect(const std::uint16_t* page, int stride, int sminx, int smaxx, int sminy, int smaxy, int tminx, int tmaxx,
          int tminy, int tmaxy, int unit);
void endpage();
void end();

// Catch every print as a PDF file ("print001.pdf", ...) in the directory
// instead of sending it to the spooler (the replay runner); null or empty:
// the spooler again. The page is then US Letter with quarter-inch margins.
void capturedir(const char* dir);

// The paper of the last print started: size and printable area in points
// (tests and the log).
struct Paper {
  double width = 0, height = 0;  // the sheet
  double left = 0, top = 0;      // the printable area's top-left corner
};
Paper lastpaper();

}  // namespace print
