// The hover balloon in a replay: a pointer coming to rest on a hotspot with
// a hover text shows its balloon after 360 to 540 ms, whatever the moment it
// stops relative to the countdown's 180 ms firings.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "replayrun.h"
#include "scratchdir.h"
#include "workdir.h"

namespace {

std::vector<std::string> replay(const std::string& script) {
  workdir::write();
  replayrun::Outcome r = replayrun::run("wait " + std::to_string(workdir::titlems) + "\n" + script);
  EXPECT_EQ(r.status, 0);
  return r.dumps;
}

// The number written after "key": at or after `from` in a dump.
int number(const std::string& dump, const std::string& key, size_t from = 0) {
  size_t at = dump.find("\"" + key + "\":", from);
  if (at == std::string::npos) return -1;
  return std::stoi(dump.substr(at + key.size() + 3));
}

using HoverReplay = InScratchDir;

TEST_F(HoverReplay, ARestingPointerShowsItsBalloonWithin360To540Ms) {
  // The first screen's first hotspot with a hover text, and a point inside it.
  std::vector<std::string> first = replay("dump\n");
  ASSERT_EQ(first.size(), 1u);
  const std::string& d = first[0];
  const std::string key = "\"hovertext\":\"", empty = key + "\"";
  size_t at = d.find(key);
  while (at != std::string::npos && d.compare(at, empty.size(), empty) == 0) at = d.find(key, at + 1);
  ASSERT_NE(at, std::string::npos) << "no hotspot with a hover text on the first screen";
  size_t record = d.rfind("{\"number\":", at);
  const int x = (number(d, "left", record) + number(d, "right", record)) / 2;
  const int y = (number(d, "top", record) + number(d, "bottom", record)) / 2;
  const std::string on = "move " + std::to_string(x) + " " + std::to_string(y) + "\n";

  // The pointer comes to rest at moments spread over one 180 ms firing interval.
  std::string script;
  const int rests = 12;
  for (int k = 0; k < rests; ++k)
    script += "move 5 5\nwait " + std::to_string(15 * k + 1) + "\n" + on + "wait 355\ndump\nwait 185\ndump\n";
  std::vector<std::string> dumps = replay(script);
  ASSERT_EQ(dumps.size(), 2u * rests);
  for (int k = 0; k < rests; ++k) {
    EXPECT_EQ(number(dumps[2 * k], "hovershown"), 0) << "rest " << k << " at 355 ms";
    EXPECT_EQ(number(dumps[2 * k + 1], "hovershown"), 1) << "rest " << k << " at 540 ms";
  }
}

}  // namespace
