/*
 * Holds the game level that setgamelevel stores and gamelevel returns, starting at 1.
 */
#include "games/gamehooks.h"

namespace {
int level = 1;
int points = 0;
}

int gamelevel() { return level; }
void setgamelevel(int l) { level = l; }
void setgamepoints(int p) { points = p; }
void recordgame(int, int, int, int) {}
