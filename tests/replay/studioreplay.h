#pragma once
// The studio's replays: a working directory on the built content with its
// own saves directory, and script pieces that reach the create menu and the
// drawing screen as a child does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"

namespace studioreplay {

namespace fs = std::filesystem;
using replayrun::field;
using replayrun::Outcome;
using replayrun::readfile;

// Hover, then click, as a hand on a mouse does.
inline std::string clickat(int x, int y, const char* button = "left") {
  std::string at = std::to_string(x) + " " + std::to_string(y);
  return "move " + at + "\nwait 60\nclick " + button + " " + at + "\nwait 120\n";
}

// A stroke: press, move in steps, release.
inline std::string stroke(int x0, int y0, int x1, int y1) {
  std::string s = "move " + std::to_string(x0) + " " + std::to_string(y0) + "\nwait 40\npress left " +
                  std::to_string(x0) + " " + std::to_string(y0) + "\nwait 40\n";
  for (int k = 1; k <= 4; ++k)
    s += "move " + std::to_string(x0 + (x1 - x0) * k / 4) + " " + std::to_string(y0 + (y1 - y0) * k / 4) +
         "\nwait 40\n";
  return s + "release left " + std::to_string(x1) + " " + std::to_string(y1) + "\nwait 120\n";
}

// The title skipped, a player named, and "Create Drawings" clicked while the
// main menu speaks: the create menu with its introduction.
const std::string kToCreateMenu = "wait 500\nkey Space\nwait 3000\n" + clickat(196, 175) +
                                  "type Ann\nkey Enter\nwait 200\nkey Enter\nwait 600\n" + clickat(260, 230) +
                                  "wait 300\n";
// "Drawing" clicked during the create menu's introduction.
const std::string kToDrawing = kToCreateMenu + clickat(188, 128) + "wait 400\n";

// Tool buttons by hotspot (their centres), and other buttons.
constexpr int toolx = 770;
inline int tooly(int hotspot) { return 40 + 42 * (hotspot - 5) + 20; }
const std::string kQuit = clickat(766, 580);
const std::string kOops = clickat(476, 22);

class Studio : public InScratchDir {
 protected:
  // Without the phrases (an empty speech directory) no introduction waits.
  bool withspeech = true;

  void SetUp() override {
    const fs::path run = QLB_RUN_DIR;
    if (!fs::exists(run / "master.dta") || !fs::exists(run / "qlbgraph.rsc") || !fs::exists(run / "QLB1.FGF"))
      GTEST_SKIP() << "the content build has not made " << run;
    std::ofstream("config.ini", std::ios::binary)
        << "GRAPHICS = " << run.string() << "\r\nSOUND = " << (run / "sound").string()
        << "\r\nSPEECH = " << (withspeech ? run / "speech" : fs::path("nospeech")).string()
        << "\r\nSAVES = saves\r\n";
    fs::create_directories("saves");
    fs::create_directories("nospeech");
    for (const auto& e : fs::directory_iterator(run)) {
      std::string ext = e.path().extension().string();
      if (ext == ".fgf" || ext == ".FGF" || e.path().filename() == "master.dta" || e.path().filename() == "error.wav")
        fs::copy_file(e.path(), e.path().filename());
    }
  }
  Outcome replay(const std::string& script, const std::string& options = "") {
    Outcome r = replayrun::run(script, options);
    EXPECT_EQ(r.status, 0) << readfile("stderr.txt");
    return r;
  }
  // A field of a screen's section of the dump.
  std::string section(const std::string& dump, const char* name, const char* key) {
    const size_t at = dump.find("\"" + std::string(name) + "\":");
    return at == std::string::npos ? "<missing>" : field(dump.substr(at), key);
  }
  std::string studio(const std::string& dump, const char* key) { return section(dump, "studio", key); }
  bool logged(const std::string& line) { return troublelog::has(line); }
};

// The hover text of hotspot n in a dump.
inline std::string hover(const std::string& dump, int n) {
  std::string at = "{\"number\":" + std::to_string(n) + ",";
  size_t p = dump.find(at);
  if (p == std::string::npos) return "<missing>";
  return field(dump.substr(p + 1), "hovertext");
}

}  // namespace studioreplay
