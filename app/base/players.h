#pragma once
// Players and settings: the table of nine player slots (slot 0 never shown)
// kept in "PLAYERS.DTA", the current player's record kept apart for the run,
// and the settings record kept in "config.DTA". Both files are little-endian
// images of their records: 9 x 248 bytes and 8 x 4 bytes.

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int PLAYERSLOTS = 9;
constexpr int GAMES = 5;  // game indexes 0-4; 0 is not a game
constexpr std::size_t PLAYERSLOTBYTES = 248;
constexpr std::size_t PLAYERFILEBYTES = PLAYERSLOTS * PLAYERSLOTBYTES;  // 2232
constexpr std::size_t SETTINGSBYTES = 32;

// The 232 bytes of a slot after its name.
struct PlayerRecord {
  char gamenames[GAMES][30] = {};
  char reserved[2] = {};
  std::int32_t played[GAMES] = {};
  std::int32_t wins[GAMES] = {};
  std::int32_t losses[GAMES] = {};
  std::int32_t points[GAMES] = {};
};

struct PlayerSlot {
  char name[16] = {};
  PlayerRecord record;
};

struct Settings {
  std::int32_t speechon = 1;
  std::int32_t musicon = 1;
  std::int32_t printingallowed = 1;
  std::int32_t lastplayer = 1;
  std::int32_t reserved[4] = {};
};

struct Players {
  std::array<PlayerSlot, PLAYERSLOTS> table{};
  PlayerRecord current;  // the player playing now; counters start at 0 every run
  int currentplayer = 0; // slot 1-8 once the player selection has run
  Settings settings;
  int writeerror = 0;    // error number of the last failed write of PLAYERS.DTA or config.DTA
};
extern Players players;

// Start-up: empty table, then "PLAYERS.DTA" over it when present.
void resetplayertable();
void readplayers();
// Start-up: start values, then "config.DTA" over them when present. A last
// player outside 1-8 becomes 1.
void resetsettings();
void readsettings();
// The current record's game names 1-4.
void setgamenames();

// Shut-down: the current record into the current player's slot, then both
// files written beside the old ones and renamed over them. False when a file
// could not be written (the old one is then left as it was).
void storecurrentplayer();
// The chosen player's stored counters into the current record (the player
// selection, once a player is chosen): a player's results go on from run to
// run, and a run without games stores back what was there.
void loadcurrentplayer();
bool writeplayers();
bool writesettings();

// The file images (tests).
void encodeplayers(unsigned char* out);                    // PLAYERFILEBYTES
void decodeplayers(const unsigned char* in, std::size_t n);  // n bytes over the table
void encodesettings(unsigned char* out);                   // SETTINGSBYTES
void decodesettings(const unsigned char* in, std::size_t n);

void resetplayers();
