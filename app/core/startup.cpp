#include "core/startup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/config.h"
#include "base/masterdata.h"
#include "base/players.h"
#include "base/trouble.h"
#include "core/title.h"
#include "fs/winfs.h"
#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/sheets.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "win/win.h"

StartupState startup;

namespace {

const char* const kTitle = "Quillbee 1.0l";

// The display the kit copies page 0 to; start-up fails without one.
bool startdisplay() {
  kit::Display* d = win::display();
  if (!d) return false;
  kit::setdisplay(d);
  startup.colourdepth = 16;
  startup.graphicsacc = 1;
  return true;
}

// "name" followed by a number from first to last and then ".sav", the number
// written plainly (no sign, no leading zero).
bool numbered(const std::string& name, const char* stem, int first, int last) {
  std::size_t n = std::strlen(stem);
  if (name.size() <= n + 4 || name.compare(0, n, stem) != 0 || name.compare(name.size() - 4, 4, ".sav") != 0)
    return false;
  std::string digits = name.substr(n, name.size() - n - 4);
  if (digits.empty() || digits.size() > 3 || digits[0] == '0') return false;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  int v = std::atoi(digits.c_str());
  return v >= first && v <= last;
}

}  // namespace

bool isworkingfile(const char* name) {
  std::string lower(name ? name : "");
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const fixed[] = {"working1.sav", "working100.sav", "working21.sav", "clear1.sav",
                                      "clear99.sav",  "clear21.sav",    "db1.sav"};
  for (const char* f : fixed)
    if (lower == f) return true;
  return numbered(lower, "oops", 1, 999) || numbered(lower, "scratch", 1, 5);
}

// One listing of the working directory serves every name: each file whose
// name is one of the working files (in any letter case) is removed.
void deleteworkingfiles() {
  for (const std::string& name : fs::list("*.sav"))
    if (isworkingfile(name.c_str())) std::remove(name.c_str());
}

namespace {

// The sound layer finds its files and switches through these.
bool soundlistentry(int n, const char*& folder, const char*& file) {
  if (n < 0 || n > SOUNDS) return false;
  const SoundRecord& s = master.sounds[n];
  int f = s.folder >= 0 && s.folder <= SOUNDFOLDERS ? s.folder : 0;
  folder = master.soundfolders[f].data();
  file = s.filename;
  return true;
}

// A directory setting copied whole, terminator included, into the sound
// layer's copy, which is never shorter: no setting is ever cut.
template <std::size_t N, std::size_t M>
void copydir(std::array<char, N>& to, const std::array<char, M>& from) {
  static_assert(N >= M, "the sound layer's copy must hold a whole setting");
  std::copy(from.begin(), from.end(), to.begin());
}

void tellsound() {
  copydir(soundpaths.sounddir, config.dirs[SOUNDDIR]);
  copydir(soundpaths.speechdir, config.dirs[SPEECHDIR]);
  soundpaths.soundlist = soundlistentry;
}

}  // namespace

int initialize() {
  resetsound();
  resetplayertable();
  readplayers();
  resetsettings();
  readsettings();
  setsoundswitches(players.settings.speechon, players.settings.musicon);
  pages.activepage = -1;
  setgamenames();
  cleartrouble();

  if (!readconfig()) return 0;

  // The setting's own "/" stays, so the name holds "//". Without a setting
  // the file is looked for in the working directory, not at the root.
  char rscname[CONFIGVALUE + 16];
  const char* graphics = datadir(GRAPHICSDIR);
  std::snprintf(rscname, sizeof rscname, *graphics ? "%s/qlbgraph.rsc" : "%sqlbgraph.rsc", graphics);
  logtrouble(rscname);
  while ((pictures.graphicsfile = kit::rscopen(rscname)) <= 0) {
    pictures.graphicsfile = 0;
    int answer = win::messagebox("Please insert the QLB CD into the CD-ROM drive.", "Insert CD",
                                 win::MB_OKCANCEL | win::MB_ICONWARNING);
    if (answer == win::IDCANCEL) return 0;
  }

  loadfonts();

  tellsound();
  if (!initsound()) return 0;  // the sound layer has told the user

  if (!startdisplay()) {
    win::messagebox("DirectDraw init error", kTitle, win::MB_OK | win::MB_ICONERROR);
    return 0;
  }

  if (!allocatepages()) {
    win::messagebox("Not enough memory for program", kTitle, win::MB_OK | win::MB_ICONERROR);
    return 0;
  }

  setactivepage(0);
  kit::erase();
  win::showcursor(false);
  win::confinepointer(0, 799, 0, 599);
  win::pointerposition(pointer.pointerx, pointer.pointery);
  pointer.currentshape = 0;
  stampclock();

  for (int s = 1; s <= EVENTHANDLERS; ++s) {
    EventHandler& e = hotspotstate.handlers[s];
    e.action = 0;
    e.ownerstate = 0;
    e.phase = 0;
  }
  win::redrawwindow();

  readmasterdata();
  loadsheets();
  sprites.bodypose = sprites.guideframe = sprites.blink = sprites.mainmenupose = 1;
  fillfactwords();
  for (StateRecord& r : states.records) r.hotspotsenabled = 1;
  titlesequence();

  sound.effectchannel = 1;
  sound.musictrack = 1;
  playmusic();

  states.counter = 0;
  states.stack[0] = STATE_PLAYERSELECTION;

  addeventhandler({.action = ACTION_GUIDEPOSE, .phase = 1, .due = 3, .interval = 360, .unique = 1});
  addeventhandler({.action = ACTION_HOVER, .phase = 1, .due = 3, .interval = 180, .unique = 1});
  return 1;
}

namespace {

// The user is told once that the players and settings were not kept, and
// why, in words a parent understands; the old files are still whole.
void tellnotsaved(int error) {
  const char* why = std::strerror(error);
  if (error == ENOSPC || error == EDQUOT) why = "the disk is full";
  else if (error == EROFS || error == EACCES || error == EPERM) why = "the folder Quillbee runs in cannot be written to";
  logtroublef("PLAYERS.DTA, config.DTA not saved: %s", std::strerror(error));
  char text[200];
  std::snprintf(text, sizeof text, "The players' names and the settings could not be saved: %s.", why);
  win::messagebox(text, kTitle, win::MB_OK | win::MB_ICONWARNING);
}

}  // namespace

int shutdown() {
  if (startup.shutdowndone) return 1;
  startup.shutdowndone = 1;
  storecurrentplayer();
  players.writeerror = 0;
  bool saved = writeplayers();
  saved = writesettings() && saved;
  if (!saved) tellnotsaved(players.writeerror);
  closesound();
  if (pictures.graphicsfile) {
    kit::rscclose(pictures.graphicsfile);
    pictures.graphicsfile = 0;
  }
  kit::fontfreeall();
  kit::closepage();
  freepages();
  kit::setdisplay(nullptr);
  deleteworkingfiles();
  return 1;
}

void resetstartup() { startup = StartupState{}; }
