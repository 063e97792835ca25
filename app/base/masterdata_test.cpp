/*
 * Builds master.dta token streams and checks how the reader fills the tables. It covers headings
 * that are skipped and words that are logged, overlong words, counts beyond the tables, files that
 * end early and numbers replaced by words, which leave later reads out of step. It also covers
 * dinosaur 4's forced offsets, the missing file, upper-case file names and the fact word lists.
 */
#include "base/masterdata.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "base/trouble.h"
#include "scratchdir.h"
#include "troublelog.h"

namespace {

// One dinosaur's tokens: picture, name, sound, four facts, size, 24 bone
// corners, 12 places, sheet, outline, 12 offsets, editor. Numbers count up
// from base so that each field's source is recognisable.
std::string dinosaur(const std::string& name, int base) {
  // Writes 60 numbers counting up from base in the reader's order. With base 2000, period is 2000,
  // width 2004, bones[1].x1 2006, placex 2030, sheetx 2042, bones[1].dx 2046 and editory 2059.
  std::ostringstream s;
  s << name << "pic " << name << " roar" << name << "\n";
  int v = base;
  for (int i = 0; i < 4 + 2 + 24 + 12 + 2 + 2 + 12 + 2; ++i) s << v++ << ' ';
  s << "\n";
  return s.str();
}

// A well-formed file: two folders, three sounds (label number, folder, label, file), the first
// logged word and a skipped word, two stamps (ignored number, name, size), the second logged word,
// four dinosaurs and the third logged word.
std::string sample() {
  std::string text =
      "FOLDERS 2 animals music\n"
      "SOUNDS 3\n"
      "10 1 roar lionroar\n"
      "11 2 tune song1\n"
      "12 1 chirp bird\n"
      "WORDONE skipped\n"
      "2\n"
      "0 star 40 41\n"
      "0 moon 50 51\n"
      "WORDTWO\n"
      "4\n";
  for (int d = 1; d <= 4; ++d) text += dinosaur("d" + std::to_string(d), d * 1000);
  text += "WORDTHREE\n";
  return text;
}

using MasterDataReader = InScratchDir;

TEST_F(MasterDataReader, FillsEveryTableAndLogsTheThreeWords) {
  resetmasterdata();
  cleartrouble();
  std::string text = sample();
  parsemasterdata(text.data(), text.size());

  EXPECT_EQ(master.foldercount, 2);
  EXPECT_STREQ(master.soundfolders[2].data(), "music");
  EXPECT_EQ(master.soundcount, 3);
  EXPECT_STREQ(master.sounds[0].filename, "None");
  EXPECT_EQ(master.sounds[0].folder, 0);
  const SoundRecord& s2 = master.sounds[2];
  EXPECT_EQ(s2.labelnumber, 11);
  EXPECT_EQ(s2.folder, 2);
  EXPECT_EQ(s2.number, 2);
  EXPECT_STREQ(s2.label, "tune");
  EXPECT_STREQ(s2.filename, "song1");
  EXPECT_EQ(master.stampcount, 2);
  EXPECT_STREQ(master.stamps[2].name, "moon");
  EXPECT_EQ(master.stamps[2].width, 50);
  EXPECT_EQ(master.stamps[2].height, 51);

  ASSERT_EQ(master.dinosaurcount, 4);
  const DinosaurRecord& d = master.dinosaurs[2];
  EXPECT_STREQ(d.picturename, "d2pic");
  EXPECT_STREQ(d.name, "d2");
  EXPECT_STREQ(d.soundname, "roard2");
  EXPECT_EQ(d.period, 2000);
  EXPECT_EQ(d.travel, 2003);
  EXPECT_EQ(d.width, 2004);
  EXPECT_EQ(d.height, 2005);
  EXPECT_EQ(d.bones[1].x1, 2006);
  EXPECT_EQ(d.bones[6].y2, 2029);
  EXPECT_EQ(d.bones[1].placex, 2030);
  EXPECT_EQ(d.bones[6].placey, 2041);
  EXPECT_EQ(d.sheetx, 2042);
  EXPECT_EQ(d.outliney, 2045);
  EXPECT_EQ(d.bones[1].dx, 2046);
  EXPECT_EQ(d.bones[6].dy, 2057);
  EXPECT_EQ(d.editorx, 2058);
  EXPECT_EQ(d.editory, 2059);

  EXPECT_EQ(troublelog::text(), "WORDONE \nWORDTWO \nWORDTHREE \n");
}

TEST_F(MasterDataReader, DinosaurFourHasFixedOffsetsWhateverTheFileSays) {
  resetmasterdata();
  // Only the dig-hole offsets and editor position of dinosaur 4 are overwritten; dinosaur 3 keeps
  // its file values, so 3046 is its bones[1].dx.
  std::string text = sample();
  parsemasterdata(text.data(), text.size());
  const DinosaurRecord& four = master.dinosaurs[4];
  const int expected[6][2] = {{0, 30}, {30, 30}, {0, 30}, {30, 30}, {0, 30}, {0, 0}};
  for (int b = 1; b <= BONES; ++b) {
    EXPECT_EQ(four.bones[b].dx, expected[b - 1][0]) << b;
    EXPECT_EQ(four.bones[b].dy, expected[b - 1][1]) << b;
  }
  EXPECT_EQ(four.editorx, 1);
  EXPECT_EQ(four.editory, 0);
  EXPECT_EQ(four.bones[1].x1, 4006);  // the rest is the file's
  EXPECT_EQ(master.dinosaurs[3].bones[1].dx, 3046);
}

TEST_F(MasterDataReader, NoSoundsMakesTheNextWordTheLoggedOne) {
  resetmasterdata();
  cleartrouble();
  // Tokens in order: heading, 0 folders, heading, 0 sounds, logged word, skipped word, 0 stamps,
  // logged word, 0 dinosaurs, logged word.
  std::string text = "F 0 S 0 LOGGED ignored 0 SECOND 0 THIRD";
  parsemasterdata(text.data(), text.size());
  EXPECT_EQ(master.soundcount, 0);
  EXPECT_EQ(master.dinosaurcount, 0);
  EXPECT_EQ(troublelog::text(), "LOGGED \nSECOND \nTHIRD \n");
}

TEST_F(MasterDataReader, OverlongWordsAreCutAndTheReadStaysInStep) {
  resetmasterdata();
  std::string folder(100, 'f');
  std::string file(40, 'n');
  // The folder word of 100 becomes 59 characters and the sound's label and file name become 29.
  // The stamp name becomes 19, yet its width 9 and height 8 still land, showing that cut words are
  // consumed whole.
  std::string text = "F 1 " + folder + " S 1 7 1 " + std::string(35, 'l') + " " + file +
                     " W x 1 0 " + std::string(30, 's') + " 9 8 W 0 W";
  parsemasterdata(text.data(), text.size());
  EXPECT_EQ(std::string(master.soundfolders[1].data()), std::string(59, 'f'));
  EXPECT_EQ(std::string(master.sounds[1].filename), std::string(29, 'n'));
  EXPECT_EQ(std::string(master.sounds[1].label), std::string(29, 'l'));
  EXPECT_EQ(std::string(master.stamps[1].name), std::string(19, 's'));
  EXPECT_EQ(master.stamps[1].width, 9);
  EXPECT_EQ(master.stamps[1].height, 8);
}

TEST_F(MasterDataReader, CountsBeyondTheTablesAreLimitedAndTheRestReadPast) {
  resetmasterdata();
  cleartrouble();
  // 25 folders, 60 stamps and 20 dinosaurs overflow tables of 19, 49 and 11. The extra groups go
  // to spare records, so W2 and W3 are still read as the logged words.
  std::string text = "F 25";
  for (int i = 1; i <= 25; ++i) text += " f" + std::to_string(i);
  text += " S 0 W1 x 60";
  for (int i = 1; i <= 60; ++i) text += " 0 s" + std::to_string(i) + " " + std::to_string(i) + " 1";
  text += " W2 20";
  for (int d = 1; d <= 20; ++d) text += " " + dinosaur("z" + std::to_string(d), d * 100);
  text += " W3";
  parsemasterdata(text.data(), text.size());
  EXPECT_EQ(master.foldercount, SOUNDFOLDERS);
  EXPECT_STREQ(master.soundfolders[19].data(), "f19");
  EXPECT_EQ(master.stampcount, STAMPS);
  EXPECT_STREQ(master.stamps[49].name, "s49");
  EXPECT_EQ(master.dinosaurcount, DINOSAURS);
  EXPECT_STREQ(master.dinosaurs[11].name, "z11");
  EXPECT_EQ(troublelog::text(), "W1 \nW2 \nW3 \n");
}

TEST_F(MasterDataReader, AHugeCountInAShortFileEndsAtTheEnd) {
  resetmasterdata();
  // The loop stops at the end of the text after two folders, while the stored count is still
  // limited to 19.
  std::string text = "F 2000000000 a b";
  parsemasterdata(text.data(), text.size());
  EXPECT_EQ(master.foldercount, SOUNDFOLDERS);
  EXPECT_STREQ(master.soundfolders[2].data(), "b");
  EXPECT_STREQ(master.sounds[0].filename, "None");

  // Sounds the file ends before keep empty fields but get their own numbers.
  resetmasterdata();
  // Sound 1 gets label number 7 and folder 1 before the text ends. The stored count is 609, and
  // the numbering pass still numbers every sound up to 609.
  text = "F 0 S 2000000000 7 1 a b";
  parsemasterdata(text.data(), text.size());
  EXPECT_EQ(master.sounds[1].folder, 1);
  EXPECT_EQ(master.sounds[1].number, 1);
  EXPECT_EQ(master.sounds[2].folder, 0);
  EXPECT_EQ(master.sounds[2].number, 2);
  EXPECT_EQ(master.sounds[SOUNDS].number, SOUNDS);
}

TEST_F(MasterDataReader, AWordWhereANumberBelongsLeavesTheFieldAndShiftsTheRead) {
  resetmasterdata();
  // "wide" is not a number: width and height stay 0, and "wide" is the word
  // taken after the stamps, so the read goes on out of step.
  std::string text = "F 0 S 0 W x 1 0 star wide 5 W 0 W";
  parsemasterdata(text.data(), text.size());
  EXPECT_STREQ(master.stamps[1].name, "star");
  EXPECT_EQ(master.stamps[1].width, 0);
  EXPECT_EQ(master.stamps[1].height, 0);
  EXPECT_EQ(master.dinosaurcount, 5);
}

TEST_F(MasterDataReader, AMissingFileLeavesEmptyTables) {
  // The scratch directory holds no master.dta, so the open fails and only sound 0's "None" is set.
  resetmasterdata();
  readmasterdata();
  EXPECT_EQ(master.soundcount, 0);
  EXPECT_EQ(master.dinosaurcount, 0);
  EXPECT_STREQ(master.sounds[0].filename, "None");
}

TEST_F(MasterDataReader, ReadsTheFileWithoutRegardToCase) {
  resetmasterdata();
  cleartrouble();
  // Written under an upper-case name while the reader asks for "master.dta"; the four dinosaurs
  // show that fs::open found it.
  std::ofstream("MASTER.DTA") << sample();
  readmasterdata();
  EXPECT_EQ(master.dinosaurcount, 4);
}

TEST(FactWords, ListsStartWithTheNoValueWord) {
  resetmasterdata();
  fillfactwords();
  EXPECT_STREQ(factwords.period[0].data(), " ? ");
  EXPECT_STREQ(factwords.period[3].data(), "Mesozoic");
  EXPECT_STREQ(factwords.diet[2].data(), "Carnivore");
  EXPECT_STREQ(factwords.habitat[3].data(), "Sea");
  EXPECT_STREQ(factwords.travel[1].data(), "Walk");
}

}  // namespace
