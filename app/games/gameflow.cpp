#include "games/gameflow.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/copytext.h"
#include "base/players.h"
#include "base/trouble.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "games/celebration.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/registry.h"
#include "screen/speechwait.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/win.h"

GameFlow gameflow;

void recordgameresult(int game, int points, int wins, int losses) {
  if (game < 1 || game >= GAMES) game = 1;
  PlayerRecord& r = players.current;
  r.played[game] += 1;
  long long sum = static_cast<long long>(r.points[game]) + points;
  r.points[game] = static_cast<std::int32_t>(sum > MAXGAMEPOINTS ? MAXGAMEPOINTS : sum < 0 ? 0 : sum);
  r.losses[game] += losses;
  r.wins[game] += wins;
  // Kept in the player's slot and written now: a finished game is never lost
  // to a crash or a power cut before shut-down.
  if (players.currentplayer < 1) return;  // no player chosen (tests that start on a game)
  storecurrentplayer();
  if (writeplayers()) {
    gameflow.savefailed = 0;
  } else if (!gameflow.savefailed) {
    gameflow.savefailed = 1;
    logtrouble("Could not write PLAYERS.DTA after a game; tried again after the next one and at shut-down");
  }
}

void gametexts(const char* help, const char* title) {
  copytext(screentexts.currenthelp, help);
  copytext(screentexts.screentitle, title);
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "Exit %s ?", title ? title : "");
  screentexts.answercodes[1] = ANSWER_LEAVE;
  screentexts.answercodes[2] = ANSWER_STAY;
}

bool speakintroduction(int state, const char* phrase) {
  StateRecord& r = staterecord(state);
  if (r.introspoken) return false;
  r.introspoken = 1;
  speak(phrase, 0, 0);
  incrementprogramstate(SPEECHWAITSTATE);
  return true;
}

void chooselevel() {
  copytext(popups.choicetitle, " Play Level ");
  popups.choicecount = 3;
  setchoiceentry(1, " Easy ", 16);
  setchoiceentry(2, " Medium ", 17);
  setchoiceentry(3, " Hard ", 18);
  incrementprogramstate(STATE_LEVELCHOICE);
}

int chosenlevel() {
  int n = popups.chosenentry;
  return n >= 1 && n <= 3 ? n : 1;
}

void finishgame(int game, int points, int result) {
  recordgameresult(game, points, result == RESULT_WON ? 1 : 0, result == RESULT_LOST ? 1 : 0);
  if (result == RESULT_WON) incrementprogramstate(STATE_CELEBRATION);
}

void askplayagain(int& phase, int result, bool waitforspeech) {
  phase = 0;
  const char* question = result == RESULT_WON ? "You Win! Play Again?"
                         : result == RESULT_TIE ? "Tie! Play Again?"
                                                : "Sorry! Play Again?";
  copytext(screentexts.questiontext, question);
  if (result == RESULT_LOST) {
    speak("gamephrase2", 0, 0);
    // The phrase is said before the question comes up; input waits.
    if (waitforspeech) {
      const std::uint32_t start = win::ticks();
      while (ischannelplaying(8) && win::ticks() - start < 30000) win::sleep(1);
    }
  }
  screentexts.answercodes[1] = ANSWER_STAY;  // "Yes": play again
  screentexts.answercodes[2] = ANSWER_LEAVE;
  // The question's "Yes" is answer 1 and its "No" answer 2: Yes keeps the
  // screen (phase 0 builds a fresh game), No sets its phase to 2.
  incrementprogramstate(STATE_QUESTION);
}

void leavegame(int state, int& phase) {
  phase = 0;
  cleareventhandlers(state);
  clearprogramstates();
}

void resetgameflow() { gameflow = GameFlow{}; }

namespace {
// The replay dump: the level and the game under way, and the celebration.
void writegames(std::string& out) {
  dumpnumber(out, "level", gameflow.level);
  dumptext(out, "question", screentexts.questiontext);
  dumpnumber(out, "gamepoints", gameflow.gamepoints);
  dumpnumber(out, "gamelives", gameflow.gamelives);
  dumpnumber(out, "menubutton", gameflow.menubutton);
  dumpnumber(out, "celebrationrounds", celebration.rounds);
  dumpnumber(out, "celebrationendedbyinput", celebration.endedbyinput);
}
[[maybe_unused]] const bool dumped = registerdumpsection("games", writegames);
}  // namespace
