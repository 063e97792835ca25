#include "core/dump.h"

#include "core/input.h"
#include "core/keyboard.h"
#include "core/states.h"
#include "screen/pointer.h"
#include "win/win.h"

#include <cstdio>

namespace {

void key(std::string& out, const char* name) {
  if (out.size() > 1) out += ',';
  out += '"';
  out += name;
  out += "\":";
}

void number(std::string& out, const char* name, long long v) {
  key(out, name);
  out += std::to_string(v);
}

void null(std::string& out, const char* name) {
  key(out, name);
  out += "null";
}

void text(std::string& out, const char* name, const char* s) {
  key(out, name);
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

}  // namespace

std::string dumpstate() {
  std::string out = "{";
  number(out, "time", win::ticks());
  key(out, "stack");
  out += '[';
  for (int i = 0; i <= states.counter && i <= TOTALPROGRAMSTATES; ++i) {
    if (i) out += ',';
    out += std::to_string(states.stack[i]);
  }
  out += ']';
  number(out, "counter", states.counter);
  number(out, "top", topstate());
  number(out, "phase", staterecord(topstate()).phase);
  null(out, "hotspotcount");
  number(out, "currenthotspot", input.currenthotspot);
  number(out, "clickedhotspot", input.clickedhotspot);
  number(out, "clickkind", input.clickkind);
  number(out, "clickx", input.clickx);
  number(out, "clicky", input.clicky);
  number(out, "leftheld", input.leftheld);
  number(out, "rightheld", input.rightheld);
  number(out, "helprequest", input.helprequest);
  number(out, "optionsrequest", input.optionsrequest);
  number(out, "appactive", input.appactive);
  number(out, "skippass", states.skippass);
  text(out, "keytext", keyboard.keytext);
  text(out, "keyname", keyboard.keyname);
  number(out, "keypressed", keyboard.keypressed);
  number(out, "ctrlheld", keyboard.ctrlheld);
  number(out, "texttyping", keyboard.texttyping);
  null(out, "scratchdepth");
  number(out, "pointerx", pointer.pointerx);
  number(out, "pointery", pointer.pointery);
  number(out, "shape", pointer.currentshape);
  out += '}';
  return out;
}
