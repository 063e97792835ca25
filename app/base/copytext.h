#pragma once
// Fixed-size text fields (captions, hover texts, file names, questions):
// copytext fills one from a C string, cut to fit and always terminated. A
// null source gives the empty text.

#include <cstddef>
#include <cstdio>

template <std::size_t N>
void copytext(char (&field)[N], const char* src) {
  std::snprintf(field, N, "%s", src ? src : "");
}
