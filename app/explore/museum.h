#pragma once
// The museum, "Dino ID" (state 403): one dinosaur from the master data in a
// display case. The child names it from the list of name tags, then picks
// its period, diet, habitat and way of travel, each from a list of three,
// while the host beside the case moves (action 40). All five right: the
// dinosaur's name is spoken and the child may play again with a new one.
// Nothing is recorded in the player record.

#include <array>

// Answer and category indexes: 1 Name, 2 Period, 3 Diet, 4 Habitat, 5 Travel.
constexpr int MUSEUMANSWERS = 5;
// The museum names dinosaurs 1 to 8: one name tag each in "musmtag".
constexpr int MUSEUMNAMES = 8;

struct MuseumState {
  int dinosaur = 0;                              // the dinosaur shown, 1-8, never 4
  std::array<int, MUSEUMANSWERS + 1> correct{};  // 1-5: the dinosaur's number and its facts
  std::array<int, MUSEUMANSWERS + 1> answer{};   // 1-5: the child's choice, 0 none
  int category = 0;    // the list on offer: 0 none, 1-5 as above
  int hostframe = 1;   // the host's body frame, 1-9
  int hostdetail = 0;  // the host's detail frame, 0-3
  int loopedchannel = 0;  // the channel of the looped hall sound (71)
  int winflag = 0;     // 1 in the pass in which all five answers are right
};
extern MuseumState museum;

void museumscreen();  // the routine of state 403
void paintmuseum();   // its branch of the full refresh
// Fills the list hotspots (10-18) for the current category.
void fillchoices();
// Draws the host at its frame and detail onto page 0.
void drawhost();
// Action 40: the host's next frame and detail.
void movehost(int slot);

// A dinosaur the museum can show and name: 1 to 8 and within the master
// data, not dinosaur 4, with every fact 1 to 3 (an answer in the lists).
bool museumcanshow(int n);

void resetmuseum();
