#pragma once
// The core screens' branches of the full refresh: the panels drawn over
// page 0 for the player selection, the system screens and the pop-ups.

void playerpanel();      // 101
void systemmenupanel();  // 700: scores, help or credits
void lookuppanel();      // 702: the chosen dinosaur's card
void settingspanel();    // 704
void questionpanel();    // 845, 847
void messagepanel();     // 961
