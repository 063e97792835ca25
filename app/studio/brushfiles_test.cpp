// The child's files in the saves directory: brushes and drawings written
// whole, numbered and listed as a child expects, and read back safely
// whatever a parent copies into the folder.
#include <sys/stat.h>

#include <filesystem>

#include "kit/picture.h"
#include "studio/studiotest.h"

namespace {

using Files = studiotest::Studio;

void patternbrush(int w, int h) {
  for (int i = 0; i < w * h; ++i) imagebuffers[3].pixels[i] = static_cast<kit::Pixel>(100 + i * 13);
  pointer.brushwidth = w;
  pointer.brushheight = h;
  studio.brushready = 1;
}

TEST_F(Files, ABrushSavedAndLoadedBackIsTheSameSizeAndPixelsEveryRoundTrip) {
  const int w = 37, h = 23;
  patternbrush(w, h);
  std::vector<kit::Pixel> original(imagebuffers[3].pixels, imagebuffers[3].pixels + w * h);
  for (int round = 1; round <= 3; ++round) {
    ASSERT_TRUE(savebrush());
    char name[16];
    std::snprintf(name, sizeof name, "PIC%d.bsh", round);
    EXPECT_STREQ(lastsavedname, name);
    // The file keeps its old form: one column and one row more than the brush.
    int fw = 0, fh = 0;
    ASSERT_EQ(savedsize(name, fw, fh), 0);
    EXPECT_EQ(fw, w + 1);
    EXPECT_EQ(fh, h + 1);
    std::fill(imagebuffers[3].pixels, imagebuffers[3].pixels + w * h, 0);
    pointer.brushwidth = pointer.brushheight = 0;
    ASSERT_TRUE(loadbrush(name));
    ASSERT_EQ(pointer.brushwidth, w);
    ASSERT_EQ(pointer.brushheight, h);
    EXPECT_TRUE(std::equal(original.begin(), original.end(), imagebuffers[3].pixels)) << "round " << round;
  }
}

TEST_F(Files, NoBrushNoFile) {
  studio.brushready = 0;
  EXPECT_FALSE(savebrush());
  EXPECT_FALSE(std::filesystem::exists("saves/PIC1.bsh"));
}

TEST_F(Files, NewDrawingsTakeTheNextFreeNumberAndListingsAreInNumericOrder) {
  savesfile("USR1.usr", "x");
  savesfile("USR3.usr", "x");
  EXPECT_EQ(newfilenumber("USR", ".usr"), 4);  // two files, and number 3 is taken
  paintcanvas(1, 5);
  ASSERT_TRUE(savenewpicture());
  EXPECT_STREQ(lastsavedname, "USR4.usr");

  savesfile("usr10.USR", "x");
  savesfile("USR2.usr", "x");
  savesfile("holiday.usr", "x");
  savesfile("USR1234567890123.usr", "x");  // 20 characters: not listed
  savesfile("PIC1.bsh", "x");
  SavedList list;
  ASSERT_EQ(listsaved("USR", ".usr", list), 6);
  const char* expected[] = {"USR1.usr", "USR2.usr", "USR3.usr", "USR4.usr", "usr10.USR", "holiday.usr"};
  for (int i = 1; i <= 6; ++i) EXPECT_STREQ(list.entries[i].name, expected[i - 1]) << i;
  EXPECT_EQ(list.entries[5].number, 10);
  EXPECT_EQ(list.entries[6].number, 0);
  EXPECT_TRUE(troublehas("USR1234567890123.usr"));
}

TEST_F(Files, ADrawingSavedComesBackUnchangedAndAReplacedFileKeepsItsMode) {
  paintcanvas(1, 9);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR1.usr"));
  ::chmod("saves/USR1.usr", 0640);
  paintcanvas(1, 11);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR1.usr"));
  struct stat st{};
  ASSERT_EQ(::stat("saves/USR1.usr", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  paintcanvas(4, 11);
  fillpage(1, 0);
  EXPECT_EQ(showsaved("USR1.usr", 1, 0, 45), 0);
  EXPECT_TRUE(samecanvas(1, 4));
  // Nothing of the temporary file is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator("saves")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(Files, AMissingSavesDirectoryIsMadeAndOneThatCannotBeIsLogged) {
  std::snprintf(config.dirs[SAVESDIR].data(), CONFIGVALUE, "deep/er/saves/");
  paintcanvas(1, 1);
  ASSERT_TRUE(savenewpicture());
  EXPECT_TRUE(std::filesystem::exists("deep/er/saves/USR1.usr"));

  // A file where the directory should be: nothing is saved, and the log says why.
  std::ofstream("blocked") << "x";
  std::snprintf(config.dirs[SAVESDIR].data(), CONFIGVALUE, "blocked/");
  EXPECT_FALSE(savenewpicture());
  EXPECT_TRUE(troublehas("blocked/"));
}

TEST_F(Files, AFailedSaveKeepsTheOldFile) {
  paintcanvas(1, 3);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR1.usr"));
  const std::string before = readsaves("USR1.usr");
  // A directory in the way of the rename: the write fails after the temporary file.
  std::filesystem::create_directories("saves/USR2.usr/inside");
  EXPECT_FALSE(saveregion(1, 0, 739, 45, 555, "USR2.usr"));
  EXPECT_TRUE(troublehas("USR2.usr not saved"));
  EXPECT_TRUE(std::filesystem::is_directory("saves/USR2.usr/inside"));
  EXPECT_EQ(readsaves("USR1.usr"), before);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator("saves")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file left
}

// Damaged, truncated, huge and foreign files: what can be decoded is shown,
// the rest stays as it was, and each is logged.
TEST_F(Files, DamagedFilesShowWhatCanBeReadAndAreLogged) {
  paintcanvas(1, 2);
  ASSERT_TRUE(saveregion(1, 0, 739, 45, 555, "USR1.usr"));
  const std::string whole = readsaves("USR1.usr");
  savesfile("USR2.usr", whole.substr(0, whole.size() / 3));
  savesfile("USR3.usr", "GIF89a not a picture at all");
  savesfile("USR4.usr", whole.substr(0, 60));
  std::filesystem::resize_file("saves/USR1.usr", 0);
  std::ofstream("saves/USR5.usr").close();
  std::filesystem::resize_file("saves/USR5.usr", SAVEDFILEBYTES + 1);

  fillpage(4, 0);
  fillpage(1, 0);
  EXPECT_EQ(showsaved("USR2.usr", 1, 0, 45), 2);
  const kit::Pixel* p = pixelsof(1);
  EXPECT_NE(p[45 * 800 + 10], 0);   // the first rows are there
  EXPECT_EQ(p[555 * 800 + 10], 0);  // the last are not
  EXPECT_TRUE(troublehas("USR2.usr error = 2"));
  for (const char* name : {"USR3.usr", "USR4.usr", "USR1.usr"}) {
    fillpage(1, 0);
    EXPECT_NE(showsaved(name, 1, 0, 45), 0) << name;
    EXPECT_TRUE(samepages(1, 4)) << name;
    EXPECT_TRUE(troublehas(name)) << name;
  }
  EXPECT_NE(showsaved("USR5.usr", 1, 0, 45), 0);
  EXPECT_TRUE(troublehas("too large"));
  EXPECT_FALSE(loadbrush("USR3.usr"));
  EXPECT_TRUE(troublehas("holds no brush"));
}

TEST_F(Files, AHugeBrushHeaderIsCutToTheCanvas) {
  // A header that claims 60000 x 60000 pixels and ends at once.
  kit::pic::Bytes b = kit::pic::encodepcx(imagebuffers[1].pixels, 4, 4, 4, 0, 0);
  b[8] = b[9] = b[10] = b[11] = 0xEA;
  b[66] = 0x00, b[67] = 0xEB;  // and scan lines long enough for it
  EXPECT_TRUE(brushfrombytes(b.data(), b.size()));
  EXPECT_EQ(pointer.brushwidth, BRUSHMAXW);
  EXPECT_EQ(pointer.brushheight, BRUSHMAXH);
}

}  // namespace
