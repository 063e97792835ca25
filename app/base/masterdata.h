#pragma once
// The master data: which sound folders, sounds, stamps and dinosaurs exist,
// read once at start-up from the token stream of "master.dta", and the four
// fact word lists that name the dinosaur facts. Tables are numbered from 1;
// entry 0 is not read from the file.

#include <array>
#include <cstddef>

constexpr int SOUNDFOLDERS = 19;
constexpr int SOUNDS = 609;
constexpr int STAMPS = 49;
constexpr int DINOSAURS = 11;
constexpr int BONES = 6;

struct SoundRecord {
  int labelnumber = 0;  // kept, not used
  int folder = 0;       // index into the sound folders
  int number = 0;       // the record's own position in the list
  char filename[30] = {};  // without extension, inside its folder
  char label[30] = {};     // kept, not used
};

struct StampRecord {
  char name[20] = {};
  int width = 0, height = 0;
};

struct Bone {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the bone within the dinosaur's picture
  int placex = 0, placey = 0;          // where it sits in the skeleton outline
  int dx = 0, dy = 0;                  // its offset inside its dig hole
};

// The bone pictures cut by the digging are kept by the digging itself.
struct DinosaurRecord {
  int width = 0, height = 0;
  char name[50] = {};
  char picturename[26] = {};
  std::array<Bone, BONES + 1> bones{};  // 1-6
  int period = 0, diet = 0, habitat = 0, travel = 0;  // 1-3, 0 = none
  char soundname[12] = {};
  int sheetx = 0, sheety = 0;
  int outlinex = 0, outliney = 0;
  int editorx = 0, editory = 0;
};

struct MasterData {
  std::array<std::array<char, 60>, SOUNDFOLDERS + 1> soundfolders{};
  std::array<SoundRecord, SOUNDS + 1> sounds{};
  std::array<StampRecord, STAMPS + 1> stamps{};
  std::array<DinosaurRecord, DINOSAURS + 1> dinosaurs{};
  int foldercount = 0, soundcount = 0, stampcount = 0;
  int dinosaurcount = 0;
};
extern MasterData master;

// The fact word lists, index 0 standing for no value (" ? ").
struct FactWords {
  std::array<std::array<char, 20>, 4> period{}, diet{}, habitat{}, travel{};
};
extern FactWords factwords;

// Reads "master.dta" into the tables. A missing file leaves them empty.
void readmasterdata();
// The reader itself, over the text of the file (tests, fuzzing).
void parsemasterdata(const char* text, std::size_t length);
void fillfactwords();

void resetmasterdata();
