/*
 * Builds one JSON object of the program's state by appending to a string in a fixed order. First
 * come the state stack, input, keyboard, pointer and sprite values, then the hotspots in use, the
 * busy event handlers and the sound channels, then players and settings, and last each registered
 * screen's own section. The dumpfields helpers write single keys and values. The code here adds
 * the brackets and commas for arrays and nested objects itself.
 */
#include "core/dump.h"

#include "screen/dumpfields.h"

#include "audio/audio.h"
#include "base/players.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/win.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// Short local names for the dumpfields helpers. key writes a key whose value the caller appends by
// hand.
void key(std::string& out, const char* name) { dumpkey(out, name); }
void number(std::string& out, const char* name, long long v) { dumpnumber(out, name, v); }
void quote(std::string& out, const char* s) { dumpquote(out, s); }
void text(std::string& out, const char* name, const char* s) { dumptext(out, name, s); }

// The current player, the settings, the music track, the current player
// record's counters (indexed by game, 0-4) and the pop-ups' answers.
void playersandsettings(std::string& out) {
  number(out, "currentplayer", players.currentplayer);
  int n = players.currentplayer;
  // The name is looked up only when currentplayer is a table index from 1 to PLAYERSLOTS - 1. Any
  // other number gives empty text and never indexes outside the table.
  text(out, "playername", n >= 1 && n < PLAYERSLOTS ? players.table[n].name : "");
  const Settings& s = players.settings;
  number(out, "speechon", s.speechon);
  number(out, "musicon", s.musicon);
  number(out, "printingallowed", s.printingallowed);
  number(out, "lastplayer", s.lastplayer);
  number(out, "musictrack", sound.musictrack);
  const PlayerRecord& r = players.current;
  // Four rows of GAMES counters each. The current record with played[1] = 2 gives "played" as
  // [0,2,0,0,0].
  const std::pair<const char*, const std::int32_t*> rows[] = {
      {"played", r.played}, {"wins", r.wins}, {"losses", r.losses}, {"points", r.points}};
  for (const auto& [name, values] : rows) {
    key(out, name);
    out += '[';
    // A comma goes before every value but the first.
    for (int g = 0; g < GAMES; ++g) out += (g ? "," : "") + std::to_string(values[g]);
    out += ']';
  }
  number(out, "displaymode", screentexts.displaymode);
  number(out, "chosenentry", popups.chosenentry);
  number(out, "listchoice", popups.listchoice);
}

}  // namespace

std::string dumpstate() {
  std::string out = "{";
  number(out, "time", win::ticks());
  key(out, "stack");
  out += '[';
  // Entries 0 to counter are listed. TOTALPROGRAMSTATES caps the loop even if counter is larger,
  // and a negative counter gives [].
  for (int i = 0; i <= states.counter && i <= TOTALPROGRAMSTATES; ++i) {
    if (i) out += ',';
    out += std::to_string(states.stack[i]);
  }
  out += ']';
  number(out, "counter", states.counter);
  number(out, "top", topstate());
  number(out, "phase", staterecord(topstate()).phase);
  number(out, "hotspotcount", hotspotstate.hotspotcount);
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
  number(out, "scratchdepth", pages.scratchdepth);
  number(out, "pointerx", pointer.pointerx);
  number(out, "pointery", pointer.pointery);
  number(out, "shape", pointer.currentshape);
  number(out, "hovershown", pointer.hovershown);
  number(out, "pointerhidden", pointer.pointerhidden);
  number(out, "bodypose", sprites.bodypose);
  number(out, "guideframe", sprites.guideframe);
  number(out, "blink", sprites.blink);
  number(out, "mainmenupose", sprites.mainmenupose);
  // The hotspots in use, 1 to hotspotcount, and the busy event handler slots.
  key(out, "hotspots");
  out += '[';
  // last is capped at TOTALHOTSPOTS - 1, the highest index, so a hotspot count of 9 lists hotspots
  // 1 to 9.
  int last = hotspotstate.hotspotcount < TOTALHOTSPOTS ? hotspotstate.hotspotcount : TOTALHOTSPOTS - 1;
  for (int n = 1; n <= last; ++n) {
    const Hotspot& h = hotspotstate.hotspots[n];
    std::string item = "{";
    number(item, "number", n);
    number(item, "left", h.left);
    number(item, "top", h.top);
    number(item, "right", h.right);
    number(item, "bottom", h.bottom);
    number(item, "kind", h.kind);
    number(item, "enterstate", h.enterstate);
    number(item, "leftstate", h.leftstate);
    number(item, "rightstate", h.rightstate);
    text(item, "hovertext", h.hovertext);
    text(item, "caption", h.caption);
    number(item, "active", h.active);
    // Items start at 1, so every item after the first is preceded by a comma.
    out += (n > 1 ? "," : "") + item + "}";
  }
  out += ']';
  key(out, "handlers");
  out += '[';
  bool first = true;
  // Slots with action 0 are skipped, so the first flag decides the commas and not the slot number.
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    const EventHandler& e = hotspotstate.handlers[s];
    if (e.action == 0) continue;
    std::string item = "{";
    number(item, "slot", s);
    number(item, "action", e.action);
    number(item, "ownerstate", e.ownerstate);
    number(item, "phase", e.phase);
    number(item, "due", e.due);
    number(item, "interval", e.interval);
    out += (first ? "" : ",") + item + "}";
    first = false;
  }
  out += ']';
  number(out, "soundready", sound.soundready);
  // Sound channels by number (0, 5 and 6 are not channels): the file each
  // was last loaded from, and 0 silent, 1 playing once, 2 playing looped.
  key(out, "channelfile");
  out += '[';
  // Every index from 0 to SOUNDCHANNELS is listed, so an array position equals the channel number,
  // the non-channels included.
  for (int c = 0; c <= SOUNDCHANNELS; ++c) {
    if (c) out += ',';
    quote(out, sound.paths[c].data());
  }
  out += ']';
  key(out, "channelplaying");
  out += '[';
  for (int c = 0; c <= SOUNDCHANNELS; ++c) {
    int f = channelstatus(c);
    // & binds tighter than ?:, so the looping flag gives 2 and any other nonzero status gives 1.
    out += (c ? "," : "") + std::to_string(f & audio::STATUS_LOOPING ? 2 : f ? 1 : 0);
  }
  out += ']';
  playersandsettings(out);
  // The screens' own sections, each an object under its name.
  for (int i = 0; const DumpSection* d = dumpsection(i); ++i) {
    key(out, d->name);
    std::string section = "{";
    // Each screen's write appends its own fields inside the braces added here.
    d->write(section);
    out += section + '}';
  }
  out += '}';
  return out;
}
