// The drawing studio driven through qlb-replay on the built content: the
// create menu, the drawing screen's first visit, the crayons, the tool
// buttons and their cycling, "OOPS", the text tool with the Quit question,
// and printing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"

namespace {

namespace fs = std::filesystem;
using replayrun::field;
using replayrun::Outcome;
using replayrun::readfile;

// Hover, then click, as a hand on a mouse does.
std::string clickat(int x, int y, const char* button = "left") {
  std::string at = std::to_string(x) + " " + std::to_string(y);
  return "move " + at + "\nwait 60\nclick " + button + " " + at + "\nwait 120\n";
}

// A stroke: press, move in steps, release.
std::string stroke(int x0, int y0, int x1, int y1) {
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
int toolx = 770;
int tooly(int hotspot) { return 40 + 42 * (hotspot - 5) + 20; }
const std::string kQuit = clickat(766, 580);
const std::string kOops = clickat(476, 22);

class Studio : public InScratchDir {
 protected:
  void SetUp() override {
    const fs::path run = QLB_RUN_DIR;
    if (!fs::exists(run / "master.dta") || !fs::exists(run / "qlbgraph.rsc") || !fs::exists(run / "QLB1.FGF"))
      GTEST_SKIP() << "the content build has not made " << run;
    std::ofstream("config.ini", std::ios::binary)
        << "GRAPHICS = " << run.string() << "\r\nSOUND = " << (run / "sound").string()
        << "\r\nSPEECH = " << (run / "speech").string() << "\r\nSAVES = saves\r\n";
    fs::create_directories("saves");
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
  std::string studio(const std::string& dump, const char* key) {
    return field(dump.substr(dump.find("\"studio\":")), key);
  }
};

// The hover text of hotspot n in a dump.
std::string hover(const std::string& dump, int n) {
  std::string at = "{\"number\":" + std::to_string(n) + ",";
  size_t p = dump.find(at);
  if (p == std::string::npos) return "<missing>";
  return field(dump.substr(p + 1), "hovertext");
}

TEST_F(Studio, TheIntroductionsPlayOnTheFirstVisitOnlyAndUntilATrulyChosenToolNothingPaints) {
  Outcome r = replay(kToCreateMenu + "dump\n" + clickat(188, 128) + "wait 400\ndump\n" +
                     // a press on the canvas cuts the phrase and paints nothing
                     stroke(200, 200, 300, 260) + "wait 200\ndump\n" +
                     // back to the main menu and in again: no phrases now
                     kQuit + "key y\nwait 600\ndump\n" + clickat(260, 230) + "wait 300\ndump\n" +
                     clickat(188, 128) + "wait 400\n" + stroke(200, 200, 300, 260) + "dump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 6u);
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,200,95]");
  EXPECT_EQ(hover(r.dumps[0], 5), "\"Drawing\"");
  EXPECT_EQ(hover(r.dumps[0], 6), "\"Animation\"");
  EXPECT_EQ(hover(r.dumps[0], 7), "\"Stamps\"");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,201,95]");
  EXPECT_EQ(studio(r.dumps[1], "tool"), "0");
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100,201]");
  EXPECT_EQ(studio(r.dumps[2], "layerpixels"), "0");
  EXPECT_EQ(field(r.dumps[3], "stack"), "[100]");
  EXPECT_EQ(field(r.dumps[4], "stack"), "[100,200]");
  EXPECT_EQ(field(r.dumps[5], "stack"), "[100,201]");
  EXPECT_EQ(studio(r.dumps[5], "tool"), "1");
  EXPECT_NE(studio(r.dumps[5], "layerpixels"), "0");
}

TEST_F(Studio, EachCrayonGivesItsOwnColourAndRightOfTheLastGivesNothing) {
  Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(50, 585) + "dump\n" +
                     clickat(555, 585, "right") + "dump\n" + clickat(600, 585) + clickat(600, 585, "right") +
                     "dump\n" + clickat(118, 585) + "dump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_EQ(studio(r.dumps[0], "leftcolour"), "2");    // the first crayon
  EXPECT_EQ(studio(r.dumps[1], "rightcolour"), "16");  // the last, white
  EXPECT_EQ(studio(r.dumps[2], "leftcolour"), "2");    // right of the last: nothing
  EXPECT_EQ(studio(r.dumps[2], "rightcolour"), "16");
  EXPECT_EQ(studio(r.dumps[3], "leftcolour"), "4");    // the third crayon (x 115-149)
}

TEST_F(Studio, RightClicksCycleTheButtonsAndClearActsWhenItsButtonIsClicked) {
  Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(6), "right") + "dump\n" +
                     clickat(toolx, tooly(15), "right") + clickat(toolx, tooly(15), "right") + "dump\n" +
                     clickat(toolx, tooly(10), "right") + "dump\n" + clickat(toolx, tooly(5)) +
                     stroke(100, 100, 400, 400) + clickat(toolx, tooly(8), "right") +
                     clickat(toolx, tooly(8), "right") + "dump\n" + clickat(toolx, tooly(8)) + "wait 3000\ndump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 5u);
  // "Squares" once: "Filled Square" at once.
  EXPECT_EQ(studio(r.dumps[0], "tool"), "14");
  EXPECT_EQ(hover(r.dumps[0], 6), "\"Filled Square\"");
  // "Get Brush" twice: "Load Brush" then "Save Brush", which are only placed.
  EXPECT_EQ(hover(r.dumps[1], 15), "\"Save Brush\"");
  EXPECT_EQ(studio(r.dumps[1], "tool"), "14");
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,201]");
  // "EyeDrop" keeps its one tool.
  EXPECT_EQ(hover(r.dumps[2], 10), "\"Eye Dropper\"");
  // "Erasing" twice: the big eraser, then "Clear" placed on the button.
  EXPECT_EQ(hover(r.dumps[3], 8), "\"Clear\"");
  EXPECT_EQ(studio(r.dumps[3], "tool"), "6");
  EXPECT_NE(studio(r.dumps[3], "layerpixels"), "0");
  // Clicked, it wipes the drawing away; the crayon is current again.
  EXPECT_EQ(studio(r.dumps[4], "layerpixels"), "0");
  EXPECT_EQ(studio(r.dumps[4], "tool"), "1");
}

TEST_F(Studio, OopsTakesBackOneStepAtATime) {
  Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(5)) + stroke(100, 100, 300, 100) +
                     stroke(100, 200, 300, 200) + clickat(toolx, tooly(6)) + stroke(400, 300, 500, 400) + "dump\n" +
                     kOops + "dump\n" + kOops + "dump\n" + kOops + kOops + "dump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 4u);
  const long all = std::stol(studio(r.dumps[0], "layerpixels"));
  const long strokes = std::stol(studio(r.dumps[1], "layerpixels"));
  EXPECT_GT(all, strokes);  // the square went
  EXPECT_GT(strokes, 0);
  EXPECT_EQ(studio(r.dumps[2], "layerpixels"), "0");  // both crayon strokes went at once
  EXPECT_EQ(studio(r.dumps[3], "oopscounter"), "0");
}

TEST_F(Studio, TheQuitQuestionTakesItsKeysWhileTheTextToolIsCurrent) {
  Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(12)) + clickat(300, 300) +
                     "type Hi\nwait 200\ndump\ntype hi\nwait 200\ndump\n" + kQuit + "wait 300\ndump\nkey y\nwait 600\n"
                     "dump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 4u);
  EXPECT_EQ(field(r.dumps[0], "texttyping"), "1");
  EXPECT_NE(studio(r.dumps[0], "layerpixels"), "0");
  // Two letters each time: Shift held for the capital writes it once.
  const int after1 = std::stoi(studio(r.dumps[0], "textx")), after2 = std::stoi(studio(r.dumps[1], "textx"));
  EXPECT_EQ(after2 - after1, after1 - 300);
  EXPECT_EQ(field(r.dumps[2], "top"), "845");
  EXPECT_EQ(field(r.dumps[3], "stack"), "[100]");
  EXPECT_EQ(field(r.dumps[3], "texttyping"), "0");
}

TEST_F(Studio, PrintWritesOnePageEachTimeAndWithoutAPrinterLogsMinusOne) {
  fs::create_directories("prints");
  Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(13)) + clickat(toolx, tooly(13)) +
                         "dump\nquit\n",
                     "--print prints");
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_TRUE(fs::exists("prints/print001.pdf"));
  EXPECT_TRUE(fs::exists("prints/print002.pdf"));
  EXPECT_TRUE(troublelog::has("printer returned 0"));
  // No spooler: the code is logged and the screen goes on as it was.
  setenv("CUPS_SERVER", (fs::current_path() / "no-such-socket").c_str(), 1);
  r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(13)) + "dump\n" + clickat(toolx, tooly(6)) +
             "dump\nquit\n");
  unsetenv("CUPS_SERVER");
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_TRUE(troublelog::has("printer returned -1"));
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,201]");
  EXPECT_EQ(studio(r.dumps[1], "tool"), "2");
}

}  // namespace
