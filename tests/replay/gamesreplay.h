#pragma once
// The games' replays: the smallest working directory, and script pieces that
// reach the games menu and a game's level as a child does.
#include <string>

#include "replayrun.h"
#include "workdir.h"

namespace gamesreplay {

// A field of one section of a dump.
inline std::string in(const std::string& dump, const char* section, const char* key) {
  return replayrun::field(replayrun::field(dump, section), key);
}

// The script run once the title has gone.
inline replayrun::Outcome replay(const std::string& script) {
  workdir::write();
  return replayrun::run("wait " + std::to_string(workdir::titlems) + "\n" + script);
}

// Hover, then click.
inline std::string clickat(int x, int y) {
  return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 40\nclick left " + std::to_string(x) + " " +
         std::to_string(y) + "\nwait 60\n";
}

// From the player selection to the games menu.
inline const std::string kGames = "key Enter\nwait 200\nkey g\nwait 300\n";
// Level n (1-3) of the level choice a game button opened.
inline std::string level(int n) { return clickat(175 + 129 * (n - 1) + 62, 212) + "wait 300\n"; }

}  // namespace gamesreplay
