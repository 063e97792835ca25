#pragma once
// Waiting in a test for what another process or thread does: the condition
// is checked every few milliseconds until it holds or a generous bound has
// passed, so a loaded machine is waited for and a quick one is not kept.
#include <chrono>
#include <thread>

// True as soon as condition() is; false when it still is not after `bound`.
template <class Condition>
bool waituntil(Condition condition, std::chrono::milliseconds bound = std::chrono::seconds(10),
               std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(step);
  }
}
