#pragma once
// The main menu (state 100), the hub at the bottom of the state stack: three
// large picture buttons lead to the drawing studio (200), the games (300)
// and the exploration area (400); the standard Help, Quit and Change Music
// buttons sit in the bottom right corner.
//
// Every menu screen follows one pattern: on every pass it names its help
// picture; phase 0 sets the quit question, makes the standard hotspots and
// its items from hotspot 5 on, loads its pictures, shows itself and speaks
// its introduction once a run; phase 2 (left through the quit question)
// goes back to the main menu; while running, a click on an item opens it.

void mainmenu();
