#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "pettestsupport.h"
#include "savefile.h"

namespace fs = std::filesystem;

namespace {

// A save file made by hand: record k at (k - 1) x 128, a little-endian
// length and the text; zeros between records; the file ends after the last
// text.
std::string handmade(std::initializer_list<const char*> texts) {
  std::string bytes;
  int k = 0;
  for (const char* t : texts) {
    bytes.resize(static_cast<size_t>(k++) * 128, '\0');
    std::string s = t;
    bytes.push_back(static_cast<char>(s.size()));
    bytes.push_back('\0');
    bytes += s;
  }
  return bytes;
}

class SaveFileTest : public PetTest {
 protected:
  fs::path savepath() { return scratch_.path() / "c" / "baby.cdl"; }
  void put(const std::string& bytes) {
    fs::create_directories(savepath().parent_path());
    std::ofstream(savepath(), std::ios::binary) << bytes;
  }
  std::string saved() {
    std::ifstream in(savepath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SaveFileTest, SaveWritesTheRecordLayout) {
  savebaby();
  // Records in the file's order: hunger, health, happiness, education, day,
  // month, body, year; each at (k - 1) x 128; the file ends after "0".
  std::string want(7 * 128 + 3, '\0');
  auto rec = [&](int k, const char* bytes, size_t n) { want.replace((k - 1) * 128, n, bytes, n); };
  rec(1, "\x01\x00" "0", 3);
  rec(2, "\x03\x00" "100", 5);
  rec(3, "\x03\x00" "100", 5);
  rec(4, "\x01\x00" "0", 3);
  rec(5, "\x02\x00" "0 ", 4);
  rec(6, "\x01\x00" "0", 3);
  rec(7, "\x04\x00" "Baby", 6);
  rec(8, "\x01\x00" "0", 3);
  EXPECT_EQ(saved(), want);
  EXPECT_TRUE(forms.boxes.empty());
}

TEST_F(SaveFileTest, SaveWritesOnlyTheRecordsOverTheOldFile) {
  // Each record writes its length and text; the rest of an old file stays,
  // as a random-access Put leaves it.
  put(std::string(2000, 'x'));
  pet.fields = {"35", "80", "60", "12", "17", "4", "1", "Child"};
  savebaby();
  std::string want(2000, 'x');
  std::string records = handmade({"35", "80", "60", "12", "17", "4", "Child", "1"});
  for (int k = 0; k < 8; ++k) {
    size_t n = static_cast<unsigned char>(records[k * 128]) + 2;
    want.replace(k * 128, n, records, k * 128, n);
  }
  EXPECT_EQ(saved(), want);
  // A shorter text over a longer one leaves the old tail in the record, so a
  // file saved by an earlier run loads and saves back to the same bytes.
  std::string earlier = handmade({"15", "100", "100", "3", "12", "11", "Baby", "2"});
  put(earlier);
  pet.fields = {"5", "95", "100", "3", "13", "11", "2", "Baby"};
  savebaby();
  std::string expected = earlier;
  expected.replace(0, 3, "\x01\x00" "5", 3);
  expected.replace(128, 4, "\x02\x00" "95", 4);
  expected.replace(4 * 128 + 2, 2, "13");
  EXPECT_EQ(saved(), expected);
  int entries = 0;
  for (auto& e : fs::directory_iterator(savepath().parent_path())) entries += !e.path().empty();
  EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST_F(SaveFileTest, LoadReadsAHandMadeFileInRecordOrder) {
  put(handmade({"35", "80", "45", "12", "17", "4", "Child", "1"}));
  loadbaby();
  EXPECT_TRUE(forms.boxes.empty());
  const char* expected[petfieldcount] = {"35", "80", "45", "12", "17", "4", "1", "Child"};
  for (int f = 0; f < petfieldcount; ++f) EXPECT_EQ(pet.fields[f], expected[f]) << petfieldnames[f];
  EXPECT_TRUE(pet.overlays[sadoverlay]);  // happiness 45 ran its rule
  savebaby();
  EXPECT_EQ(saved(), handmade({"35", "80", "45", "12", "17", "4", "Child", "1"}));
}

TEST_F(SaveFileTest, LoadRunsTheChangeRulesInRecordOrder) {
  struct Case {
    const char* name;
    std::string file;
    const char* yearbefore;
    const char* message;  // nullptr: the program goes on
    const char* year;
    const char* health;
  };
  const Case cases[] = {
      // The month "12" adds a year before record 8 is read: year 2 becomes 3.
      {"month 12 congratulates", handmade({"0", "100", "100", "0", "5", "12", "Baby", "2"}), "2",
       "Congratulations! You Secceeded In Raising The Baby Proparly! Now You Are Ready To Be A Father!", "3",
       "100"},
      // With year 0 the added year is overwritten by the year record.
      {"month 12 then year record", handmade({"0", "100", "100", "0", "5", "12", "Baby", "0"}), "0", nullptr, "0",
       "100"},
      // A hunger of 100 ends the program at record 1; health is never read.
      {"hunger 100", handmade({"100", "40", "100", "0", "5", "3", "Baby", "0"}), "0",
       "You are irresponsible! He died of hunger!", "0", "100"},
      {"day 30 adds a month", handmade({"0", "100", "100", "0", "30", "7", "Baby", "1"}), "0", nullptr, "1", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forms.boxes.clear();
    startcradlet(&forms, 1, 0);
    pet.fields[yearfield] = c.yearbefore;
    put(c.file);
    loadbaby();
    EXPECT_EQ(pet.fields[yearfield], c.year);
    EXPECT_EQ(pet.fields[healthfield], c.health);
    EXPECT_EQ(pet.ended, c.message != nullptr);
    if (c.message) {
      ASSERT_EQ(forms.boxes.size(), 1u);
      EXPECT_EQ(forms.boxes[0].text, c.message);
    } else {
      EXPECT_TRUE(forms.boxes.empty());
    }
  }
}

TEST_F(SaveFileTest, ADamagedOrMissingFileLeavesTheBabyAsItWas) {
  std::string longrecord = handmade({"0", "100", "100", "0", "5", "3", "Baby", "0"});
  longrecord[2 * 128] = static_cast<char>(200);
  struct Case {
    const char* name;
    std::optional<std::string> file;  // none: no file at all
    const char* why;
  };
  const Case cases[] = {
      {"missing", std::nullopt, "the file does not exist"},
      {"a directory", std::nullopt, "it is not a file"},
      {"a pipe", std::nullopt, "it is not a file"},
      {"empty", std::string(), "record 1 is missing"},
      {"seven records", handmade({"0", "100", "100", "0", "5", "3", "Baby"}), "record 8 is missing"},
      {"last text cut", handmade({"0", "100", "100", "0", "5", "3", "Baby", "0"}).substr(0, 7 * 128 + 2),
       "record 8 is cut short"},
      {"length past the record", longrecord, "record 3 gives a length of 200 bytes"},
      {"hunger not a number", handmade({"lots", "100", "100", "0", "5", "3", "Baby", "0"}),
       "record 1 (hunger) is not a number"},
      {"empty day", handmade({"0", "100", "100", "0", "", "3", "Baby", "0"}), "record 5 (day) is not a number"},
      {"year with a blank", handmade({"0", "100", "100", "0", "5", "3", "Baby", "2 "}),
       "record 8 (year) is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(scratch_.path() / "c");
    if (c.file) put(*c.file);
    if (std::string(c.name) == "a directory") fs::create_directories(savepath());
    if (std::string(c.name) == "a pipe") {
      fs::create_directories(savepath().parent_path());
      ASSERT_EQ(mkfifo(savepath().c_str(), 0600), 0);
    }
    forms.boxes.clear();
    startcradlet(&forms, 1, 0);
    pet.fields = {"20", "90", "70", "3", "9", "2", "1", "Baby"};
    auto before = pet.fields;
    loadbaby();
    EXPECT_EQ(pet.fields, before);
    EXPECT_FALSE(pet.ended);
    ASSERT_EQ(forms.boxes.size(), 1u);
    EXPECT_TRUE(forms.boxes[0].erroricon);
    EXPECT_NE(forms.boxes[0].text.find(c.why), std::string::npos) << forms.boxes[0].text;
    EXPECT_EQ(forms.boxes[0].text.rfind("Could not load c:\\baby.cdl: ", 0), 0u) << forms.boxes[0].text;
    if (std::string(c.name) == "missing") {
      EXPECT_FALSE(fs::exists(scratch_.path() / "c"));  // nothing was created
    }
  }
}

TEST_F(SaveFileTest, LenientDayAndMonthLoadAsWritten) {
  put(handmade({"0", "100", "100", "0", "0 ", "  4", "Baby", "0"}));
  loadbaby();
  EXPECT_TRUE(forms.boxes.empty());
  EXPECT_EQ(pet.fields[dayfield], "0 ");
  EXPECT_EQ(pet.fields[monthfield], "  4");
  onlytimer(agetimer);
  ASSERT_TRUE(firenexttimer(INT64_MAX));
  EXPECT_EQ(pet.fields[dayfield], "1");
}

TEST_F(SaveFileTest, AFailedSaveSaysSoAndKeepsTheOldFile) {
  fs::create_directories(savepath());  // a directory where the file should be
  savebaby();
  ASSERT_EQ(forms.boxes.size(), 1u);
  EXPECT_TRUE(forms.boxes[0].erroricon);
  EXPECT_EQ(forms.boxes[0].text.rfind("Could not save c:\\baby.cdl: ", 0), 0u);
  EXPECT_TRUE(fs::is_directory(savepath()));
  EXPECT_FALSE(pet.ended);
  int entries = 0;
  for (auto& e : fs::directory_iterator(savepath().parent_path())) entries += !e.path().empty();
  EXPECT_EQ(entries, 1);

  forms.boxes.clear();
  fs::remove_all(scratch_.path() / "c");
  std::ofstream(scratch_.path() / "c") << "a file, not a directory";
  savebaby();
  EXPECT_EQ(forms.boxes.size(), 1u);
}

// A save keeps the file's mode: a file the user made readable to others
// stays so, one made private stays private.
TEST_F(SaveFileTest, ASaveKeepsTheFilesMode) {
  for (mode_t mode : {0644, 0600, 0640}) {
    put(handmade({"0", "100", "100", "0", "0", "0", "Baby", "0"}));
    ASSERT_EQ(::chmod(savepath().c_str(), mode), 0);
    savebaby();
    struct stat st {};
    ASSERT_EQ(::stat(savepath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
  EXPECT_TRUE(forms.boxes.empty());
}

// Saves killed at random moments leave the old file or the new one whole,
// and the next save leaves nothing of theirs beside it (nor the randomly
// named temporary files earlier builds left).
TEST_F(SaveFileTest, KilledSavesLeaveNoTemporaryFilesAfterTheNextSave) {
  put(handmade({"0", "100", "100", "0", "0", "0", "Baby", "0"}));
  const std::string good = saved();
  std::ofstream(savepath().string() + ".Ab3xYz", std::ios::binary) << good;  // an earlier build's leftover
  std::ofstream(savepath().parent_path() / "notes.txt") << "the user's own";
  std::mt19937 random(14);
  int leftovers = 0;
  for (int kill = 0; kill < 100; ++kill) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string why;
      for (;;) writefileatomic(savepath(), good, why);
    }
    usleep(std::uniform_int_distribution<useconds_t>(50, 2000)(random));
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(saved(), good) << "kill " << kill;
    leftovers += fs::exists(savepath().string() + ".tmp");
  }
  std::printf("%d of 100 kills left a temporary file until the next save\n", leftovers);
  savebaby();
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(savepath().parent_path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"baby.cdl", "notes.txt"}));
}

TEST(PetRecords, EncodeRefusesTextsTooLongForARecord) {
  PetRecords texts;
  texts.fill("1");
  texts[6] = std::string(126, 'b');
  std::string bytes, why;
  ASSERT_TRUE(encoderecords(texts, bytes, why));
  PetRecords back;
  ASSERT_TRUE(decoderecords(bytes, back, why));
  EXPECT_EQ(back, texts);
  texts[6] += 'b';
  EXPECT_FALSE(encoderecords(texts, bytes, why));
  EXPECT_NE(why.find("record 7"), std::string::npos);
}

TEST(PetDriveC, MapsDosNamesIntoTheDriveDirectory) {
  setenv("CRADLET_DRIVE_C", "/tmp/drive", 1);
  EXPECT_EQ(drivec(), fs::path("/tmp/drive"));
  EXPECT_EQ(dospath("c:\\baby.cdl"), fs::path("/tmp/drive/baby.cdl"));
  EXPECT_EQ(dospath("C:\\pets\\baby.cdl"), fs::path("/tmp/drive/pets/baby.cdl"));
  EXPECT_EQ(dospath("d:\\baby.cdl"), fs::path());
  EXPECT_EQ(dospath("c:\\..\\etc\\passwd"), fs::path());
  EXPECT_EQ(dospath("c:\\a/b"), fs::path());
  unsetenv("CRADLET_DRIVE_C");
  std::string xdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(drivec(), fs::path("/tmp/xdg/cradlet"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", getenv("HOME") ? getenv("HOME") : "/root", 1);
  EXPECT_EQ(drivec(), fs::path(getenv("HOME")) / ".local/share/cradlet");
  if (!xdg.empty()) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
}

}  // namespace
