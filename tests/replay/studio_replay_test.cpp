// The drawing studio driven through qlb-replay on the built content: the
// create menu, the drawing screen's first visit, the crayons, the tool
// buttons and their cycling, "OOPS", the text tool with the Quit question,
// and printing.
#include <algorithm>
#include <map>

#include "studioreplay.h"

namespace {

using namespace studioreplay;
namespace fs = std::filesystem;
using replayrun::field;
using replayrun::Outcome;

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

// F1 and F2 open their pop-ups over the text tool; the pop-up takes its
// keys (Escape closes it) and the text goes on where it stopped.
TEST_F(Studio, ThePopupsOfF1AndF2TakeTheirKeysOverTheTextTool) {
  struct Case {
    const char* key;
    const char* popup;
  };
  for (const Case c : {Case{"F1", "700"}, Case{"F2", "704"}}) {
    Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(12)) + clickat(300, 300) +
                       "type Hi\nwait 200\ndump\nkey " + c.key + "\nwait 400\ndump\nkey Escape\nwait 400\ndump\n" +
                       "type hi\nwait 200\ndump\nquit\n");
    ASSERT_EQ(r.dumps.size(), 4u) << c.key;
    EXPECT_EQ(field(r.dumps[1], "top"), c.popup) << c.key;
    EXPECT_EQ(field(r.dumps[2], "stack"), "[100,201]") << c.key << ": Escape closed the pop-up";
    EXPECT_EQ(field(r.dumps[2], "texttyping"), "1") << c.key;
    EXPECT_EQ(studio(r.dumps[2], "textx"), studio(r.dumps[0], "textx")) << c.key << ": nothing typed meanwhile";
    const int after1 = std::stoi(studio(r.dumps[0], "textx")), after2 = std::stoi(studio(r.dumps[3], "textx"));
    EXPECT_EQ(after2 - after1, after1 - 300) << c.key << ": the text goes on";
  }
}

// The stamp chooser over the stamps screen shows every stamp in its cell,
// the third (the empty stamp) too: no cell is blank or all black. A cell's
// thumbnail is 120 x 120 with its lower-left corner at the cell's.
TEST_F(Studio, EveryCellOfTheStampChooserShowsItsStamp) {
  Outcome r = replay(kToCreateMenu + clickat(188, 388) + "wait 500\nkey Space\nwait 300\n" + clickat(770, 314) +
                     "wait 300\n" + clickat(770, 85) + "wait 400\ndump\nshot chooser.png\nquit\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  ASSERT_EQ(section(r.dumps[0], "chooser", "count"), "3");
  for (int cell = 0; cell < 3; ++cell) {
    const int left = 70 + 125 * cell, bottom = 190;
    const std::string px = replayrun::pngpixels("chooser.png", left, bottom - 119, left + 119, bottom);
    ASSERT_EQ(px.size(), 120u * 120u * 3u) << "cell " << cell + 1;
    // The share of pixels that differ from the thumbnail's ground (its most common colour).
    std::map<std::string, int> colours;
    for (size_t i = 0; i < px.size(); i += 3) ++colours[px.substr(i, 3)];
    int ground = 0;
    for (const auto& [colour, n] : colours) ground = std::max(ground, n);
    const double drawn = 1.0 - ground / (120.0 * 120.0);
    EXPECT_GT(drawn, 0.1) << "cell " << cell + 1 << " is blank or one colour";
  }
}

// The same on a stamps screen: the question takes Escape and "y" after
// typing, and answered No the text tool writes on where it stopped.
TEST_F(Studio, TheStampsScreensQuitQuestionTakesItsKeysWhileTheTextToolIsCurrent) {
  const std::string typing = kToCreateMenu + clickat(188, 388) + "wait 400\nkey Space\nwait 200\n" +
                             clickat(770, 313) + clickat(770, 484) + clickat(300, 300) + "type ab\nwait 200\ndump\n";
  Outcome r = replay(typing + kQuit + "wait 300\ndump\nkey Escape\nwait 400\ndump\ntype cd\nwait 200\ndump\n" +
                     kQuit + "wait 300\nkey y\nwait 600\ndump\nkey g\nwait 400\ndump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 6u);
  EXPECT_EQ(field(r.dumps[0], "texttyping"), "1");
  const int after2 = std::stoi(studio(r.dumps[0], "textx"));
  EXPECT_GT(after2, 300);
  EXPECT_EQ(field(r.dumps[1], "top"), "845");
  EXPECT_EQ(field(r.dumps[1], "texttyping"), "0");
  EXPECT_EQ(field(r.dumps[2], "stack"), "[100,204]") << "Escape answers No";
  EXPECT_EQ(field(r.dumps[2], "texttyping"), "1");
  EXPECT_EQ(std::stoi(studio(r.dumps[3], "textx")) - after2, after2 - 300) << "two more letters";
  EXPECT_EQ(field(r.dumps[4], "stack"), "[100]") << "\"y\" answers Yes";
  EXPECT_EQ(field(r.dumps[4], "texttyping"), "0");
  EXPECT_EQ(field(r.dumps[5], "stack").rfind("[100,300", 0), 0u) << "the main menu's keys work again";
}

// Keys on a stamps screen go to the text tool exactly while it is current:
// back from the chooser "m" is written and leaves the music alone; on the
// overview, with no text tool, "m" changes the music again.
TEST_F(Studio, OnAStampsScreenTheKeysGoToTheTextToolExactlyWhileItIsCurrent) {
  const std::string typing = kToCreateMenu + clickat(188, 388) + "wait 400\nkey Space\nwait 200\n" +
                             clickat(770, 313) + clickat(770, 484) + clickat(300, 300) + "type ab\nwait 200\ndump\n";
  Outcome r = replay(typing + clickat(770, 184) + "wait 400\n" + clickat(338, 479) + "wait 400\ndump\n" +
                     "type mom\nwait 300\ndump\n" + clickat(770, 271) + "wait 300\nkey m\nwait 400\ndump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 4u);
  const int after2 = std::stoi(studio(r.dumps[0], "textx")), width = (after2 - 300) / 2;
  EXPECT_EQ(field(r.dumps[1], "stack"), "[100,204]") << "Cancel closed the chooser";
  EXPECT_EQ(field(r.dumps[1], "texttyping"), "1");
  EXPECT_EQ(std::stoi(studio(r.dumps[2], "textx")), after2 + 3 * width) << "three letters written";
  EXPECT_EQ(field(r.dumps[2], "musictrack"), field(r.dumps[0], "musictrack")) << "and no music changed";
  EXPECT_EQ(section(r.dumps[3], "stamps", "screen"), "0") << "the overview";
  EXPECT_EQ(field(r.dumps[3], "texttyping"), "0");
  EXPECT_NE(field(r.dumps[3], "musictrack"), field(r.dumps[2], "musictrack")) << "\"m\" is the music's key again";
}

TEST_F(Studio, PrintWritesOnePageEachTimeAndWithoutAPrinterLogsMinusOne) {
  fs::create_directories("prints");
  Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(13)) + clickat(toolx, tooly(13)) +
                         "dump\nquit\n",
                     "--print prints");
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_TRUE(fs::exists("prints/print001.pdf"));
  EXPECT_TRUE(fs::exists("prints/print002.pdf"));
  EXPECT_TRUE(logged("printer returned 0"));
  // No spooler: the code is logged and the screen goes on as it was.
  setenv("CUPS_SERVER", (fs::current_path() / "no-such-socket").c_str(), 1);
  r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(13)) + "dump\n" + clickat(toolx, tooly(6)) +
             "dump\nquit\n");
  unsetenv("CUPS_SERVER");
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_TRUE(logged("printer returned -1"));
  EXPECT_EQ(field(r.dumps[0], "stack"), "[100,201]");
  EXPECT_EQ(studio(r.dumps[1], "tool"), "2");
}

// A drawing saved, the program quit and started again, the drawing loaded
// back unchanged; a brush cut, saved, loaded back in the next run, rotated
// and stamped.
TEST_F(Studio, ADrawingAndABrushOutliveTheProgram) {
  const std::string brushbutton = clickat(toolx, tooly(15)), cycle = clickat(toolx, tooly(15), "right");
  Outcome r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(toolx, tooly(5)) + clickat(62 + 35 * 4, 585) +
                     stroke(100, 100, 400, 300) + clickat(toolx, tooly(6)) + stroke(300, 150, 500, 400) +
                     clickat(345, 22) + "wait 400\n" + clickat(130, 130) + "wait 300\nshotpage 1 saved.png\n" +
                     // the brush: the inside of the square's corner
                     clickat(toolx, tooly(15)) + stroke(280, 130, 340, 180) + "dump\n" + cycle + cycle +
                     brushbutton + "wait 200\nquit\n");
  ASSERT_EQ(r.dumps.size(), 1u);
  ASSERT_TRUE(fs::exists("saves/USR1.usr"));
  ASSERT_TRUE(fs::exists("saves/PIC1.bsh"));
  const std::string w = studio(r.dumps[0], "brushwidth"), h = studio(r.dumps[0], "brushheight");
  ASSERT_NE(w, h);
  // A new start with the same saves directory.
  for (const char* f : {"PLAYERS.DTA", "config.DTA"}) fs::remove(f);
  r = replay(kToDrawing + "key Space\nwait 200\n" + clickat(280, 22) + "wait 400\n" + clickat(130, 130) +
             "wait 300\nshotpage 1 loaded.png\n" + cycle + brushbutton + "wait 400\n" + clickat(130, 130) +
             "wait 300\ndump\n" + clickat(toolx, tooly(11)) + "dump\nmove 600 420\nwait 100\n" + clickat(600, 420) +
             "dump\nquit\n");
  ASSERT_EQ(r.dumps.size(), 3u);
  const std::string saved = replayrun::pngpixels("saved.png", 0, 45, 739, 555);
  ASSERT_EQ(saved.size(), 740u * 511u * 3u);
  EXPECT_TRUE(saved == replayrun::pngpixels("loaded.png", 0, 45, 739, 555)) << "the drawing came back changed";
  EXPECT_EQ(studio(r.dumps[0], "brushwidth"), w);  // the same brush
  EXPECT_EQ(studio(r.dumps[0], "brushheight"), h);
  EXPECT_EQ(studio(r.dumps[1], "brushwidth"), h);  // turned a quarter
  EXPECT_EQ(studio(r.dumps[1], "brushheight"), w);
  EXPECT_GT(std::stol(studio(r.dumps[2], "layerpixels")), std::stol(studio(r.dumps[1], "layerpixels")));
}

}  // namespace
