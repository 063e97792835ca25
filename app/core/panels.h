#pragma once
// The core screens' branches of the full refresh: the panels drawn over
// page 0 for the player selection, the system screens and the pop-ups.

void playerpanel();      // STATE_PLAYERSELECTION
void systemmenupanel();  // STATE_SYSTEMMENU: scores, help or credits
void lookuppanel();      // STATE_LOOKUP: the chosen dinosaur's card
void settingspanel();    // STATE_OPTIONS
void questionpanel();    // STATE_TWOANSWER, STATE_MESSAGE
void messagepanel();     // STATE_LIST
