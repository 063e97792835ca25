/*
 * Keeps fixed-size tables of screens, frame-step actions and dump sections in one function-local
 * static. Registrations made from other files' static initialisers therefore find it ready. Each
 * register call either replaces the entry with the same key or appends one while room is left, and
 * returns false once the table is full. Lookups scan linearly in registration order.
 */
#include "screen/registry.h"

#include <array>
#include <cstring>

namespace {

// Constant-initialised, so registrations made while other files' statics
// are built find the tables ready.
struct Registry {
  std::array<ScreenEntry, REGISTEREDSCREENS> screens{};
  int screencount = 0;
  std::array<ActionBinding, REGISTEREDACTIONS> actions{};
  int actioncount = 0;
  std::array<DumpSection, DUMPSECTIONS> sections{};
  int sectioncount = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

ActionBinding* bindingof(int action) {
  Registry& r = registry();
  for (int i = 0; i < r.actioncount; ++i)
    if (r.actions[i].action == action) return &r.actions[i];
  return nullptr;
}

}  // namespace

bool registeraction(int action, ActionRoutine run) {
  // ACTION_NONE and null routines are refused, so findaction can treat 0 as never bound.
  if (action == ACTION_NONE || !run) return false;
  // A rebinding overwrites in place and uses no new slot.
  if (ActionBinding* b = bindingof(action)) {
    b->run = run;
    return true;
  }
  Registry& r = registry();
  if (r.actioncount >= REGISTEREDACTIONS) return false;
  r.actions[r.actioncount++] = {action, run};
  return true;
}

bool registerscreen(const ScreenEntry& entry) {
  if (entry.state == STATE_NONE) return false;
  Registry& r = registry();
  ScreenEntry* slot = nullptr;
  for (int i = 0; i < r.screencount; ++i)
    if (r.screens[i].state == entry.state) slot = &r.screens[i];
  if (!slot) {
    if (r.screencount >= REGISTEREDSCREENS) return false;
    slot = &r.screens[r.screencount++];
  }
  *slot = entry;
  // Array entries left at action 0 are refused by registeraction, so only the named actions bind.
  // A full action table does not make this call fail.
  for (const ActionBinding& b : entry.actions) registeraction(b.action, b.run);
  return true;
}

void unregisterscreen(int state) {
  Registry& r = registry();
  for (int i = 0; i < r.screencount; ++i) {
    if (r.screens[i].state != state) continue;
    for (const ActionBinding& b : r.screens[i].actions) {
      ActionBinding* bound = b.action ? bindingof(b.action) : nullptr;
      // A binding is cleared only while it still holds this screen's routine, so a number that was
      // rebound elsewhere since keeps its new routine.
      if (bound && bound->run == b.run) *bound = {};
    }
    // The last entry fills the gap, so the order of screens is not kept.
    r.screens[i] = r.screens[--r.screencount];
    r.screens[r.screencount] = {};
    return;
  }
}

bool registerdumpsection(const char* name, void (*write)(std::string& out)) {
  // Only the name pointer is stored, so the string has to outlive the registry; strcmp matches
  // names by content.
  if (!name || !*name || !write) return false;
  Registry& r = registry();
  for (int i = 0; i < r.sectioncount; ++i)
    if (std::strcmp(r.sections[i].name, name) == 0) {
      r.sections[i].write = write;
      return true;
    }
  if (r.sectioncount >= DUMPSECTIONS) return false;
  r.sections[r.sectioncount++] = {name, write};
  return true;
}

const DumpSection* dumpsection(int i) {
  Registry& r = registry();
  // With two sections, dumpsection(2) returns null, which ends a loop that counts up from 0.
  return i >= 0 && i < r.sectioncount ? &r.sections[i] : nullptr;
}

const ScreenEntry* findscreen(int state) {
  Registry& r = registry();
  for (int i = 0; i < r.screencount; ++i)
    if (r.screens[i].state == state) return &r.screens[i];
  return nullptr;
}

ActionRoutine findaction(int action) {
  if (action == ACTION_NONE) return nullptr;
  const ActionBinding* b = bindingof(action);
  return b ? b->run : nullptr;
}
