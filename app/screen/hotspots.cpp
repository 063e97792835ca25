#include "screen/hotspots.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/copytext.h"
#include "base/trouble.h"
#include "kit/kit.h"
#include "screen/buttons.h"
#include "screen/dumpfields.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pages.h"
#include "screen/registry.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "win/win.h"

HotspotState hotspotstate;

namespace {

// Texts longer than their field are cut at the field's limit.
bool onpage(const Hotspot& h) { return h.left >= 0 && h.left <= 799; }

bool ispopupstate(int state) {
  return state == STATE_QUESTION || state == STATE_SYSTEMMENU || state == STATE_TOOLCYCLE || state == STATE_MUSICCHANGE;
}

// The replay dump's "hotkeys":{"acted":N}: how many times a hot key acted.
[[maybe_unused]] const bool dumped = registerdumpsection(
    "hotkeys", [](std::string& out) { dumpnumber(out, "acted", hotspotstate.keyacts); });

}  // namespace

void makehotspot(const HotspotFields& fields) {
  if (fields.number < 0 || fields.number >= TOTALHOTSPOTS) {
    logtrouble("Tried to assign a hotspot > TOTALHOTSPOTS");
    return;
  }
  Hotspot& h = hotspotstate.hotspots[fields.number];
  int lines = h.value1;  // a list's line count as its last painting left it
  h.left = fields.left;
  h.top = fields.top;
  h.right = fields.right;
  h.bottom = fields.bottom;
  copytext(h.key1, fields.key1);
  copytext(h.key2, fields.key2);
  h.kind = fields.kind;
  h.pointershape = fields.pointershape;
  h.enterstate = fields.enterstate;
  h.imageset = fields.imageset;
  h.imageindex = fields.imageindex;
  h.leftstate = fields.leftstate;
  h.rightstate = fields.rightstate;
  h.extra = fields.extra;

  if (fields.kind == 15) {
    h.right = fields.left + 40;
    h.bottom = fields.top + 16 * (lines - 1);
  } else if (fields.kind == 1111) {
    h.right = fields.left + 85;
    h.bottom = fields.top + 22;
  } else if (fields.kind == 6) {
    h.right = fields.left + 17;
    h.bottom = fields.top + 17;
  }
  if (fields.kind == 4) {
    if (fields.imageset == 0) {
      h.right = fields.left + 124;
      h.bottom = fields.top + 124;
    } else if (fields.imageset == 1) {
      h.right = fields.left + 53;
      h.bottom = fields.top + 39;
    }
  } else {
    if (fields.imageset == 0 && fields.imageindex >= 1) {
      h.right = fields.left + 124;
      h.bottom = fields.top + 124;
    }
    if (fields.kind == 7) {
      h.bottom = fields.top + 18;
    } else if (fields.kind == 8) {
      h.right = fields.left + 16;
    } else if (fields.kind == 1) {
      h.right = fields.left + 57;
      h.bottom = fields.top + 17;
    } else if (fields.kind == 9 && fields.imageindex == 0) {
      h.right = fields.left + 55;
      h.bottom = fields.top + 15;
    } else if (fields.kind == 5) {
      const FontEntry& f = textstate.fonts[fields.font >= 1 && fields.font <= FONTS ? fields.font : 1];
      h.right = fields.left + (f.width - 3) * (fields.value1 + 4);
      h.bottom = fields.top + f.height * fields.value2;
    }
  }

  h.active = fields.active;
  h.clicksound = fields.clicksound;
  h.value1 = fields.value1;
  h.value2 = fields.value2;
  h.font = fields.font;
  copytext(h.hovertext, fields.hovertext);
  copytext(h.caption, fields.caption);
  copytext(h.shorttext, fields.shorttext);
}

void clearhotspots() {
  for (Hotspot& h : hotspotstate.hotspots) h.left = 801;
}

// A save beyond the last slot is refused (and logged) but still counted, so
// that the restore that matches it does nothing and the ones after it still
// restore their own saves.
void savehotspots() {
  ++hotspotstate.savelevel;
  if (hotspotstate.savelevel >= HOTSPOTSAVES) {
    logtrouble("Hotspots greater than memory allowed");
    return;
  }
  SavedHotspots& slot = hotspotstate.saves[hotspotstate.savelevel];
  slot.table = hotspotstate.hotspots;
  slot.hotspotcount = hotspotstate.hotspotcount;
}

void restorehotspots() {
  if (hotspotstate.savelevel < 0) return;
  if (hotspotstate.savelevel < HOTSPOTSAVES) {
    const SavedHotspots& slot = hotspotstate.saves[hotspotstate.savelevel];
    hotspotstate.hotspots = slot.table;
    hotspotstate.hotspotcount = slot.hotspotcount;
  }
  --hotspotstate.savelevel;
}

void standardhotspots() {
  for (int n = 1; n <= 4; ++n) hotspotstate.hotspots[n].active = 0;
  const HotspotFields button{.kind = 4, .pointershape = 1, .imageset = 1, .active = 1, .font = 1, .clicksound = 4};
  HotspotFields h = button;
  h.number = 1, h.left = 680, h.top = 560, h.key1 = h.key2 = "!", h.imageindex = 11;
  h.leftstate = h.rightstate = STATE_SYSTEMMENU, h.hovertext = "Help";
  makehotspot(h);
  h = button;
  h.number = 2, h.left = 740, h.top = 560, h.key1 = h.key2 = "`", h.imageindex = 46;
  h.leftstate = h.rightstate = STATE_QUESTION, h.hovertext = "Quit";
  makehotspot(h);
  h = button;
  h.number = 3, h.left = 620, h.top = 560, h.key1 = "M", h.key2 = "m", h.imageindex = 47;
  h.leftstate = h.rightstate = STATE_MUSICCHANGE, h.hovertext = "Change Music";
  makehotspot(h);
}

// Hotspots are painted on page 0: the current one's texts in dark red on a
// black outline, the others' in black on white.
void drawhotspots() {
  setactivepage(0);
  const int black = kit::colourvalue(0, 0, 0);
  const int white = kit::colourvalue(255, 255, 255);
  const int red = kit::colourvalue(127, 0, 0);
  int last = hotspotstate.hotspotcount < TOTALHOTSPOTS ? hotspotstate.hotspotcount : TOTALHOTSPOTS - 1;
  for (int n = 1; n <= last; ++n) {
    Hotspot& h = hotspotstate.hotspots[n];
    if (h.left < 1 || h.left > 799 || h.kind == 0 || !h.active) continue;
    bool current = n == input.currenthotspot;
    int colour = current ? red : black;
    int outline = current ? black : white;
    switch (h.kind) {
      case 1:
        if (h.imageset == 1) drawtext(1, 0, h.caption, h.left + 31, h.bottom - 2, 1, colour, outline);
        if (h.imageset == 0) drawtext(1, 0, h.caption, h.left + 70, h.bottom - 2, 5, colour, outline);
        break;
      case 4:
        drawpicture(h.imageindex, h.imageset, h.left, h.bottom, current ? 2 : 1);
        if (h.caption[0]) {
          if (h.imageset == 1) drawtext(0, 0, h.caption, h.left + 53, h.bottom - 2, 3, colour, outline);
          if (h.imageset == 0) drawtext(0, 0, h.caption, h.left + 124, h.bottom - 2, 3, colour, outline);
        }
        break;
      case 6:
        drawpicture(6 + h.value1, 1, h.left, h.bottom, 1);
        drawtext(2, 0, h.caption, h.left - 6, h.bottom, 5, colour, outline);
        break;
      case 7:
        setactivepage(0);
        kit::setcolour(static_cast<kit::Pixel>(black));
        kit::moveto(h.left + 5, h.top + 8);
        kit::lineto(h.right + 11, h.top + 8);
        drawpicture(5, 1, h.left + h.value1, h.bottom, 1);
        drawtext(2, 0, h.caption, h.left - 6, h.bottom, 5, colour, outline);
        break;
      case 8:
        setactivepage(0);
        kit::setcolour(static_cast<kit::Pixel>(black));
        kit::fillrect(h.left + 5, h.left + 6, h.top, h.bottom + 16);
        drawpicture(5, 1, h.left, h.top + h.value1 + 17, 1);
        break;
      case 11:
        drawtext(0, 0, h.caption, h.left, h.bottom, 5, colour, outline);
        break;
      case 15: {
        h.value1 = splitlines(h.caption);
        drawtext(0, 0, h.hovertext, h.left + 16, h.top, 5, colour, outline);
        for (int i = 1; i <= h.value1; ++i) {
          bool selected = i == h.value2;
          drawpicture(selected ? 8 : 7, 1, h.left, h.top + 16 * i, 1);
          drawtext(0, 0, textstate.listlines[i].text, h.left + 16, h.top + 16 * i - 3, 5, selected ? red : black,
                   selected ? black : white);
        }
        break;
      }
      case 5:
      case 12:
        // Text fields: the entry screens draw them; only their font is chosen
        // here, and an entry column beyond a filled field goes back to 1.
        kit::fontselect(kitfontof(h.font));
        if (h.caption[0] && keyboard.textcolumn > h.value1) keyboard.textcolumn = 1;
        break;
      default:
        break;
    }
  }
}

int hotkeyhotspot(const char* key, int& which) {
  which = 0;
  if (!key || !*key) return 0;
  int last = hotspotstate.hotspotcount < TOTALHOTSPOTS ? hotspotstate.hotspotcount : TOTALHOTSPOTS - 1;
  for (int n = 1; n <= last; ++n) {
    const Hotspot& h = hotspotstate.hotspots[n];
    if (!h.active || !onpage(h)) continue;
    if (std::strcmp(key, h.key1) == 0) {
      which = 1;
      return n;
    }
    if (std::strcmp(key, h.key2) == 0) {
      which = 2;
      return n;
    }
  }
  return 0;
}

int hotspotat(int px, int py) {
  int last = hotspotstate.hotspotcount < TOTALHOTSPOTS ? hotspotstate.hotspotcount : TOTALHOTSPOTS - 1;
  for (int n = 1; n <= last; ++n) {
    const Hotspot& h = hotspotstate.hotspots[n];
    if (!h.active || !onpage(h)) continue;
    if (h.left < px && px < h.right && h.top < py && py < h.bottom) return n;
  }
  return 0;
}

int hotkeyroute() {
  const bool fresh = keyboard.keydowns != hotspotstate.keydownsseen;
  hotspotstate.keydownsseen = keyboard.keydowns;
  // bykey tells of this pass only: a hot key that came in an earlier pass
  // must not make a held mouse button look like a key.
  hotspotstate.bykey = 0;
  // Typed text takes the keys, all but Escape: it stays the Quit key, so a
  // child can leave the text tool the way they leave every other screen.
  if (keyboard.texttyping && keyboard.typingstate == topstate() && !(fresh && keyboard.lastkeydown == win::SC_ESCAPE))
    return 0;
  // A key-down since the last pass is read as its message had it: a key
  // tapped and let go before this pass is still the key pressed.
  keyhandler(fresh ? keyboard.lastkeydown : 0);
  // Hot keys are matched by the typed character first, so "m" picks a
  // hotspot's second key "m" while Shift+M picks its first key "M"; when no
  // hotspot has the typed character, the key's name (upper-case letter, the
  // number row's symbol) is tried, so "Y" answers without Shift too.
  const char* text = keyboard.keytext;
  const char* name = keyboard.keyname;
  if (!fresh || keyboard.ctrlheld) return 0;
  int which = 0;
  int n = hotkeyhotspot(text, which);
  if (n == 0) n = hotkeyhotspot(name, which);
  if (n == 0) return 0;
  input.currenthotspot = n;
  input.clickedhotspot = n;
  hotspotstate.bykey = 1;
  input.clickkind = which;
  ++hotspotstate.keyacts;
  return 1;
}

void actoncurrenthotspot() {
  int n = input.currenthotspot;
  if (n <= 0 || n >= TOTALHOTSPOTS) return;
  const Hotspot& h = hotspotstate.hotspots[n];
  if (h.enterstate != 0) {
    incrementprogramstate(h.enterstate);
    return;
  }
  int state = input.clickkind == 1 ? h.leftstate : input.clickkind == 2 ? h.rightstate : 0;
  if (state == 0) return;
  playsoundnumber(h.clicksound, 0);
  if (ispopupstate(state))
    incrementprogramstate(state);
  else
    replaceprogramstate(state);
}

int addeventhandler(const HandlerFields& fields) {
  auto& table = hotspotstate.handlers;
  if (fields.unique)
    for (int s = 1; s <= EVENTHANDLERS; ++s)
      if (table[s].action == fields.action) return 0;
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    if (table[s].action != 0) continue;
    EventHandler& e = table[s];
    e = EventHandler{};
    e.action = fields.action;
    e.ownerstate = fields.ownerstate;
    e.phase = fields.phase;
    e.due = fields.due;
    e.interval = fields.interval;
    e.param1 = fields.param1;
    e.param2 = fields.param2;
    e.x = fields.x;
    e.y = fields.y;
    e.labelvalue = fields.labelvalue;
    e.spare = fields.spare;
    e.whilewaiting = fields.whilewaiting;
    return s;
  }
  logtroublef("Out of event handlers--called from programstate=%d", fields.ownerstate);
  return 0;
}

// A screen that ends frees the handlers it owns and no others: the start-up
// handlers (owner 0: the guide's poses, the hover countdown) and those of
// the screens beneath run on for the whole run. With 0 nothing is freed and
// every slot becomes ownerless.
void cleareventhandlers(int state) {
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    EventHandler& e = hotspotstate.handlers[s];
    if (state == 0)
      e.ownerstate = 0;
    else if (e.ownerstate == state)
      e.action = 0;
  }
}

bool handlerfires(int slot) {
  if (slot < 1 || slot > EVENTHANDLERS) return false;
  EventHandler& e = hotspotstate.handlers[slot];
  if (e.action == 0) return false;
  if (input.waitingflag && !e.whilewaiting) return false;
  if (input.clockstamp < static_cast<std::uint32_t>(e.due)) return false;
  int top = topstate();
  if (e.ownerstate != 0 && e.ownerstate != top) return false;
  if (e.phase != 0 && e.phase != staterecord(top).phase) return false;
  e.due = static_cast<int>(input.clockstamp + static_cast<std::uint32_t>(e.interval));
  return true;
}

void resethotspots() { hotspotstate = HotspotState{}; }
