/*
 * Each case clears the settings, runs the reader over one file text and compares a single
 * setting's value, so the cases pin down the reader's quirks: the three skipped characters, the
 * dropped last character, the key found inside another word, and the cut to 62 characters. The two
 * limit tests check the 1200-byte window and that a second read leaves unfound settings alone.
 */
#include "base/config.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ConfigCase {
  const char* what;
  std::string file;
  int key;
  std::string expected;
};

// Googletest prints a failing case's parameter through this, so only its short description
// appears.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.what; }

class ConfigReader : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigReader, TakesTheValueTheWayTheReaderDoes) {
  const ConfigCase& c = GetParam();
  resetconfig();
  parseconfig(c.file.data(), c.file.size());
  EXPECT_EQ(std::string(datadir(c.key)), c.expected);
}

const std::string longvalue(80, 'v');

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigReader,
    ::testing::Values(
        ConfigCase{"crlf", "SOUND = D:\\data\r\n", SOUNDDIR, "D:\\data/"},
        ConfigCase{"bare line feed loses a character", "SOUND = D:\\data\n", SOUNDDIR, "D:\\dat/"},
        ConfigCase{"end of file loses a character", "SOUND = D:\\data", SOUNDDIR, "D:\\dat/"},
        ConfigCase{"three characters always skipped", "SOUND=D:\\data\r\n", SOUNDDIR, "\\data/"},
        ConfigCase{"key inside an earlier line wins", "ROOT = C:\\SOUNDS\\abc\\data\r\nSOUND = D:\\s\r\n",
                   SOUNDDIR, "bc\\data/"},
        ConfigCase{"letter case matters", "sound = a\r\nSOUND = D:\\s\r\n", SOUNDDIR, "D:\\s/"},
        ConfigCase{"missing key stays empty", "ROOT = C:\\q\r\n", SAVESDIR, ""},
        ConfigCase{"zero byte ends the value", std::string("SAVES = ab\0cd\r\n", 15), SAVESDIR, "a/"},
        ConfigCase{"key at the very end", "GRAPHICS", GRAPHICSDIR, "/"},
        ConfigCase{"empty value", "SPEECH = \r\n", SPEECHDIR, "/"},
        ConfigCase{"long value cut to 62", "SAVES = " + longvalue + "\r\n", SAVESDIR,
                   std::string(62, 'v') + "/"},
        ConfigCase{"every key", "ROOT = r\r\nCDROM = c\r\nSOUND = s\r\nGRAPHICS = g\r\nSPEECH = p\r\nSAVES = v\r\n",
                   GRAPHICSDIR, "g/"}),
    [](const auto& info) {
      // Googletest accepts only letters, digits and underscores in test names, so each other
      // character of the description becomes '_'.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(ConfigReaderLimits, OnlyTheFirst1200BytesAreSearched) {
  resetconfig();
  // SOUND sits at byte 1190, so its value starts at 1198 (1190 + 5 + 3). The search window ends at
  // 1200, leaving "ab", whose last character is dropped as the carriage return; SAVES lies wholly
  // beyond 1200.
  std::string file(1190, ' ');
  file += "SOUND = abc\r\nSAVES = far\r\n";
  parseconfig(file.data(), file.size());
  EXPECT_STREQ(datadir(SOUNDDIR), "a/");  // the value runs to byte 1200
  EXPECT_STREQ(datadir(SAVESDIR), "");
}

TEST(ConfigReaderLimits, ASecondReadKeepsSettingsItDoesNotFind) {
  // No reset between the two reads, so SOUND survives from the first.
  resetconfig();
  std::string first = "SOUND = one\r\nSAVES = two\r\n";
  parseconfig(first.data(), first.size());
  std::string second = "SAVES = three\r\n";
  parseconfig(second.data(), second.size());
  EXPECT_STREQ(datadir(SOUNDDIR), "one/");
  EXPECT_STREQ(datadir(SAVESDIR), "three/");
}

}  // namespace
