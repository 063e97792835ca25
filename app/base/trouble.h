#pragma once
// The trouble log: the program's only report of its inner failures.
// Each call appends one line, "<text> \n", to "trouble.dta" in the working
// directory. Start-up empties the file, so it holds the current run only.

void logtrouble(const char* text);

// Formats into the shared 1200-byte trouble buffer (cut, never overrun) and
// logs the result.
void logtroublef(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Empties "trouble.dta" (start-up).
void cleartrouble();
