#include "base/trouble.h"

#include <cstdarg>
#include <cstdio>

#include "fs/winfs.h"

namespace {
char troublebuffer[1200];
}

// The log is found whatever the letter case of a log an earlier run left
// ("TROUBLE.DTA"), as every other file name is.

void logtrouble(const char* text) {
  FILE* f = fs::open("trouble.dta", "a");
  if (!f) return;
  std::fprintf(f, "%s \n", text ? text : "");
  std::fclose(f);
}

void logtroublef(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(troublebuffer, sizeof troublebuffer, format, args);
  va_end(args);
  logtrouble(troublebuffer);
}

void cleartrouble() {
  FILE* f = fs::open("trouble.dta", "w");
  if (f) std::fclose(f);
}
