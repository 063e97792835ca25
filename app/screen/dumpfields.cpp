/*
 * Builds the runner's JSON dump by appending to one string. dumpkey writes a quoted key and a
 * colon, and the other writers add a value after it.
 */
#include "screen/dumpfields.h"

#include <cstdio>

void dumpkey(std::string& out, const char* name) {
  // A comma goes in only after an earlier field, as in "{" then a then b giving {"a":1,"b":2}.
  // Nothing goes in at the start or straight after an opening brace or bracket.
  if (!out.empty() && out.back() != '{' && out.back() != '[') out += ',';
  out += '"';
  out += name;
  out += "\":";
}

void dumpnumber(std::string& out, const char* name, long long v) {
  dumpkey(out, name);
  out += std::to_string(v);
}

void dumpquote(std::string& out, const char* s) {
  out += '"';
  for (; *s; ++s) {
    unsigned char c = static_cast<unsigned char>(*s);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

void dumptext(std::string& out, const char* name, const char* s) {
  dumpkey(out, name);
  dumpquote(out, s);
}

void dumpnumbers(std::string& out, const char* name, const int* values, int count) {
  dumpkey(out, name);
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  out += ']';
}
