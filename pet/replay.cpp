/*
 * Runs the pet without a window. parsereplay turns a script into ReplayStep records and stops at
 * the first bad line. runreplay starts a fresh pet on HeadlessForms, which prints each message box
 * to the output stream, then applies the steps in order on the virtual clock. A step that an open
 * modal window or a disabled button would refuse is skipped with a note on the error stream.
 * dumpjson reads the shared pet state directly and writes it as one line.
 */
#include "replay.h"

#include <array>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "cradlet.h"

namespace {

// Caps a single wait at 10^13 ms; the fourteen-digit limit in parsereplay keeps stoll in range
// before this check runs.
constexpr int64_t longestwait = 10'000'000'000'000;  // about 317 years

// Canonical spellings: findname matches case-insensitively and returns one of these, so runreplay
// can compare against exact names.
constexpr std::array<const char*, 4> buttonnames = {"Feed", "Play", "Cure", "Educate"};
constexpr std::array<const char*, 6> menunames = {"New", "Open Loc", "Save Loc", "Exit", "How To Play",
                                                  "About Cradlet"};

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Words of a line joined by single blanks.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

template <size_t N>
const char* findname(const std::array<const char*, N>& names, const std::string& wanted) {
  for (const char* n : names)
    if (lower(n) == lower(wanted)) return n;
  return nullptr;
}

struct HeadlessForms : PetForms {
  std::ostream& out;
  explicit HeadlessForms(std::ostream& o) : out(o) {}
  void messagebox(const std::string& caption, const std::string& text, bool) override {
    out << "MESSAGEBOX " << caption << "|" << text << "\n";
  }
};

void jsonstring(std::string& out, const std::string& text) {
  out += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char buf[8];
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Valid UTF-8 passes through; any other byte is taken as Latin-1.
      size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
      bool valid = len > 0 && c >= 0xC2 && c <= 0xF4 && i + len <= text.size();
      for (size_t j = 1; valid && j < len; ++j) valid = (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80;
      if (valid) {
        out.append(text, i, len);
        i += len - 1;
      } else {
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
    }
  }
  out += '"';
}

const char* boolean(bool b) { return b ? "true" : "false"; }

}  // namespace

bool parsereplay(const std::string& script, std::vector<ReplayStep>& steps, std::string& error) {
  steps.clear();
  std::istringstream in(script);
  int lineno = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineno;
    std::vector<std::string> w = words(line);
    // Blank lines and lines whose first word starts with # are skipped but still counted, so error
    // and step line numbers match the script.
    if (w.empty() || w[0][0] == '#') continue;
    ReplayStep step;
    step.line = lineno;
    std::string command = lower(w[0]);
    std::string rest;
    // Rejoining the words with single blanks lets "open   loc" match "Open Loc"; getline keeps a
    // trailing \r, but the word split drops it.
    for (size_t i = 1; i < w.size(); ++i) rest += (i > 1 ? " " : "") + w[i];
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineno) + ": " + why;
      return false;
    };
    if (command == "wait") {
      // Digits only, at most fourteen: "-5" and "1.5" are refused here, while "99999999999999"
      // passes on to the longestwait check and fails as too long.
      if (w.size() != 2 || w[1].find_first_not_of("0123456789") != std::string::npos || w[1].size() > 14)
        return fail("wait takes a number of milliseconds");
      step.command = waitcommand;
      step.ms = std::stoll(w[1]);
      if (step.ms > longestwait) return fail("wait is too long");
    } else if (command == "click") {
      const char* name = findname(buttonnames, rest);
      if (!name) return fail("click takes Feed, Play, Cure or Educate");
      step.command = clickcommand;
      step.name = name;
    } else if (command == "menu") {
      const char* name = findname(menunames, rest);
      if (!name) return fail("menu takes New, Open Loc, Save Loc, Exit, How To Play or About Cradlet");
      step.command = menucommand;
      step.name = name;
    } else if (command == "close" || command == "dismiss" || command == "dump") {
      if (w.size() != 1) return fail(command + " takes nothing after it");
      step.command = command == "close" ? closecommand : command == "dismiss" ? dismisscommand : dumpcommand;
    } else {
      return fail("unknown command \"" + w[0] + "\"");
    }
    steps.push_back(step);
  }
  return true;
}

void runreplay(const std::vector<ReplayStep>& steps, uint64_t seed, std::ostream& out, std::ostream& err) {
  HeadlessForms forms(out);
  startcradlet(&forms, seed, 0);
  for (const ReplayStep& step : steps) {
    if (pet.ended) break;
    auto note = [&](const std::string& text) { err << "line " << step.line << ": " << text << "\n"; };
    bool blocked = pet.openwindow != nowindow;
    switch (step.command) {
      case waitcommand: {
        int64_t until = pet.clock + step.ms;
        // Repeats until firenexttimer returns false; the clock is then moved to until, so "wait
        // 999" dumps time 999 even when no timer fired.
        while (firenexttimer(until)) {
        }
        // If the program ended during the wait, the clock stays where it ended and the loop above
        // stops at the next step.
        if (!pet.ended) pet.clock = until;
        break;
      }
      // Educate is refused while pet.educateenabled is false; any name reaching the last branch is
      // Educate, since parsereplay stores only the four button names.
      case clickcommand:
        if (blocked) note("ignored: a modal window is open");
        else if (step.name == "Educate" && !pet.educateenabled) note("ignored: Educate is disabled");
        else if (step.name == "Feed") feed();
        else if (step.name == "Play") play();
        else if (step.name == "Cure") cure();
        else educate();
        break;
      case menucommand:
        if (blocked) note("ignored: a modal window is open");
        else if (step.name == "New") newbaby();
        else if (step.name == "Open Loc") loadbaby();
        else if (step.name == "Save Loc") savebaby();
        else if (step.name == "Exit") exitprogram();
        else if (step.name == "How To Play") showhowto();
        else showabout();
        break;
      case closecommand:
        if (blocked) note("ignored: a modal window is open");
        else exitprogram();
        break;
      // The test is reversed here: dismiss needs an open window and is noted when none is open.
      case dismisscommand:
        if (!blocked) note("ignored: no window to dismiss");
        else dismisswindow();
        break;
      case dumpcommand:
        out << dumpjson() << "\n";
        break;
    }
  }
  out.flush();
}

std::string dumpjson() {
  // Field names come from petfieldnames in index order; the feed, glass and shot overlays are
  // nested, while sad_face sits at the top level.
  std::string j = "{\"time\":" + std::to_string(pet.clock) + ",\"fields\":{";
  for (int f = 0; f < petfieldcount; ++f) {
    if (f) j += ',';
    jsonstring(j, petfieldnames[f]);
    j += ':';
    jsonstring(j, pet.fields[f]);
  }
  j += std::string("},\"overlays\":{\"feed\":") + boolean(pet.overlays[feedoverlay]) +
       ",\"glass\":" + boolean(pet.overlays[glassoverlay]) + ",\"shot\":" + boolean(pet.overlays[shotoverlay]) +
       "},\"sad_face\":" + boolean(pet.overlays[sadoverlay]) +
       ",\"educate_enabled\":" + boolean(pet.educateenabled) +
       ",\"educate_counter\":" + std::to_string(pet.educatecounter) + ",\"timers\":{";
  for (int t = 0; t < pettimercount; ++t) {
    if (t) j += ',';
    j += std::string("\"") + pettimernames[t] + "\":{\"interval\":" + std::to_string(pet.timers[t].interval) +
         ",\"enabled\":" + boolean(pet.timers[t].enabled) + "}";
  }
  const char* window = pet.openwindow == howtowindow ? "how to play" : pet.openwindow == aboutwindow ? "about" : "";
  j += "},\"window\":\"";
  j += window;
  j += "\"}";
  return j;
}
