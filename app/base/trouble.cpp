#include "base/trouble.h"

#include <cstdarg>
#include <cstdio>

namespace {
char troublebuffer[1200];
}

void logtrouble(const char* text) {
  FILE* f = std::fopen("trouble.dta", "a");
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
  FILE* f = std::fopen("trouble.dta", "w");
  if (f) std::fclose(f);
}
