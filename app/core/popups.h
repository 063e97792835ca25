#pragma once
// The pop-ups that sit on top of an asking screen: the question (956) with
// its two-answer panel (845), the message with one OK answer (847), the
// choice among large pictures (959) and the list of named entries (961).
// The asking screen fills the fields below, pushes the pop-up and reads the
// answer on its next pass. The heading, the question and the answer codes
// are the screen texts (core/screentexts.h).

#include <array>

constexpr int CHOICEENTRIES = 9;  // a choice shows at most three rows of three
constexpr int LISTENTRIES = 12;   // a list shows at most three columns of four

// Answer codes of the question: what answer 1 or 2 does.
constexpr int ANSWER_LEAVE = 1;  // the asking screen's phase becomes 2
constexpr int ANSWER_STAY = 2;
constexpr int ANSWER_QUIT = 3;   // shut-down, then the program ends

struct ChoiceEntry {
  char hovertext[30] = {};
  int picture = 0;  // large picture number
};

struct ListEntry {
  char caption[25] = {};    // up to 24 characters
  char hovertext[15] = {};  // up to 14 characters
  int smallbutton = 0;
};

struct PopupState {
  char savedquestion[120] = {};  // the asker's question, put back when the message closes
  char choicetitle[120] = {};
  int choicecount = 0;  // 1-9
  std::array<ChoiceEntry, CHOICEENTRIES + 1> choices{};  // 1-choicecount
  int chosenentry = 0;  // answer of 845 and 959, 1-based
  int listcount = 0;
  std::array<ListEntry, LISTENTRIES + 1> list{};  // 1-listcount
  int listlastapart = 0;  // 1: the last entry stands apart below the columns
  int listchoice = 0;     // entry clicked in 961; 0 a click outside every entry
  int handlerslot = 0;    // the guide's handler while the question or message is up
};
extern PopupState popups;

void questionpopup();  // STATE_QUESTION
void twoanswerpanel(); // STATE_TWOANSWER
void messagepopup();   // STATE_MESSAGE
void choicepopup();    // STATE_LEVELCHOICE
void listpopup();      // STATE_LIST

// Fills list entry n (1-LISTENTRIES); texts longer than their field are cut.
void setlistentry(int n, const char* caption, const char* hovertext, int smallbutton);
// Fills choice entry n (1-CHOICEENTRIES).
void setchoiceentry(int n, const char* hovertext, int picture);

// Saves and shows back a whole page as a PCX working file (the pop-ups and
// the system screens park the pages they draw over in these).
void savepagefile(int page, const char* name);
void showpagefile(int page, const char* name);
// Frees an event handler slot a screen stored; 0 and numbers outside the
// table do nothing.
void freeeventhandler(int slot);

void resetpopups();
