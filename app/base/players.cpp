#include "base/players.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "fs/atomicwrite.h"
#include "fs/winfs.h"

Players players;

namespace {

void put32(unsigned char* p, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}
std::int32_t get32(const unsigned char* p) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

// Slot layout: name 0, game names 16, reserved 166, played 168, wins 188,
// losses 208, points 228.
void encodeslot(const PlayerSlot& s, unsigned char* p) {
  std::memcpy(p, s.name, 16);
  std::memcpy(p + 16, s.record.gamenames, GAMES * 30);
  std::memcpy(p + 166, s.record.reserved, 2);
  for (int g = 0; g < GAMES; ++g) {
    put32(p + 168 + 4 * g, s.record.played[g]);
    put32(p + 188 + 4 * g, s.record.wins[g]);
    put32(p + 208 + 4 * g, s.record.losses[g]);
    put32(p + 228 + 4 * g, s.record.points[g]);
  }
}

void decodeslot(PlayerSlot& s, const unsigned char* p) {
  std::memcpy(s.name, p, 16);
  s.name[15] = '\0';  // a damaged file must not leave a text without its end
  std::memcpy(s.record.gamenames, p + 16, GAMES * 30);
  for (auto& g : s.record.gamenames) g[29] = '\0';
  std::memcpy(s.record.reserved, p + 166, 2);
  for (int g = 0; g < GAMES; ++g) {
    s.record.played[g] = get32(p + 168 + 4 * g);
    s.record.wins[g] = get32(p + 188 + 4 * g);
    s.record.losses[g] = get32(p + 208 + 4 * g);
    s.record.points[g] = get32(p + 228 + 4 * g);
  }
}

// Reads up to size bytes of a file; the count read, or -1 when it is missing.
long readfile(const char* name, unsigned char* out, std::size_t size) {
  std::FILE* f = fs::open(name, "rb");
  if (!f) return -1;
  std::size_t n = std::fread(out, 1, size, f);
  std::fclose(f);
  return static_cast<long>(n);
}

// Writes the file whole or not at all (the old one stays); a failure keeps
// its error number for the user's message at shut-down.
bool writefile(const char* name, const unsigned char* data, std::size_t size) {
  int error = fs::writeatomic(fs::resolve(name), data, size);
  if (error) players.writeerror = error;
  return error == 0;
}

}  // namespace

void encodeplayers(unsigned char* out) {
  for (int s = 0; s < PLAYERSLOTS; ++s) encodeslot(players.table[s], out + s * PLAYERSLOTBYTES);
}

void decodeplayers(const unsigned char* in, std::size_t n) {
  // What the file holds is laid over the table's own image, so a short file
  // leaves the rest of the table as it was.
  unsigned char image[PLAYERFILEBYTES];
  encodeplayers(image);
  std::memcpy(image, in, n < PLAYERFILEBYTES ? n : PLAYERFILEBYTES);
  for (int s = 0; s < PLAYERSLOTS; ++s) decodeslot(players.table[s], image + s * PLAYERSLOTBYTES);
}

void encodesettings(unsigned char* out) {
  const Settings& s = players.settings;
  const std::int32_t values[8] = {s.speechon,    s.musicon,     s.printingallowed, s.lastplayer,
                                  s.reserved[0], s.reserved[1], s.reserved[2],     s.reserved[3]};
  for (int i = 0; i < 8; ++i) put32(out + 4 * i, values[i]);
}

void decodesettings(const unsigned char* in, std::size_t n) {
  unsigned char image[SETTINGSBYTES];
  encodesettings(image);
  std::memcpy(image, in, n < SETTINGSBYTES ? n : SETTINGSBYTES);
  Settings& s = players.settings;
  s.speechon = get32(image);
  s.musicon = get32(image + 4);
  s.printingallowed = get32(image + 8);
  s.lastplayer = get32(image + 12);
  for (int i = 0; i < 4; ++i) s.reserved[i] = get32(image + 16 + 4 * i);
  // Only a damaged file holds another value; it would index past the table.
  if (s.lastplayer < 1 || s.lastplayer > 8) s.lastplayer = 1;
}

void resetplayertable() { players.table = {}; }

void readplayers() {
  unsigned char image[PLAYERFILEBYTES];
  long n = readfile("PLAYERS.DTA", image, sizeof image);
  if (n > 0) decodeplayers(image, static_cast<std::size_t>(n));
}

void resetsettings() { players.settings = Settings{}; }

void readsettings() {
  unsigned char image[SETTINGSBYTES];
  long n = readfile("config.DTA", image, sizeof image);
  if (n > 0) decodesettings(image, static_cast<std::size_t>(n));
}

void setgamenames() {
  static const char* const names[GAMES] = {"", "Tic Tac Toe", "Fruit for All", "Maze", "Concentration"};
  for (int g = 1; g < GAMES; ++g) std::snprintf(players.current.gamenames[g], 30, "%s", names[g]);
}

void storecurrentplayer() {
  if (players.currentplayer >= 0 && players.currentplayer < PLAYERSLOTS)
    players.table[players.currentplayer].record = players.current;
}

void loadcurrentplayer() {
  if (players.currentplayer < 1 || players.currentplayer >= PLAYERSLOTS) return;
  const PlayerRecord& stored = players.table[players.currentplayer].record;
  PlayerRecord& r = players.current;
  for (int g = 0; g < GAMES; ++g) {
    r.played[g] = stored.played[g];
    r.wins[g] = stored.wins[g];
    r.losses[g] = stored.losses[g];
    r.points[g] = stored.points[g];
  }
}

bool writeplayers() {
  unsigned char image[PLAYERFILEBYTES];
  encodeplayers(image);
  return writefile("PLAYERS.DTA", image, sizeof image);
}

bool writesettings() {
  unsigned char image[SETTINGSBYTES];
  encodesettings(image);
  return writefile("config.DTA", image, sizeof image);
}

void resetplayers() { players = Players{}; }
