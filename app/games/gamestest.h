#pragma once
// Fixture of the games' tests: nine fresh pages in a scratch directory, the
// scripted window (so waits pass on its virtual clock) and everything the
// games touch reset: input, keys, hotspots, pop-ups and their texts, the
// players, sound, the guide, the game flow, the celebration and each game.

#include "base/players.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "games/celebration.h"
#include "games/concentration.h"
#include "games/fruit.h"
#include "games/gameflow.h"
#include "games/maze.h"
#include "games/smalllevel.h"
#include "games/tictactoe.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/screentest.h"
#include "screen/sprites.h"
#include "sound/sound.h"
#include "win/scripted.h"

namespace gamestest {

class OnGames : public screentest::OnPages {
 protected:
  void SetUp() override {
    OnPages::SetUp();
    win::usescript();
    resethotspots();
    resetinput();
    resetkeyboard();
    resetpopups();
    resetscreentexts();
    resetplayers();
    resetsound();
    resetsprites();
    resetgameflow();
    resetcelebration();
    resettictactoe();
    resetconcentration();
    resetmaze();
    resetfruit();
  }
};

}  // namespace gamestest
