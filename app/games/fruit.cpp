/*
 * Runs the fruit game as one screen state. fruitscreen moves through its phases in order: build,
 * turn, message, play, then question or leave. The timed event handlers (ball, falling fruit,
 * splats, flier, score labels, paddle steps) change the shared `fruit` state, and paintfruit draws
 * it over the backdrop copied at each turn. Handlers live in `hotspotstate.handlers` slots 1 to
 * EVENTHANDLERS, and setting a slot's action to 0 frees it. Each pass, play() reads the state
 * those handlers left, to decide between a win, a lost ball or paddle input.
 */
#include "games/fruit.h"

#include <cstdio>
#include <cstdlib>

#include "base/trouble.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "core/startup.h"
#include "games/gameflow.h"
#include "screen/dumpfields.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "win/win.h"

FruitState fruit;
FruitPictures fruitpictures;

namespace {

// Phase 45 lasts only inside one play() pass, which turns it into phase 15 before returning.
// fruitscreen's switch has no case for it.
constexpr int PHASE_BUILD = 0, PHASE_PLAY = 1, PHASE_LEAVE = 2, PHASE_TURN = 3, PHASE_MESSAGE = 9,
              PHASE_QUESTION = 15, PHASE_DECIDED = 45;

// Fruits are stored row by row, so row 1, column 1 is index 13 + 1 = 14. Any coordinate outside
// the grid gives null rather than an out-of-range element.
Fruit* fruitof(int row, int column) {
  if (row < 0 || row >= FRUITROWS || column < 0 || column >= FRUITCOLUMNS) return nullptr;
  return &fruit.fruits[FRUITCOLUMNS * row + column];
}

// Frees every slot running this action, which can be several at once (for example, many falling
// fruits).
void freehandlers(int action) {
  for (int s = 1; s <= EVENTHANDLERS; ++s)
    if (hotspotstate.handlers[s].action == action) hotspotstate.handlers[s].action = 0;
}

void freeslot(int slot) {
  if (slot >= 1 && slot <= EVENTHANDLERS) hotspotstate.handlers[slot].action = 0;
}

EventHandler* handlerof(int slot) {
  if (slot < 1 || slot > EVENTHANDLERS) return nullptr;
  return &hotspotstate.handlers[slot];
}

// The fruit a falling or splatting handler moves (row param1, column
// param2); a handler whose fruit lies outside the grid is freed.
Fruit* handlerfruit(EventHandler& e) {
  Fruit* f = fruitof(e.param1, e.param2);
  if (!f) e.action = 0;
  return f;
}

int clampto(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// The label starts at the basket's current x and PADDLEY, and scorelabel then raises it 12 pixels
// a firing. The longer interval used for the bad-fruit label makes it rise more slowly.
void addlabel(int label, int interval) {
  addeventhandler({.action = ACTION_FRUITLABEL, .ownerstate = STATE_FRUIT, .phase = PHASE_PLAY, .due = 0,
                   .interval = interval, .x = fruit.paddlex, .y = PADDLEY, .labelvalue = label});
}

}  // namespace

int ballspeedlimit(int level) { return 6 + 2 * clampto(level, 1, 3); }

// A fall handler's interval shrinks with the level: 120 at level 1, 80 at level 3. An index
// outside 0 to 38 is ignored.
void knockdown(int k) {
  if (k < 0 || k >= FRUITS) return;
  addeventhandler({.action = ACTION_FRUITFALL, .ownerstate = STATE_FRUIT, .phase = PHASE_PLAY, .due = 0,
                   .interval = (7 - fruit.level) * 20, .param1 = k / FRUITCOLUMNS, .param2 = k % FRUITCOLUMNS});
  fruit.fruits[k].state = 2;
}

// A falling fruit (frame at least 0) and a splatting one (frame 4) both count as not dealt with,
// so play() cannot declare a win until every fall and splat handler has finished.
bool allfruitdealtwith() {
  for (const Fruit& f : fruit.fruits)
    if (f.state == 1 || f.frame != -1) return false;
  return true;
}

void newfruitturn() {
  // The five handler kinds are freed before the fruit is rebuilt, so a fall or splat from the last
  // turn cannot write into the new grid.
  for (Fruit& f : fruit.fruits) f = Fruit{};
  freehandlers(ACTION_FRUITFALL);
  freehandlers(ACTION_FRUITFLIER);
  freehandlers(ACTION_FRUITLABEL);
  freehandlers(ACTION_FRUITSPLAT);
  freehandlers(ACTION_PADDLESTEP);
  fruit.ballx = 20;
  fruit.bally = 325;
  // The ball starts up and to the left: (-3, -2) at level 1, (-2 level, -level) above.
  fruit.balldx = fruit.level == 1 ? -3 : -2 * fruit.level;
  fruit.balldy = fruit.level == 1 ? -2 : -fruit.level;
  fruit.paddlex = 0;
  fruit.fruitlock = 0;
  for (int row = 0; row < FRUITROWS; ++row)
    for (int column = 0; column < FRUITCOLUMNS; ++column) {
      Fruit& f = *fruitof(row, column);
      // Fruits sit 61 pixels apart across and 50 down, so column 12 is at x 733 and row 2 at y
      // 101.
      f.x = 1 + 61 * column;
      f.y = 1 + 50 * row;
      f.state = 1;
      f.frame = 0;
      f.kind = row;
      // Each fruit separately has a chance of becoming a bad fruit (kind 3), whatever its row.
      if (randomrange(1, 100) > 90) f.kind = 3;
    }
}

// ---- the frame-step actions ----

void ballstep(int slot) {
  // The ball handler sets its own next due time 64 ms ahead on every firing. A slot outside the
  // table (the tests pass 0) only skips this rescheduling.
  if (EventHandler* e = handlerof(slot)) e->due = static_cast<int>(input.clockstamp + BALLTICK);
  fruit.ballframe = fruit.ballframe >= 3 ? 0 : fruit.ballframe + 1;
  fruit.ballx += fruit.balldx;
  fruit.bally += fruit.balldy;
  // At a side wall the ball is clamped back to 1 or 758 as well as reversed, so the next step
  // cannot leave it outside and reverse it again.
  if (fruit.ballx < 1 || fruit.ballx > 758) {
    fruit.balldx = -fruit.balldx;
    playsoundnumber(38, 0);
    fruit.paddlelock = 0;
    fruit.ballx = clampto(fruit.ballx, 1, 758);
  }
  if (fruit.bally < 50) {
    const int limit = ballspeedlimit(fruit.level);
    // Bouncing off the top always points dy down, and faster. For example, dy -2 becomes 4, and dy
    // -30 becomes 32, which is clamped to 8 at level 1.
    fruit.balldy = clampto(2 - fruit.balldy, -limit, limit);
    if (randomrange(1, 10) > 3) fruit.balldx = -fruit.balldx;
    playsoundnumber(38, 0);
    fruit.paddlelock = 0;
    // Each top bounce also knocks down the first still-hanging fruit in index order, so fruit left
    // out of reach still comes down.
    for (int k = 0; k < FRUITS; ++k)
      if (fruit.fruits[k].state == 1) {
        knockdown(k);
        break;
      }
  }
  // Only one fruit is hit per step (break). fruitlock then lets the ball pass through other fruits
  // until the basket clears it.
  if (fruit.fruitlock == 0) {
    for (int k = 0; k < FRUITS; ++k) {
      const Fruit& f = fruit.fruits[k];
      if (f.state != 1 ||
          !rectoverlap(f.x, f.y, f.x + 48, f.y + 60, fruit.ballx, fruit.bally, fruit.ballx + 37, fruit.bally + 48))
        continue;
      fruit.fruitlock = 1;
      fruit.paddlelock = 0;
      // In columns 7 to 12 this extra flip is cancelled by the flip below, so there the ball
      // sometimes keeps its horizontal direction.
      if (k % FRUITCOLUMNS > 6 && randomrange(1, 10) > 3) fruit.balldx = -fruit.balldx;
      playsoundnumber(39, 0);
      knockdown(k);
      states.refreshneeded = 1;
      fruit.balldx = -fruit.balldx;
      fruit.balldy = -fruit.balldy;
      break;
    }
  }
  // paddlelock stops a second bounce on the next steps while the ball is still inside the basket.
  // A wall, the top or a fruit clears it.
  if (fruit.paddlelock == 0 && rectoverlap(fruit.ballx, fruit.bally, fruit.ballx + 37, fruit.bally + 24, fruit.paddlex,
                                           427, fruit.paddlex + 106, 487)) {
    fruit.paddlelock = 1;
    fruit.fruitlock = 0;
    fruit.balldy = -fruit.balldy;
    // With the basket at x 100, ball x 95 goes left and ball x 170 goes right, since 210 > 148.
    // Ball x 108 gives 148, which is not greater, so the ball keeps its direction.
    const int speed = std::abs(fruit.balldx);
    if (fruit.ballx < fruit.paddlex) fruit.balldx = -speed;
    if (fruit.ballx + 40 > fruit.paddlex + 48) fruit.balldx = speed;
    playsoundnumber(55, 0);
  }
  states.refreshneeded = 1;
}

// Each firing drops the fruit 2 × level pixels. The fruit then either lands past y 460 or is
// caught by the basket.
void fruitfall(int slot) {
  EventHandler* e = handlerof(slot);
  if (!e) return;
  Fruit* f = handlerfruit(*e);
  if (!f) return;
  f->y += 2 * fruit.level;
  if (f->y > 460) {
    f->frame = 4;
    // The same slot carries on as the splat handler, keeping the fruit's row and column. state is
    // set to 0 here so that fruitsplat's countdown starts at -1.
    e->action = ACTION_FRUITSPLAT;
    playsoundnumber(58, 0);
    f->state = 0;
    states.refreshneeded = 1;
    return;
  }
  f->frame += 1;
  // Bad fruit cycles through pictures 2 to 4, and other fruit through 0 to 3.
  if (f->kind == 3) {
    if (f->frame > 4 || f->frame < 2) f->frame = 2;
  } else if (f->frame > 3) {
    f->frame = 0;
  }
  if (rectoverlap(f->x, f->y, f->x + 37, f->y + 48, fruit.paddlex, PADDLEY, fruit.paddlex + 106, PADDLEY + 60)) {
    if (f->kind == 3) {
      addlabel(0, 108);
      fruit.score -= 50;
      playsoundnumber(43, 0);
    } else {
      // Row 0 scores 40 with label 3, row 1 scores 30 with label 2, and row 2 scores 20 with label
      // 1. A bad fruit costs 50, so the score can go below zero.
      fruit.score += 10 * (4 - f->kind);
      addlabel(3 - f->kind, 54);
    }
    gameflow.gamepoints = fruit.score;
    playsoundnumber(42, 0);
    f->state = 0;
    f->frame = -1;
  }
  // A caught fruit ends its fall handler. A fruit still falling keeps state 2.
  if (f->state == 0) e->action = 0;
  states.refreshneeded = 1;
}

void fruitsplat(int slot) {
  EventHandler* e = handlerof(slot);
  if (!e) return;
  Fruit* f = handlerfruit(*e);
  if (!f) return;
  // state goes through -1, -2, -3 and -4, and paintfruit shows a splat picture for the first
  // three. On the fifth firing it goes below -4 and the fruit is finished.
  f->state -= 1;
  if (f->state < -4) {
    f->state = 0;
    f->frame = -1;
    e->action = 0;
  }
  states.refreshneeded = 1;
}

void flier(int slot) {
  EventHandler* e = handlerof(slot);
  if (!e) return;
  e->x -= 12;
  // Freeing only clears the action, so the movement, picture and knock-down below still run on
  // this last firing.
  if (e->x < 5) e->action = 0;  // the rest of this firing still runs
  e->count = e->count >= 5 ? 0 : e->count + 1;
  // Only one value out of 1 to 100 triggers a knock-down. Every hanging fruit that overlaps the
  // flier's narrow strip then falls.
  if (randomrange(1, 100) == 98)
    for (int k = 0; k < FRUITS; ++k) {
      const Fruit& f = fruit.fruits[k];
      if (f.state == 1 && rectoverlap(f.x, f.y, f.x + 48, f.y + 60, e->x + 5, e->y - 25, e->x + 10, e->y + 25)) {
        knockdown(k);
        playsoundnumber(57, 0);
      }
    }
  states.refreshneeded = 1;
}

void scorelabel(int slot) {
  EventHandler* e = handlerof(slot);
  if (!e) return;
  e->y -= 12;
  if (e->y < 50) e->action = 0;
  states.refreshneeded = 1;
}

void paddlestep(int slot) {
  EventHandler* e = handlerof(slot);
  if (!e) return;
  // A paddle-step handler fires once and frees itself, so each pass's input queues at most one
  // step.
  fruit.paddledirection = e->x > 0 ? 1 : 0;
  fruit.paddlex = clampto(fruit.paddlex + e->x, 0, PADDLEMAX);
  fruit.paddleframe = fruit.paddleframe >= 2 ? 0 : fruit.paddleframe + 1;
  states.refreshneeded = 1;
  e->action = 0;
}

// ---- the screen ----

namespace {

struct Arrow {
  int hotspot, left, top;
  const char* key;
  int picture, step;
};
// Hotspot 5 is the left arrow and hotspot 6 the right one. Each has a key, a picture and a signed
// pixel step that paddlestep adds to the basket's x.
constexpr Arrow kArrows[] = {{5, 300, 530, "{", 39, -PADDLESTEP}, {6, 365, 530, "}", 45, PADDLESTEP}};

const Arrow* arrowof(int hotspot) {
  for (const Arrow& a : kArrows)
    if (a.hotspot == hotspot) return &a;
  return nullptr;
}

template <std::size_t N>
void cutall(std::array<kit::Pixel, N>& into, int x, int y, int w, int h) {
  static_assert(N >= 1);
  kit::moveto(x, y);
  kit::getimage(into.data(), w, h);
}

// Expects page 3 to hold the sprite sheet "clear". Pictures sit in cells 51 pixels apart, and
// fruit picture 5 × kind + frame comes from column kind and row frame.
void cutimages() {
  setactivepage(3);
  FruitPictures& p = fruitpictures;
  for (int i = 0; i < 6; ++i) {
    cutall(p.paddle[i], 47, 50 + 51 * i, 98, 50);
    cutall(p.flier[i], 148, 50 + 51 * i, 98, 50);
  }
  for (int i = 0; i < 5; ++i) cutall(p.ball[i], 662, 375 + 51 * i, 50, 50);
  for (int kind = 0; kind < 4; ++kind)
    for (int frame = 0; frame < 5; ++frame)
      cutall(p.fruit[5 * kind + frame], 356 + 51 * kind, 375 + 51 * frame, 50, 50);
  for (int i = 0; i < 4; ++i) cutall(p.label[i], 683, 25 + 26 * i, 59, 24);
  static constexpr int kSplat[5][2] = {{255, 106}, {255, 213}, {255, 320}, {362, 106}, {362, 213}};
  static constexpr int kLost[5][2] = {{469, 106}, {469, 213}, {469, 320}, {576, 106}, {576, 213}};
  for (int i = 0; i < 5; ++i) {
    cutall(p.splat[i], kSplat[i][0], kSplat[i][1], 105, 105);
    cutall(p.lostball[i], kLost[i][0], kLost[i][1], 105, 105);
  }
}

// Ends at phase 3, so the same fruitscreen call goes straight on into the first turn.
void build() {
  StateRecord& r = staterecord(STATE_FRUIT);
  pointer.pointerhidden = 0;
  logtroublef("graphicsacc=%d", startup.graphicsacc);
  win::movepointer(200, 200);
  fruit.result = 0;
  fruit.heldarrow = 0;
  input.currenthotspot = 0;
  input.leftheld = 0;
  clearhotspots();
  // The ball handler's slot is kept so that leave() can free it.
  fruit.ballslot = addeventhandler({.action = ACTION_FRUITBALL, .ownerstate = STATE_FRUIT, .phase = PHASE_PLAY,
                                    .due = 0, .interval = 121, .unique = 1});
  standardhotspots();
  for (const Arrow& a : kArrows)
    makehotspot({.number = a.hotspot, .left = a.left, .top = a.top, .key1 = a.key, .key2 = a.key, .kind = 4,
                 .pointershape = 1, .imageset = 1, .imageindex = a.picture, .leftstate = STATE_FRUIT,
                 .rightstate = STATE_FRUIT, .extra = 1, .active = 1});
  fruit.level = clampto(gameflow.level, 1, 3);
  fruit.score = gameflow.gamepoints = 0;
  // Level 1 starts with 4 lives, level 2 with 3 and level 3 with 2.
  fruit.lives = gameflow.gamelives = 5 - fruit.level;
  fruit.paddleframe = 0;
  fruit.paddledirection = 0;
  fruit.fruitlock = 0;
  fruit.ballframe = 0;
  r.phase = PHASE_TURN;
  hotspotstate.hotspotcount = 6;
  loadpicture("clear", 3, 0, 0, BMPMODE);
  setactivepage(3);
  cutimages();
}

void turn() {
  StateRecord& r = staterecord(STATE_FRUIT);
  for (Fruit& f : fruit.fruits) f = Fruit{};
  loadpicture("clear", 3, 0, 0, BMPMODE);
  loadpicture("breakout", 1, 0, 0, JPEGMODE);
  setactivepage(1);
  // The backdrop is copied once per turn into imagebuffers[1], which paintfruit lays down at the
  // start of every refresh.
  kit::getrect(imagebuffers[1].pixels, 0, 799, 0, 599);
  loadpicture("breakout", 2, 0, 0, JPEGMODE);
  newfruitturn();
  refreshscreen();
  speakintroduction(STATE_FRUIT, "gamemenu3");
  input.paintheld = 0;
  input.leftheld = 0;
  input.clickkind = 0;
  input.clickedhotspot = 0;
  hotspotstate.hotspotcount = 0;
  fruit.result = 0;
  // -1 matches no hotspot, so an arrow still held from the last turn cannot keep moving the
  // basket.
  fruit.heldarrow = -1;
  fruit.messagepending = 1;
  r.phase = PHASE_MESSAGE;
}

// "Click to Continue": the turn's play starts when the child closes it.
void askcontinue() {
  std::snprintf(screentexts.questiontext, sizeof screentexts.questiontext, "%s", "Click to Continue");
  fruit.messagepending = 0;
  // The phase is set before the message is pushed, so closing the message returns straight to
  // play.
  staterecord(STATE_FRUIT).phase = PHASE_PLAY;
  incrementprogramstate(STATE_MESSAGE);
}

void question() {
  askplayagain(staterecord(STATE_FRUIT).phase, fruit.result == 1 ? RESULT_WON : RESULT_LOST, true);
}

void leave() {
  win::confinepointer(0, 799, 0, 599);
  // The ball handler belongs only to this screen, so it is freed before the state is left.
  freeslot(fruit.ballslot);
  fruit.ballslot = 0;
  leavegame(STATE_FRUIT, staterecord(STATE_FRUIT).phase);
}

void play() {
  StateRecord& r = staterecord(STATE_FRUIT);
  // A focus change can set the turn's phase 9 to 1 before the message was
  // shown: it is shown all the same, so the ball never starts unannounced.
  if (fruit.messagepending) {
    askcontinue();
    return;
  }
  // Won and recorded in an earlier pass, its question phase undone by a
  // focus change: the question, and no second recording.
  if (fruit.result == 1) {
    r.phase = PHASE_QUESTION;
    question();
    return;
  }
  // A ball lost in an earlier pass, its new turn undone the same way: the
  // new turn, and no second life lost.
  if (fruit.result == 2) {
    r.phase = PHASE_TURN;
    return;
  }
  // Hotspots are turned off while the message is shown and turned back on here.
  hotspotstate.hotspotcount = 6;
  // A flier needs three separate draws to all come out 96, which makes it rare. With unique set it
  // is added at most once, and its sound plays only if a slot was given.
  if (randomrange(1, 100) == 96 && randomrange(1, 100) == 96 && randomrange(1, 100) == 96) {
    if (addeventhandler({.action = ACTION_FRUITFLIER, .ownerstate = STATE_FRUIT, .phase = PHASE_PLAY, .due = 0,
                         .interval = 36, .x = 795, .y = randomrange(10, 125) + 65, .unique = 1}) != 0)
      playsoundnumber(59, 0);
  }
  fruit.result = allfruitdealtwith() ? 1 : 0;
  r.phase = fruit.result == 1 ? PHASE_DECIDED : PHASE_PLAY;
  bool lost = false;
  // A win is checked first, so a ball that falls in the same pass as the last fruit is dealt with
  // does not cost a life.
  if (fruit.result == 0 && fruit.bally > 440) {
    fruit.result = 2;
    playsoundnumber(58, 0);
    // Shows lostball pictures for steps 0 to -4, with a refresh and a wait between each.
    // paintfruit draws only 0 to -3.
    for (int v = 0; v >= -4; --v) {
      fruit.balllost = v;
      refreshscreen();
      waitloop(15);
    }
    fruit.balllost = 0;
    waitforchannel(playsoundnumber(3, 0), 1);
    fruit.lives -= 1;
    gameflow.gamelives = fruit.lives;
    // Lives may reach 0 and still play on. For example, at level 3 the third lost ball takes lives
    // from 0 to -1 and loses the game.
    if (fruit.lives >= 0) {
      r.phase = PHASE_TURN;
      return;
    }
    lost = true;
  }
  if (r.phase == PHASE_DECIDED || lost) {
    r.phase = PHASE_QUESTION;
    if (fruit.result == 1) {
      // The question is not asked here. The phase stays at 15, so it is asked on a later pass.
      finishgame(GAME_FRUIT, fruit.score, RESULT_WON);  // and the celebration
      return;
    }
    finishgame(GAME_FRUIT, 0, RESULT_LOST);
    question();
    return;
  }
  // The arrow buttons: held down with the mouse they go on moving the basket.
  if (hotspotstate.bykey == 0 && arrowof(input.currenthotspot) && input.currenthotspot == fruit.heldarrow &&
      input.leftheld) {
    input.clickedhotspot = fruit.heldarrow;
    input.clickkind = 1;
  } else {
    fruit.heldarrow = 0;
    if (input.clickkind == 0) return;
  }
  if (input.clickkind == 0) return;
  if (const Arrow* a = arrowof(input.clickedhotspot)) {
    // Any step still queued is replaced, so holding an arrow moves the basket one step a pass.
    freehandlers(ACTION_PADDLESTEP);
    addeventhandler({.action = ACTION_PADDLESTEP, .ownerstate = STATE_FRUIT, .phase = PHASE_PLAY, .due = 0,
                     .interval = 36, .x = a->step, .unique = 1});
    fruit.heldarrow = a->hotspot;
  }
}

}  // namespace

void fruitscreen() {
  gametexts("help8", "Fruit for All");
  StateRecord& r = staterecord(STATE_FRUIT);
  if (r.phase == PHASE_BUILD) build();  // and on with the first turn
  switch (r.phase) {
    case PHASE_TURN: turn(); break;
    case PHASE_MESSAGE: askcontinue(); break;
    case PHASE_PLAY: play(); break;
    case PHASE_QUESTION: question(); break;
    case PHASE_LEAVE: leave(); break;
    // Phase 45 and any other value not listed do nothing.
    default: break;
  }
}

void paintfruit() {
  setactivepage(0);
  // The backdrop is laid down before anything else, which wipes out the previous frame.
  kit::putrect(imagebuffers[1].pixels, 0, 799, 0, 599);
  const FruitPictures& p = fruitpictures;
  for (int column = 0; column < FRUITCOLUMNS; ++column)
    for (int row = 0; row < FRUITROWS; ++row) {
      const Fruit& f = *fruitof(row, column);
      if (f.state == 1 || f.state == 2) {
        const int image = 5 * f.kind + f.frame;
        // Skips any picture index outside the 20 fruit pictures.
        if (image < 0 || image >= 20) continue;
        kit::moveto(f.x, f.y + 50);
        kit::putimagetrans(p.fruit[image].data(), 50, 50);
      } else if (f.state <= -1 && f.state >= -3) {
        kit::moveto(f.x, f.y + 106);
        // Splat state -1 shows picture 2 and -3 shows picture 4.
        kit::putimagetrans(p.splat[1 - f.state].data(), 105, 105);
      }
    }
  kit::moveto(fruit.paddlex, 487);
  kit::putimagetrans(p.paddle[clampto(3 * fruit.paddledirection + fruit.paddleframe, 0, 5)].data(), 98, 50);
  kit::moveto(fruit.ballx, fruit.bally + 48);
  if (fruit.balllost == 0)
    kit::putimagetrans(p.ball[fruit.ballframe & 3].data(), 50, 50);
  else if (fruit.balllost >= -3)
    kit::putimagetrans(p.lostball[1 - fruit.balllost].data(), 105, 105);
  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    const EventHandler& e = hotspotstate.handlers[s];
    if (e.action == ACTION_FRUITFLIER) {
      kit::moveto(e.x, e.y);
      kit::putimagetransclip(p.flier[clampto(e.count, 0, 5)].data(), 98, 50);
    } else if (e.action == ACTION_FRUITLABEL) {
      kit::moveto(e.x, e.y);
      kit::putimagetransclip(p.label[clampto(e.labelvalue, 0, 3)].data(), 59, 24);
    }
  }
  char status[48];
  std::snprintf(status, sizeof status, "Lives %d / Score %d", fruit.lives, fruit.score);
  drawtext(0, 0, status, 5, 585, 3, pictures.colours.black, pictures.colours.red);
}

void resetfruit() { fruit = FruitState{}; }

namespace {

void dumpfruit(std::string& out) {
  dumpnumber(out, "level", fruit.level);
  dumpnumber(out, "lives", fruit.lives);
  dumpnumber(out, "score", fruit.score);
  dumpnumber(out, "result", fruit.result);
  const int ball[6] = {fruit.ballx, fruit.bally, fruit.balldx, fruit.balldy, fruit.ballframe, fruit.balllost};
  dumpnumbers(out, "ball", ball, 6);
  dumpnumber(out, "paddlex", fruit.paddlex);
  dumpnumber(out, "heldarrow", fruit.heldarrow);
  dumpnumber(out, "fruitlock", fruit.fruitlock);
  dumpnumber(out, "paddlelock", fruit.paddlelock);
  int states[FRUITS], kinds[FRUITS], ys[FRUITS];
  for (int k = 0; k < FRUITS; ++k) {
    states[k] = fruit.fruits[k].state;
    kinds[k] = fruit.fruits[k].kind;
    ys[k] = fruit.fruits[k].y;
  }
  dumpnumbers(out, "fruitstate", states, FRUITS);
  dumpnumbers(out, "fruitkind", kinds, FRUITS);
  dumpnumbers(out, "fruity", ys, FRUITS);
  int dealt = 0;
  // Uses the same rule as allfruitdealtwith, so this count reaches 39 exactly when a win is
  // possible.
  for (const Fruit& f : fruit.fruits) dealt += (f.state != 1 && f.frame == -1) ? 1 : 0;
  dumpnumber(out, "dealtwith", dealt);
}

// Registration runs during static initialisation and links each action number to its step
// function. Because of &&, the dump section is added only when registerscreen returns true.
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_FRUIT, .routine = fruitscreen, .paint = paintfruit,
                    .actions = {{ACTION_FRUITBALL, ballstep},
                                {ACTION_FRUITFALL, fruitfall},
                                {ACTION_FRUITSPLAT, fruitsplat},
                                {ACTION_FRUITFLIER, flier},
                                {ACTION_FRUITLABEL, scorelabel},
                                {ACTION_PADDLESTEP, paddlestep}}}) &&
    registerdumpsection("fruit", dumpfruit);

}  // namespace
