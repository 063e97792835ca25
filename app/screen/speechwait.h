#pragma once
// The speech wait, state 95: a screen pushes it over itself to play its
// spoken introduction on channel 8. It runs once per pass while on top and
// gives the screen back when the phrase ends or the user cuts it short.

#include "screen/registry.h"

constexpr int SPEECHWAITSTATE = STATE_SPEECHWAIT;

void speechwait();
