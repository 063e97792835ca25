#include "cradlet.h"

#include <cmath>
#include <limits>
#include <optional>

#include "numbers.h"
#include "savefile.h"

Cradlet pet;

const char* const petfieldnames[petfieldcount] = {"hunger", "health", "happiness", "education",
                                                  "day",    "month",  "year",      "body"};
const char* const pettimernames[pettimercount] = {"hunger", "health", "happiness", "eat", "age"};
const char* const petcaption = "Cradlet";

namespace {

// Save-file records 1..8 hold these fields, in this order.
constexpr std::array<PetField, petrecordcount> recordfields = {
    hungerfield, healthfield, happinessfield, educationfield, dayfield, monthfield, bodyfield, yearfield};

// The most of an old save file that Save keeps beyond the records.
constexpr size_t oldsavelimit = 1 << 20;

const char* const starttexts[petfieldcount] = {"0", "100", "100", "0", "0 ", "0", "0", "Baby"};

// Day and month are read leniently, the other numbers strictly.
std::optional<double> fieldnumber(PetField field) {
  const std::string& text = pet.fields[field];
  if (field == dayfield || field == monthfield) return lenientnumber(text);
  return strictnumber(text);
}

void addtofield(PetField field, double amount) {
  if (auto v = fieldnumber(field)) setfield(field, numbertext(*v + amount));
}

void endprogram() {
  pet.ended = true;
  pet.openwindow = nowindow;
}

// A message that ends the program once it is dismissed. The program counts as
// ended while the box is up, so nothing else runs behind it.
void finalmessage(const char* text, bool erroricon) {
  endprogram();
  if (pet.forms) pet.forms->messagebox(petcaption, text, erroricon);
}

void message(const std::string& text, bool erroricon) {
  if (pet.forms) pet.forms->messagebox(petcaption, text, erroricon);
}

void setinterval(PetTimerId id, int32_t interval) {
  pet.timers[id].interval = interval;
  pet.timers[id].due = pet.clock + interval;
}

void enabletimer(PetTimerId id) {
  PetTimer& t = pet.timers[id];
  if (t.enabled) return;  // enabling a running timer leaves its countdown alone
  t.enabled = true;
  t.due = pet.clock + t.interval;
}

bool running(const PetTimer& t) { return t.enabled && t.interval > 0; }

uint64_t nextrandom() {  // splitmix64
  uint64_t z = (pet.randomstate += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The change rules. Values outside the range of play are brought back the
// same way as the one step past the edge ("-5", "105", "31", "13"), so a
// hand-made save file cannot leave the pet beyond its limits.
void changerule(PetField field) {
  auto v = fieldnumber(field);
  if (field == educationfield) {
    enabletimer(agetimer);
    return;
  }
  if (!v) return;
  switch (field) {
    case hungerfield:
      if (*v < 0) setfield(hungerfield, "0");
      else if (*v >= 100) finalmessage("You are irresponsible! He died of hunger!", true);
      break;
    case healthfield:
      if (*v > 100) setfield(healthfield, "100");
      else if (*v <= 0) finalmessage("You are irresponsible! He died of sickness!", true);
      break;
    case happinessfield:
      if (*v > 100) setfield(happinessfield, "100");
      else if (*v <= 0) finalmessage("You are irresponsible! He died of depression!", true);
      else pet.overlays[sadoverlay] = *v <= 50;
      break;
    case dayfield:
      if (*v >= 31) setfield(dayfield, "1");
      else if (*v == 30) addtofield(monthfield, 1);
      break;
    case monthfield:
      if (*v >= 13) setfield(monthfield, "1");
      else if (*v == 12) addtofield(yearfield, 1);
      break;
    case yearfield:
      if (*v >= 3) {
        setfield(bodyfield, "Child");
        finalmessage(
            "Congratulations! You Secceeded In Raising The Baby Proparly! Now You Are Ready To Be A Father!",
            false);
      }
      break;
    default:
      break;
  }
}

void firetimer(PetTimerId id) {
  switch (id) {
    case hungertimer:
      setinterval(hungertimer, randominterval());
      addtofield(hungerfield, 5);
      break;
    case healthtimer:
      setinterval(healthtimer, randominterval());
      addtofield(healthfield, -5);
      break;
    case happinesstimer:
      setinterval(happinesstimer, randominterval());
      addtofield(happinessfield, -5);
      break;
    case eattimer:
      pet.overlays[feedoverlay] = pet.overlays[glassoverlay] = pet.overlays[shotoverlay] = false;
      break;
    case agetimer:
      addtofield(dayfield, 1);
      break;
    default:
      break;
  }
}

// The main window takes no input while a message box or a modal window is up.
bool mainwindowidle() { return !pet.ended && pet.openwindow == nowindow; }

}  // namespace

void startcradlet(PetForms* forms, uint64_t seed, int64_t clock) {
  pet = Cradlet{};
  pet.forms = forms;
  pet.clock = clock;
  pet.randomstate = seed;
  for (int f = 0; f < petfieldcount; ++f) pet.fields[f] = starttexts[f];
  constexpr int32_t startintervals[pettimercount] = {1000, 1000, 1000, 1000, 65000};
  for (int t = 0; t < pettimercount; ++t) {
    pet.timers[t].enabled = true;
    setinterval(static_cast<PetTimerId>(t), startintervals[t]);
  }
}

void setfield(PetField field, const std::string& text) {
  if (pet.ended) return;
  pet.fields[field] = text;
  changerule(field);
}

int32_t randominterval() {
  double r = static_cast<double>(nextrandom() >> 11) * 0x1.0p-53;
  return static_cast<int32_t>(std::floor(r * 65001));
}

void feed() {
  if (!mainwindowidle()) return;
  addtofield(hungerfield, -5);
  if (!pet.ended) pet.overlays[feedoverlay] = true;
}

void play() {
  if (!mainwindowidle()) return;
  addtofield(happinessfield, 5);
}

void cure() {
  if (!mainwindowidle()) return;
  addtofield(healthfield, 5);
  if (!pet.ended) pet.overlays[shotoverlay] = true;
}

void educate() {
  if (!mainwindowidle() || !pet.educateenabled) return;
  if (auto v = fieldnumber(educationfield); v && *v >= 101) {
    setfield(educationfield, "100");
    pet.educateenabled = false;
  }
  pet.educatecounter = static_cast<int16_t>(pet.educatecounter + 1);
  if (pet.educatecounter == 7) addtofield(educationfield, 1);
  if (pet.educatecounter == 8) pet.educatecounter = 1;
  if (!pet.ended) pet.overlays[glassoverlay] = true;
}

void newbaby() {
  if (!mainwindowidle()) return;
  setfield(dayfield, "0");
  setfield(monthfield, "0");
  setfield(yearfield, "0");
  setfield(bodyfield, "Baby");
  pet.overlays[sadoverlay] = false;
  setfield(hungerfield, "0");
  setfield(healthfield, "100");
  setfield(happinessfield, "100");
  setfield(educationfield, "0");
  pet.educateenabled = true;
}

void savebaby() {
  if (!mainwindowidle()) return;
  PetRecords texts;
  for (int k = 0; k < petrecordcount; ++k) texts[k] = pet.fields[recordfields[k]];
  // The records go over the old file's bytes, as the form's random-access
  // Put leaves the rest of each record and of the file unwritten. A missing
  // or unreadable old file starts from nothing.
  std::string bytes, why, ignored;
  std::filesystem::path path = dospath(petsavename);
  if (!readfilehead(path, oldsavelimit, bytes, ignored)) bytes.clear();
  if (!putrecords(texts, bytes, why) || !writefileatomic(path, bytes, why))
    message(std::string("Could not save ") + petsavename + ": " + why + ". The file was not changed.", true);
}

// Reads the whole file first: a missing or damaged file leaves the baby as it
// was. A good file is written field by field in record order, so each field's
// change rule runs during the load (a month of "12" adds a year before the
// year record is read; a hunger of "100" ends the program there).
void loadbaby() {
  if (!mainwindowidle()) return;
  std::string bytes, why;
  std::filesystem::path path = dospath(petsavename);
  bool ok = readfilehead(path, static_cast<size_t>(petrecordcount) * petrecordlength, bytes, why);
  applyloadedfile(ok ? &bytes : nullptr, why);
}

void applyloadedfile(const std::string* bytes, std::string why) {
  PetRecords texts;
  bool ok = bytes != nullptr;
  if (ok && !(ok = decoderecords(*bytes, texts, why))) why = "the file is damaged: " + why;
  for (int k = 0; ok && k < petrecordcount; ++k) {
    PetField field = recordfields[k];
    if (field == bodyfield) continue;
    bool number = (field == dayfield || field == monthfield) ? lenientnumber(texts[k]).has_value()
                                                             : strictnumber(texts[k]).has_value();
    if (!number) {
      ok = false;
      why = "the file is damaged: record " + std::to_string(k + 1) + " (" + petfieldnames[field] +
            ") is not a number";
    }
  }
  if (!ok) {
    message(std::string("Could not load ") + petsavename + ": " + why + ". The baby is as it was.", true);
    return;
  }
  for (int k = 0; k < petrecordcount && !pet.ended; ++k) setfield(recordfields[k], texts[k]);
}

void exitprogram() {
  if (pet.ended || pet.openwindow != nowindow) return;
  endprogram();
}

void showhowto() {
  if (mainwindowidle()) pet.openwindow = howtowindow;
}

void showabout() {
  if (mainwindowidle()) pet.openwindow = aboutwindow;
}

void dismisswindow() {
  if (!pet.ended) pet.openwindow = nowindow;
}

int64_t nextdue() {
  int64_t due = std::numeric_limits<int64_t>::max();
  if (pet.ended) return due;
  for (const PetTimer& t : pet.timers)
    if (running(t) && t.due < due) due = t.due;
  return due;
}

bool firenexttimer(int64_t limit) {
  if (pet.ended) return false;
  int next = -1;
  for (int i = 0; i < pettimercount; ++i)
    if (running(pet.timers[i]) && pet.timers[i].due <= limit && (next < 0 || pet.timers[i].due < pet.timers[next].due))
      next = i;
  if (next < 0) return false;
  PetTimer& t = pet.timers[next];
  pet.clock = t.due;
  t.due = pet.clock + t.interval;
  firetimer(static_cast<PetTimerId>(next));
  return true;
}

void firedue(int64_t now) {
  if (now > pet.clock) pet.clock = now;
  for (int i = 0; i < pettimercount && !pet.ended; ++i) {
    PetTimer& t = pet.timers[i];
    if (!running(t) || t.due > pet.clock) continue;
    t.due = pet.clock + t.interval;
    firetimer(static_cast<PetTimerId>(i));
  }
}
