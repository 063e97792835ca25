/*
 * Holds the program's states; a lookup outside the records gets a spare record, cleared on every
 * such call.
 */
#include "core/states.h"

ProgramStates states;

namespace {
StateRecord sparerecord;
}

StateRecord& staterecord(int state) {
  if (state < 0 || state >= STATERECORDS) {
    sparerecord = StateRecord{};
    return sparerecord;
  }
  return states.records[state];
}

void resetprogramstates() { states = ProgramStates{}; }
