#include "core/popups.h"

#include <cstdio>

#include "base/copytext.h"
#include "core/panels.h"
#include "core/screentexts.h"
#include "core/startup.h"
#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pagesaves.h"
#include "screen/pictures.h"
#include "screen/refresh.h"
#include "screen/registry.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "win/win.h"

PopupState popups;

namespace {

int& phaseof(int state) { return staterecord(state).phase; }

// The panel of the question and the message: page 4 gets the "mouse" sheet,
// and the panel is copied from it onto page 0.
void drawpanel() {
  loadpicture("mouse", 4, 0, 0, BMPMODE);
  copyblock(0, 4, 431, 297, 587, 150, 380, 4, 0, 1);
}

// A click of either kind on one of the hotspots 1 to last; 0 when none.
int clickedentry(int last) {
  if (input.clickkind == 0) return 0;
  int n = input.clickedhotspot;
  return n >= 1 && n <= last ? n : 0;
}

}  // namespace

void savepagefile(int page, const char* name) {
  setactivepage(page);
  savepagepicture(name);
}

void showpagefile(int page, const char* name) {
  setactivepage(page);
  kit::moveto(0, 0);
  showpagepicture(name);
}

void freeeventhandler(int slot) {
  if (slot >= 1 && slot <= EVENTHANDLERS) hotspotstate.handlers[slot].action = 0;
}

void setlistentry(int n, const char* caption, const char* hovertext, int smallbutton) {
  if (n < 1 || n > LISTENTRIES) return;
  ListEntry& e = popups.list[n];
  copytext(e.caption, caption);
  copytext(e.hovertext, hovertext);
  e.smallbutton = smallbutton;
}

void setchoiceentry(int n, const char* hovertext, int picture) {
  if (n < 1 || n > CHOICEENTRIES) return;
  copytext(popups.choices[n].hovertext, hovertext);
  popups.choices[n].picture = picture;
}

// 956: the first pass opens the two-answer panel above itself; the pass
// after the panel has popped acts on the answer.
void questionpopup() {
  int& phase = phaseof(956);
  if (phase == 0) {
    win::confinepointer(0, 799, 0, 599);
    copytext(popups.choicetitle, screentexts.questiontext);
    phase = 1;
    incrementprogramstate(845);
    if (screentexts.answercodes[1] == ANSWER_QUIT) speak("wishtoexit", 0, 0);
    popups.handlerslot = addeventhandler(32, 845, 1, 0, 18, 0, 0, 410, 350, 0, 0, 0, 0, 0, 0, 1, 0);
    return;
  }
  decrementprogramstate();
  phase = 0;
  freeeventhandler(popups.handlerslot);
  popups.handlerslot = 0;
  int answer = popups.chosenentry;
  int code = answer == 1 || answer == 2 ? screentexts.answercodes[answer] : 0;
  if (code == ANSWER_LEAVE) {
    phaseof(topstate()) = 2;
  } else if (code == ANSWER_QUIT) {
    shutdown();
    win::postquitmessage(0);
  }
}

// 845: "Y" (a left click, or key 1) on hotspot 1 answers 1, Escape or a
// left click on hotspot 2 answers 2. Enter is key 2 of hotspot 1: a second
// hot key, which does not count here.
void twoanswerpanel() {
  int& phase = phaseof(845);
  if (phase == 0) {
    savehotspots();
    savescratch(1);
    makehotspot(1, 275, 253, 0, 0, "Y", "~", 4, 1, 0, 1, 40, 845, 845, 1, "", "", "", 0, 0, 1, 1, 42);
    makehotspot(2, 350, 253, 0, 0, "`", "`", 4, 1, 0, 1, 34, 845, 845, 1, "", "", "", 0, 0, 1, 1, 43);
    hotspotstate.hotspotcount = 2;
    phase = 1;
    savepagefile(4, "working21.sav");
    drawpanel();
    input.clickkind = 0;
    input.clickedhotspot = 0;
    refreshscreen();
    return;
  }
  if (input.clickkind != 1) return;
  int n = input.clickedhotspot;
  if (n != 1 && n != 2) return;
  showpagefile(4, "working21.sav");
  restorehotspots();
  restorescratch(1);
  phase = 0;
  popups.chosenentry = n;
  decrementprogramstate();
}

// 847: the message with its one OK answer (Enter, "Y" or a click).
void messagepopup() {
  int& phase = phaseof(847);
  if (phase == 0) {
    savescratch(1);
    savehotspots();
    makehotspot(1, 275, 253, 0, 0, "~", "Y", 4, 1, 0, 1, 40, 847, 847, 1, "OK", "", "", 0, 0, 1, 1, 42);
    hotspotstate.hotspotcount = 1;
    drawpanel();
    phase = 1;
    states.refreshneeded = 1;
    popups.handlerslot = addeventhandler(32, 847, 1, 0, 18, 0, 0, 410, 350, 0, 0, 0, 0, 0, 0, 1, 0);
    input.clickkind = 0;
    input.clickedhotspot = 0;
    return;
  }
  if (clickedentry(1) != 1) return;
  phase = 0;
  decrementprogramstate();
  restorehotspots();
  restorescratch(1);
  freeeventhandler(popups.handlerslot);
  popups.handlerslot = 0;
  refreshscreen();
  copytext(screentexts.questiontext, popups.savedquestion);
}

// 959: up to nine large pictures in rows of three.
void choicepopup() {
  int& phase = phaseof(959);
  if (phase == 0) {
    savescratch(0);
    savehotspots();
    phase = 1;
    int count = popups.choicecount < 1 ? 1 : popups.choicecount > CHOICEENTRIES ? CHOICEENTRIES : popups.choicecount;
    hotspotstate.hotspotcount = count;
    for (int i = 1; i <= count; ++i) {
      const ChoiceEntry& e = popups.choices[i];
      makehotspot(i, 175 + 129 * ((i - 1) % 3), 150 + 134 * ((i - 1) / 3), 0, 0, "", "", 4, 1, 0, 0, e.picture, 959,
                  959, 1, e.hovertext, "", "", 0, 0, 1, 1, 4);
    }
    refreshscreen();
    return;
  }
  int n = clickedentry(hotspotstate.hotspotcount);
  if (n == 0) return;
  popups.chosenentry = n;
  restorescratch(1);
  restorehotspots();
  decrementprogramstate();
  phase = 0;
}

// 961: entries in columns of four from (175, 155), 200 pixels apart; the
// last one may stand apart at (275, 326). Any click closes the list.
void listpopup() {
  int& phase = phaseof(961);
  if (phase == 0) {
    savehotspots();
    savescratch(1);
    int count = popups.listcount < 0 ? 0 : popups.listcount > LISTENTRIES ? LISTENTRIES : popups.listcount;
    int x = 175, y = 155;
    for (int i = 1; i <= count; ++i) {
      if (i == count && i > 1 && popups.listlastapart == 1) {
        x = 275;
        y = 326;
      }
      const ListEntry& e = popups.list[i];
      makehotspot(i, x, y, 0, 0, "{", "{", 4, 1, 0, 1, e.smallbutton, 961, 961, 1, e.hovertext, e.caption, "", 0, 0,
                  1, 2, 4);
      y += 41;
      if (i == 4 || i == 8) {
        x += 200;
        y = 155;
      }
    }
    hotspotstate.hotspotcount = count;
    loadpicture("mouse2", 4, 0, 0, BMPMODE);
    input.clickedhotspot = input.clickkind = input.currenthotspot = 0;
    phase = 1;
    refreshscreen();
    return;
  }
  if (input.clickkind == 0) return;
  popups.listchoice = input.clickedhotspot;
  decrementprogramstate();
  restorehotspots();
  restorescratch(1);
  states.refreshneeded = 1;
  phase = 0;
}

void resetpopups() { popups = PopupState{}; }

namespace {
[[maybe_unused]] const bool registered =
    registerscreen({.state = STATE_QUESTION, .routine = questionpopup}) &&
    registerscreen({.state = STATE_TWOANSWER, .routine = twoanswerpanel, .paint = questionpanel}) &&
    registerscreen({.state = STATE_MESSAGE, .routine = messagepopup, .paint = questionpanel}) &&
    registerscreen({.state = STATE_LEVELCHOICE, .routine = choicepopup}) &&
    registerscreen({.state = STATE_LIST, .routine = listpopup, .paint = messagepanel});
}  // namespace
