#include "base/masterdata.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/copytext.h"
#include "base/trouble.h"
#include "fs/winfs.h"

MasterData master;
FactWords factwords;

namespace {

// Whitespace-separated tokens, read the way formatted input reads them: a
// number that is not there leaves its field alone and consumes nothing, so
// the rest of the file is read out of step; a word is always taken whole and
// cut to its field.
struct Tokens {
  const char* p;
  const char* end;

  void skipspace() {
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  }
  bool atend() {
    skipspace();
    return p >= end;
  }
  // Word into a field of size bytes (size - 1 characters and the terminator).
  bool word(char* out, std::size_t size) {
    skipspace();
    if (p >= end) return false;
    std::size_t n = 0;
    while (p < end && !std::isspace(static_cast<unsigned char>(*p))) {
      if (n + 1 < size) out[n++] = *p;
      ++p;
    }
    out[n] = '\0';
    return true;
  }
  void skipword() {
    char scratch[2];
    word(scratch, sizeof scratch);
  }
  bool number(int& out) {
    skipspace();
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
    if (q >= end || !std::isdigit(static_cast<unsigned char>(*q))) return false;
    long long v = 0;
    while (q < end && std::isdigit(static_cast<unsigned char>(*q))) {
      if (v <= INT_MAX) v = v * 10 + (*q - '0');
      ++q;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    out = static_cast<int>(v);
    p = q;
    return true;
  }
};

// A count read from the file, limited to what the table holds. The groups
// beyond the limit are still read (and dropped) so that what follows is read
// in step; reading stops at the end of the text.
int limit(int count, int most) { return count < 0 ? 0 : count > most ? most : count; }

}  // namespace

void parsemasterdata(const char* text, std::size_t length) {
  Tokens in{text, text + length};
  char logword[256];
  int count = 0;

  in.skipword();  // heading
  count = 0;
  in.number(count);
  master.foldercount = limit(count, SOUNDFOLDERS);
  for (int f = 1; f <= count && !in.atend(); ++f) {
    if (f <= SOUNDFOLDERS)
      in.word(master.soundfolders[f].data(), master.soundfolders[f].size());
    else
      in.skipword();
  }

  in.skipword();  // heading
  count = 0;
  in.number(count);
  master.soundcount = limit(count, SOUNDS);
  for (int n = 1; n <= count && !in.atend(); ++n) {
    SoundRecord spare;
    SoundRecord& s = n <= SOUNDS ? master.sounds[n] : spare;
    in.number(s.labelnumber);
    in.number(s.folder);
    in.word(s.label, sizeof s.label);
    in.word(s.filename, sizeof s.filename);
    s.number = n;
  }
  // Every sound of the count gets its own number, also those the file ended
  // before.
  for (int n = 1; n <= master.soundcount; ++n) master.sounds[n].number = n;
  copytext(master.sounds[0].filename, "None");

  logword[0] = '\0';
  in.word(logword, sizeof logword);
  logtrouble(logword);
  in.skipword();

  count = 0;
  in.number(count);
  master.stampcount = limit(count, STAMPS);
  for (int t = 1; t <= count && !in.atend(); ++t) {
    StampRecord spare;
    StampRecord& s = t <= STAMPS ? master.stamps[t] : spare;
    int ignored = 0;
    in.number(ignored);
    in.word(s.name, sizeof s.name);
    in.number(s.width);
    in.number(s.height);
  }

  logword[0] = '\0';
  in.word(logword, sizeof logword);
  logtrouble(logword);

  count = 0;
  in.number(count);
  master.dinosaurcount = limit(count, DINOSAURS);
  for (int d = 1; d <= count && !in.atend(); ++d) {
    DinosaurRecord spare;
    DinosaurRecord& r = d <= DINOSAURS ? master.dinosaurs[d] : spare;
    in.word(r.picturename, sizeof r.picturename);
    in.word(r.name, sizeof r.name);
    in.word(r.soundname, sizeof r.soundname);
    in.number(r.period);
    in.number(r.diet);
    in.number(r.habitat);
    in.number(r.travel);
    in.number(r.width);
    in.number(r.height);
    for (int b = 1; b <= BONES; ++b) {
      in.number(r.bones[b].x1);
      in.number(r.bones[b].y1);
      in.number(r.bones[b].x2);
      in.number(r.bones[b].y2);
    }
    for (int b = 1; b <= BONES; ++b) {
      in.number(r.bones[b].placex);
      in.number(r.bones[b].placey);
    }
    in.number(r.sheetx);
    in.number(r.sheety);
    in.number(r.outlinex);
    in.number(r.outliney);
    for (int b = 1; b <= BONES; ++b) {
      in.number(r.bones[b].dx);
      in.number(r.bones[b].dy);
    }
    in.number(r.editorx);
    in.number(r.editory);
  }

  // Dinosaur 4's bones sit in their holes at fixed offsets, whatever the file says.
  static const int fixed[BONES + 1][2] = {{0, 0}, {0, 30}, {30, 30}, {0, 30}, {30, 30}, {0, 30}, {0, 0}};
  DinosaurRecord& four = master.dinosaurs[4];
  for (int b = 1; b <= BONES; ++b) {
    four.bones[b].dx = fixed[b][0];
    four.bones[b].dy = fixed[b][1];
  }
  four.editorx = 1;
  four.editory = 0;

  logword[0] = '\0';
  in.word(logword, sizeof logword);
  logtrouble(logword);
}

void readmasterdata() {
  std::FILE* f = fs::open("master.dta", "rb");
  if (!f) {
    // Runs on with empty tables; only sound 0's name is set.
    copytext(master.sounds[0].filename, "None");
    logtrouble("Unable to open master.dta");
    return;
  }
  std::vector<char> text;
  char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.insert(text.end(), chunk, chunk + n);
  std::fclose(f);
  parsemasterdata(text.data(), text.size());
}

void fillfactwords() {
  static const char* const words[4][4] = {
      {" ? ", "Triassic", "Jurassic", "Mesozoic"},
      {" ? ", "Herbivore", "Carnivore", "Omnivore"},
      {" ? ", "Plains", "Forest", "Sea"},
      {" ? ", "Walk", "Swim", "Fly"},
  };
  std::array<std::array<char, 20>, 4>* lists[4] = {&factwords.period, &factwords.diet, &factwords.habitat,
                                                   &factwords.travel};
  for (int l = 0; l < 4; ++l)
    for (int i = 0; i < 4; ++i) std::snprintf((*lists[l])[i].data(), 20, "%s", words[l][i]);
}

void resetmasterdata() {
  master = MasterData{};
  factwords = FactWords{};
}
