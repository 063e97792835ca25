/*
 * Tests the page table, page selection, the clip rectangle, the scratch-screen stack and
 * GetBuffer, each test on the OnPages fixture. Results are read back through the kit's own
 * queries, the pixels of pages, the files written in the current directory, the kitselections
 * count of calls that reached the kit, and the lines of the trouble log.
 */
#include <filesystem>
#include <set>

#include "screentest.h"
#include "troublelog.h"

namespace {

using namespace screentest;
namespace stdfs = std::filesystem;

// PageTable adds nothing to OnPages; it only gives these tests their own suite name.
class PageTable : public OnPages {};

TEST_F(PageTable, NineDistinctFullPagesAndNoneActive) {
  std::set<int> seen;
  for (int n = 0; n <= FINALPAGE; ++n) {
    EXPECT_EQ(kit::pagewidth(pages.kitpage[n]), 800);
    EXPECT_EQ(kit::pageheight(pages.kitpage[n]), 600);
    seen.insert(pages.kitpage[n]);
  }
  // Nine distinct numbers show that no two pages share a kit page.
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(kit::activepage(), -1);
  EXPECT_EQ(pages.activepage, -1);
}

TEST_F(PageTable, AllocationStopsAtTheFirstPageThatCannotBeMade) {
  freepages();
  resetpages();
  // Leave room in the kit for four pages only.
  std::vector<int> taken;
  for (int n; (n = kit::allocpage(1, 1)) >= 0;) taken.push_back(n);
  // The loop takes every page the kit has left; freeing four of them leaves room for pages 0-3
  // only, so allocatepages fails on page 4, whose slot holds the negative result.
  for (int i = 0; i < 4; ++i) kit::freepage(taken[i]);
  EXPECT_EQ(allocatepages(), 0);
  for (int n = 0; n < 4; ++n) EXPECT_NE(kit::pagepixels(pages.kitpage[n]), nullptr) << n;
  EXPECT_LT(pages.kitpage[4], 0);
}

TEST_F(PageTable, SelectingAPageReachesTheKitOnlyWhenItChanges) {
  setactivepage(3);
  setactivepage(3);
  // The repeated 3 reaches the kit once; 0 then 3 adds two more calls, giving 3.
  EXPECT_EQ(kitselections, 1);
  EXPECT_EQ(kit::activepage(), pages.kitpage[3]);
  setactivepage(0);
  setactivepage(3);
  EXPECT_EQ(kitselections, 3);
  setactivepage(9);  // not a page: nothing happens
  setactivepage(-1);
  EXPECT_EQ(kitselections, 3);
  EXPECT_EQ(pages.activepage, 3);
  // After the dissolve the remembered page is cleared, so the next
  // selection of the same page reaches the kit again.
  setactivepage(2);
  dissolvein();
  int before = kitselections;
  setactivepage(2);
  EXPECT_EQ(kitselections, before + 1);
}

TEST_F(PageTable, FreeingLeavesNoPageActive) {
  setactivepage(4);
  int kitpage = pages.kitpage[4];
  freepages();
  EXPECT_EQ(kit::activepage(), -1);
  EXPECT_EQ(pages.activepage, -1);
  EXPECT_EQ(kit::pagepixels(kitpage), nullptr);
  ASSERT_EQ(allocatepages(), 1);  // the fixture frees these
}

TEST_F(PageTable, ClipRectangleGoesToTheActivePageAndIsRemembered) {
  setactivepage(1);
  setcliprect(0, 739, 45, 555);
  int a, b, c, d;
  kit::getclip(a, b, c, d);
  // getclip reads back what the kit stored for the active page 1.
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 739, 45, 555}));
  EXPECT_EQ((std::vector<int>{pages.clipminx, pages.clipmaxx, pages.clipminy, pages.clipmaxy}),
            (std::vector<int>{0, 739, 45, 555}));
}

TEST_F(PageTable, ScratchScreenPutsPageZeroBackAfterAPopUp) {
  patternpage(0, 11);
  std::vector<kit::Pixel> before(pixelsof(0), pixelsof(0) + 800 * 600);
  // Page 5 is active on purpose: savescratch has to select page 0 itself before saving.
  setactivepage(5);
  savescratch(1);
  EXPECT_EQ(pages.scratchdepth, 1);
  EXPECT_TRUE(stdfs::exists("scratch1.sav"));
  fillpage(0, 0x1234);  // the pop-up draws over the screen
  states.refreshneeded = 0;
  restorescratch(1);
  EXPECT_EQ(pages.scratchdepth, 0);
  EXPECT_EQ(states.refreshneeded, 1);
  // Comparing the whole page shows that the save and restore round trip kept every pixel of the
  // pattern.
  EXPECT_EQ(std::vector<kit::Pixel>(pixelsof(0), pixelsof(0) + 800 * 600), before);
}

TEST_F(PageTable, SixthScratchLevelIsRefusedOnce) {
  for (int i = 1; i <= 5; ++i) {
    // Each level is filled with its own number, so every scratch file holds a different screen.
    fillpage(0, static_cast<kit::Pixel>(i));
    savescratch(1);
    EXPECT_EQ(pages.scratchdepth, i);
  }
  // Removing scratch5.sav first shows that the refused sixth push does not write level 5 again.
  stdfs::remove("scratch5.sav");
  savescratch(1);
  EXPECT_EQ(pages.scratchdepth, 5);
  EXPECT_FALSE(stdfs::exists("scratch5.sav"));  // nothing written on the refused level
  EXPECT_FALSE(stdfs::exists("scratch6.sav"));
  EXPECT_EQ(troublelog::lines(), (std::vector<std::string>{"Trouble--out of scratch screens! "}));
  // Each level holds the screen saved at it.
  for (int i = 4; i >= 1; --i) {
    restorescratch(1);
    // The first restore reads the removed scratch5.sav, so its pixels go unchecked. After that
    // restore the depth is 4; the next, with i 3, shows scratch4.sav, which holds 4, that is i +
    // 1.
    if (i < 4) {
      EXPECT_EQ(pixelsof(0)[12345], static_cast<kit::Pixel>(i + 1));
    }
  }
}

TEST_F(PageTable, ScratchDepthEdgeCases) {
  // Push 0 at depth 0 saves nothing.
  savescratch(0);
  EXPECT_EQ(pages.scratchdepth, 0);
  EXPECT_FALSE(stdfs::exists("scratch1.sav"));
  // Pop at depth 0 shows nothing, stays at 0 and still asks for a refresh.
  fillpage(0, 77);
  restorescratch(1);
  EXPECT_EQ(pages.scratchdepth, 0);
  EXPECT_EQ(states.refreshneeded, 1);
  EXPECT_EQ(pixelsof(0)[0], 77);
  // Restore without pop twice: the same screen both times, depth unchanged.
  fillpage(0, 500);
  savescratch(1);
  fillpage(0, 9);
  // Restoring without a pop shows the top level but leaves the depth at 1, so the same file can be
  // shown again.
  restorescratch(0);
  EXPECT_EQ(pixelsof(0)[799], 500);
  fillpage(0, 9);
  restorescratch(0);
  EXPECT_EQ(pixelsof(0)[800 * 600 - 1], 500);
  EXPECT_EQ(pages.scratchdepth, 1);
  // Push 0 overwrites the top level.
  fillpage(0, 600);
  savescratch(0);
  fillpage(0, 9);
  restorescratch(1);
  EXPECT_EQ(pixelsof(0)[0], 600);
  EXPECT_TRUE(troublelog::lines().empty());
}

TEST_F(PageTable, GetBufferCopiesTheRegionBottomRowFirst) {
  patternpage(6, 3);
  ASSERT_EQ(GetBuffer(6, 2, 10, 29, 5, 20), 1);  // rows 10-29, columns 10-14
  const kit::Pixel* buf = imagebuffers[2].pixels;
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 5; ++c) ASSERT_EQ(buf[r * 5 + c], pixelsof(6)[(29 - r) * 800 + 10 + c]) << r << "," << c;
  EXPECT_EQ(pages.activepage, 6);
  // The whole page fits.
  ASSERT_EQ(GetBuffer(6, 1, 0, 599, 800, 600), 1);
  EXPECT_EQ(imagebuffers[1].pixels[0], pixelsof(6)[599 * 800]);
  EXPECT_TRUE(troublelog::lines().empty());
}

TEST_F(PageTable, GetBufferRefusalsAndTheirLogLines) {
  // Puts 301 on top of the state stack, so every log line names 301 as the caller.
  states.stack[states.counter] = 301;
  // 1601 x 1602 = 2564802 is just over BUFFERSIZE, 65536 x 65536 = 2^32 would wrap to 0 in 32-bit
  // arithmetic, and width -1 becomes a huge unsigned size. The accepted 6x6 at 794,5 fills columns
  // 794-799 and rows 0-5 exactly.
  struct Case {
    int page, buffer, x, y, w, h;
    const char* line;  // nullptr: accepted
  } cases[] = {
      {9, 1, 0, 10, 1, 1, " Page greater than Final in GetBuffer. Called from 301 "},
      {-1, 1, 0, 10, 1, 1, " Page greater than Final in GetBuffer. Called from 301 "},
      {0, 4, 0, 10, 1, 1, " Buffer requested not equal to 1 or 2. Called from 301 "},
      {0, 0, 0, 10, 1, 1, " Buffer requested not equal to 1 or 2. Called from 301 "},
      {0, 3, 0, 10, 2563202, 1, " Overflow called for in buffer3 in GetBuffer. Called from 301 "},
      {0, 2, 0, 10, 1601, 1602, " Overflow called for in buffer2 in GetBuffer. Called from 301 "},
      {0, 2, 0, 10, -1, 5, " Overflow called for in buffer2 in GetBuffer. Called from 301 "},
      {0, 2, 0, 10, 65536, 65536, " Overflow called for in buffer2 in GetBuffer. Called from 301 "},
      // Exactly 2563201 pixels passes the size test; such a region cannot lie
      // on the page, which is refused with a line of its own.
      {0, 1, 0, 10, 2563201, 1, " Region 2563201x1 at 0,10 outside the page in GetBuffer. Called from 301 "},
      {0, 1, 795, 10, 6, 1, " Region 6x1 at 795,10 outside the page in GetBuffer. Called from 301 "},
      {0, 1, 0, 4, 1, 6, " Region 1x6 at 0,4 outside the page in GetBuffer. Called from 301 "},
      {0, 1, -1, 10, 1, 1, " Region 1x1 at -1,10 outside the page in GetBuffer. Called from 301 "},
      {0, 1, 0, 600, 1, 1, " Region 1x1 at 0,600 outside the page in GetBuffer. Called from 301 "},
      {0, 1, 0, 10, -1, 0, " Region -1x0 at 0,10 outside the page in GetBuffer. Called from 301 "},
      {0, 1, 794, 5, 6, 6, nullptr},
      {0, 1, 0, 0, 0, 0, nullptr},
  };
  // Page 0 is filled so that the accepted copies read defined pixels.
  fillpage(0, 42);
  for (const Case& c : cases) {
    // Accepted cases copy into buffer 1 and may overwrite this 7, so only the refusals check that
    // it stayed.
    imagebuffers[1].pixels[0] = 7;
    // Clearing the log file before each call lets the log check see only this call's line.
    std::remove("trouble.dta");
    int r = GetBuffer(c.page, c.buffer, c.x, c.y, c.w, c.h);
    if (c.line) {
      EXPECT_EQ(r, 0) << c.line;
      EXPECT_EQ(troublelog::lines(), std::vector<std::string>{c.line});
      EXPECT_EQ(imagebuffers[1].pixels[0], 7) << c.line;
    } else {
      EXPECT_EQ(r, 1) << c.x << "," << c.y;
      EXPECT_TRUE(troublelog::lines().empty());
    }
  }
}

}  // namespace
