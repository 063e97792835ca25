// The title sequence in a replay with the built sounds and phrases: played
// whole, skipped by a key, and the screen black at its end either way.
#include <gtest/gtest.h>

#include "replayrun.h"
#include "rscfile.h"
#include "scratchdir.h"
#include "troublelog.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using replayrun::readfile;

// An 800 x 600 24-bit BMP in one colour.
std::vector<std::uint8_t> bmp(int r, int g, int b) {
  std::vector<std::uint8_t> f = rscfile::blackbmp(800, 600);
  for (std::size_t at = 54; at + 2 < f.size(); at += 3) {
    f[at] = static_cast<std::uint8_t>(b);
    f[at + 1] = static_cast<std::uint8_t>(g);
    f[at + 2] = static_cast<std::uint8_t>(r);
  }
  return f;
}

std::string field(const std::string& dump, const std::string& key) {
  std::string k = "\"" + key + "\":";
  std::size_t at = dump.find(k);
  if (at == std::string::npos) return "<missing>";
  at += k.size();
  std::size_t end = dump.find_first_of(",}", at);
  return dump.substr(at, end - at);
}

class Title : public InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    const fs::path run = QLB_RUN_DIR;
    if (!fs::exists(run / "master.dta") || !fs::exists(run / "speech"))
      GTEST_SKIP() << "the content build has not made " << run;
    fs::create_directories("gfx");
    std::ofstream("config.ini", std::ios::binary)
        << "GRAPHICS = gfx\r\nSOUND = " << (run / "sound").string() << "\r\nSPEECH = " << (run / "speech").string()
        << "\r\nSAVES = saves\r\n";
    fs::copy_file(run / "master.dta", "master.dta");
    // The title's sprite sheets in colours the black end must hide; the
    // logo and the background pictures are missing (logged, drawn as nothing).
    std::vector<rscfile::Entry> entries = {{"TITLSPRT.BMP", 8, bmp(200, 40, 40)},
                                           {"TTLSPRT2.BMP", 8, bmp(40, 200, 40)}};
    std::vector<std::uint8_t> file = rscfile::make(entries);
    std::ofstream("gfx/qlbgraph.rsc", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), file.size());
  }

  // Runs the script; returns the dump lines.
  std::vector<std::string> replay(const std::string& script) {
    replayrun::Outcome r = replayrun::run(script);
    EXPECT_EQ(r.status, 0) << readfile("stderr.txt");
    return r.dumps;
  }
};

// The first dump after start-up runs when the title has ended: its time is
// the title's end. Page 2 is black then, and the display shows it.
TEST_F(Title, PlaysWholeAndEndsBlackWithThePointerShownAgain) {
  std::vector<std::string> d = replay("wait 100\ndump\nshot screen.png\nshotpage 2 black.png\n");
  ASSERT_EQ(d.size(), 1u);
  int end = std::stoi(field(d[0], "time"));
  // The logo sound, the tune and the greeting play one after another.
  EXPECT_GT(end, 1500);
  EXPECT_EQ(field(d[0], "pointerhidden"), "0");
  EXPECT_EQ(readfile("screen.png"), readfile("black.png"));
  std::string log = troublelog::text();
  EXPECT_NE(log.find("OXL.JPG error"), std::string::npos);
  EXPECT_EQ(log.find("TITLSPRT"), std::string::npos);
  EXPECT_EQ(log.find("Could not find sound"), std::string::npos) << log;

  // A key pressed early cuts every wait short: the title ends far sooner, black all the same.
  std::vector<std::string> s = replay("wait 300\nkey Space\nwait 100\ndump\nshot screen.png\nshotpage 2 black.png\n");
  ASSERT_EQ(s.size(), 1u);
  int skipped = std::stoi(field(s[0], "time"));
  EXPECT_LT(skipped, end / 2);
  EXPECT_EQ(field(s[0], "pointerhidden"), "0");
  EXPECT_EQ(readfile("screen.png"), readfile("black.png"));

  // A click does the same.
  std::vector<std::string> c = replay("wait 300\nclick left 400 300\nwait 100\ndump\n");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_LT(std::stoi(field(c[0], "time")), end / 2);
}

}  // namespace
