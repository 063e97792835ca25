// Dinosaur digging: the target and the decoy, the deal, the levels, the moves
// and what they cost, the win, the loss under the earth, and master data with
// too few or too many dinosaurs.
#include "explore/digging.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/window.h"
#include "explore/exploretest.h"
#include "fgffixture.h"
#include "screen/pages.h"
#include "screen/refresh.h"
#include "screen/text.h"
#include "troublelog.h"

namespace {

constexpr int kFrame = 18, kBox = 17;

class Digging : public exploretest::OnExplore {
 protected:
  void SetUp() override {
    OnExplore::SetUp();
    patternpage(0, 3);  // the "pictures" the bones are cut from
  }
  // Builds a game at a level and leaves it in play.
  void build(int level) {
    gameflow.level = level;
    onstack(STATE_DIGGING, 0);
    noclick();
    diggingscreen();  // phase 0
    popto(STATE_DIGGING);
    noclick();
    diggingscreen();  // phase 9
  }
  void act(int hotspot) {
    click(hotspot);
    diggingscreen();
    noclick();
  }
  int spotof(int owner, int bone = 0) {
    for (int s = 0; s < DIGSPOTS; ++s)
      if (digging.spots[s].owner == owner && (bone == 0 || digging.spots[s].bone == bone) &&
          digging.spots[s].state != SPOT_PLACED && digging.spots[s].state != SPOT_DISCARDED)
        return s;
    return -1;
  }
  // Digs (where needed) and picks up the bone of spot s.
  void pickup(int s) {
    if (hotspotstate.hotspots[5 + s].value1 == 0) act(5 + s);
    act(5 + s);
  }
  kit::Pixel at(int page, int x, int y) { return pixelsof(page)[y * 800 + x]; }
};

TEST_F(Digging, TheTargetIsNeverFourAndTheDecoyAnotherDinosaur) {
  for (int count : {8, 11, 2, 5}) {
    setdinosaurs(count);
    std::set<int> targets;
    for (int i = 0; i < 40; ++i) {
      build(1);
      ASSERT_EQ(topstate(), STATE_DIGGING) << count;
      const int t = digging.target, d = digging.decoy;
      EXPECT_NE(t, 4);
      EXPECT_NE(d, t);
      EXPECT_GE(t, 1);
      EXPECT_LE(t, std::min(count, 8));
      EXPECT_GE(d, 1);
      EXPECT_LE(d, std::min(count, 8));
      targets.insert(t);
    }
    EXPECT_GE(targets.size(), count == 2 ? 2u : 3u) << count;
  }
}

TEST_F(Digging, UsedFlagsSteerTheTargetAndStartAgainAfterManyDraws) {
  // Lately used dinosaurs are not drawn while others are left.
  digging.used[1] = digging.used[2] = 1;
  build(1);
  EXPECT_NE(digging.target, 1);
  EXPECT_NE(digging.target, 2);
  EXPECT_EQ(digging.used[1], 1);
  EXPECT_EQ(digging.used[digging.target], 1);
  // All used: a hundred draws, the last one taken, the flags start again.
  digging.used.fill(1);
  build(1);
  int set = 0;
  for (int k = 0; k <= DIGDINOSAURS; ++k) set += k != 4 && digging.used[k];
  EXPECT_EQ(set, 1);  // the target's (and 4, marked at every pass)
  EXPECT_EQ(digging.used[digging.target], 1);
  EXPECT_NE(digging.target, 4);
}

TEST_F(Digging, TooFewDinosaursGoBackToTheExploreMenu) {
  for (int count : {0, 1}) {
    setdinosaurs(count);
    onstack(STATE_DIGGING, 0);
    diggingscreen();
    EXPECT_EQ(topstate(), STATE_EXPLOREMENU) << count;
    auto lines = troublelog::lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Too few dinosaurs"), std::string::npos);
  }
}

TEST_F(Digging, DealsSixBonesOfEachDinosaurOnTwelveSpots) {
  for (int i = 0; i < 10; ++i) {
    build(3);
    std::set<int> target, decoy;
    for (const DigSpot& s : digging.spots) {
      ASSERT_TRUE(s.owner == OWNER_TARGET || s.owner == OWNER_DECOY);
      (s.owner == OWNER_TARGET ? target : decoy).insert(s.bone);
    }
    EXPECT_EQ(target, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(decoy, (std::set<int>{1, 2, 3, 4, 5, 6}));
  }
}

TEST_F(Digging, EachLevelUncoversAndCounts) {
  struct {
    int level, dug, state, tries;
  } cases[] = {{1, 1, SPOT_UNCOVERED, 8}, {2, 0, SPOT_BURIED, 10}, {3, 0, SPOT_BURIED, 10}};
  for (auto& c : cases) {
    const auto start = win::virtualtime();
    build(c.level);
    EXPECT_EQ(staterecord(STATE_DIGGING).phase, 1);
    EXPECT_EQ(digging.tries, c.tries) << c.level;
    for (int s = 0; s < DIGSPOTS; ++s) {
      EXPECT_EQ(hotspotstate.hotspots[5 + s].value1, c.dug) << c.level;
      EXPECT_EQ(digging.spots[s].state, c.state) << c.level;
    }
    // Level 2 showed the bones for 950 cycles first.
    if (c.level == 2) {
      EXPECT_GE(win::virtualtime() - start, 950u);
    }
    EXPECT_EQ(pointer.brushmaxy, 545);
    EXPECT_EQ(pointer.brushmaxx, 799);
  }
}

TEST_F(Digging, WhatEachMoveCostsAtEachLevel) {
  struct {
    int level, dig, decoyonframe;
  } cases[] = {{1, 0, 1}, {2, 1, 0}, {3, 1, 1}};
  for (auto& c : cases) {
    build(c.level);
    const int start = digging.tries;
    const int s = spotof(OWNER_DECOY);
    if (c.level > 1) {
      act(5 + s);
      EXPECT_EQ(digging.spots[s].state, SPOT_UNCOVERED);
    }
    EXPECT_EQ(digging.tries, start - c.dig) << c.level;
    act(5 + s);
    EXPECT_EQ(digging.carried, s);
    EXPECT_EQ(pointer.brushpreview, 1);
    act(kFrame);
    EXPECT_EQ(digging.tries, start - c.dig - c.decoyonframe) << c.level;
    EXPECT_EQ(digging.carried, s) << "the decoy's bone stays on the pointer";
    // Another spot while a bone is carried does nothing.
    const int other = spotof(OWNER_TARGET);
    act(5 + other);
    EXPECT_EQ(digging.carried, s);
    act(kBox);
    EXPECT_EQ(digging.spots[s].state, SPOT_DISCARDED);
    EXPECT_EQ(digging.spots[s].x, OFFPAGE);
    EXPECT_EQ(digging.carried, NOBONE);
    EXPECT_EQ(pointer.brushpreview, 0);
    // The target's bone: refused by the box, laid in its place on the frame.
    const int t = spotof(OWNER_TARGET);
    pickup(t);
    const int tries = digging.tries;
    act(kBox);
    EXPECT_EQ(digging.carried, t);
    EXPECT_EQ(digging.tries, tries);
    act(kFrame);
    const Bone& b = master.dinosaurs[digging.target].bones[digging.spots[t].bone];
    EXPECT_EQ(digging.spots[t].state, SPOT_PLACED);
    EXPECT_EQ(digging.spots[t].x, b.placex + 520);
    EXPECT_EQ(digging.spots[t].y, b.placey - master.dinosaurs[digging.target].height + 320);
    EXPECT_EQ(digging.carried, NOBONE);
    // A placed bone's spot gives nothing more.
    act(5 + t);
    EXPECT_EQ(digging.carried, NOBONE);
  }
}

TEST_F(Digging, TheBoneCarriedIsTheBoneCutFromThePicture) {
  build(1);
  const int s = spotof(OWNER_DECOY, 3);
  act(5 + s);
  const Bone& b = master.dinosaurs[digging.decoy].bones[3];
  const int w = b.x2 - b.x1, h = b.y2 - b.y1;
  EXPECT_EQ(pointer.brushwidth, w);
  EXPECT_EQ(pointer.brushheight, h);
  const BoneImage& image = boneimage(digging.decoy, 2);
  ASSERT_EQ(image.width, w);
  for (int i : {0, w - 1, w * h - 1}) EXPECT_EQ(imagebuffers[3].pixels[i], image.pixels[i]) << i;
  // Cut with its lower-left corner at (x1, y2): the first row is row y2.
  EXPECT_EQ(image.pixels[0], patternvalue(b.x1, b.y2));
}

TEST_F(Digging, TheTriesShownChangeAtOnce) {
  fgffixture::writefont("font3.fgf", 16, 12, 8);
  loadfonts();
  build(3);
  const int s = spotof(OWNER_DECOY);
  auto triesarea = [&] {
    std::vector<kit::Pixel> v;
    for (int y = 400; y <= 425; ++y)
      for (int x = 680; x <= 720; ++x) v.push_back(at(0, x, y));
    return v;
  };
  act(5 + s);  // dug: 10 becomes 9
  auto shown = triesarea();
  refreshscreen();
  EXPECT_EQ(shown, triesarea()) << "after digging";
  digging.tries = 10;
  refreshscreen();
  act(5 + s);
  act(kFrame);  // the decoy laid on the frame: 10 becomes 9
  ASSERT_EQ(digging.tries, 9);
  shown = triesarea();
  refreshscreen();
  EXPECT_EQ(shown, triesarea()) << "after a decoy bone on the frame";
}

TEST_F(Digging, SixTargetBonesWin) {
  build(1);
  for (int b = 1; b <= 6; ++b) {
    ASSERT_EQ(topstate(), STATE_DIGGING) << b;
    act(5 + spotof(OWNER_TARGET, b));
    act(kFrame);
  }
  EXPECT_EQ(digging.result, 0);
  diggingscreen();  // noticed at the start of the next pass
  EXPECT_EQ(digging.result, 1);
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "You won! Again?");
  EXPECT_EQ(screentexts.answercodes[1], ANSWER_STAY);
  EXPECT_EQ(staterecord(STATE_DIGGING).phase, 0);
  for (const DigSpot& s : digging.spots) EXPECT_EQ(s.state, SPOT_BURIED);
}

TEST_F(Digging, TriesBelowZeroLoseUnderTheEarth) {
  build(3);
  patternpage(8, 11);
  // Tries may reach 0 and play goes on.
  digging.tries = 1;
  const int s = spotof(OWNER_DECOY);
  act(5 + s);
  EXPECT_EQ(digging.tries, 0);
  diggingscreen();
  EXPECT_EQ(topstate(), STATE_DIGGING);
  act(5 + s);
  act(kFrame);  // a decoy bone on the frame at level 3: -1
  EXPECT_EQ(digging.tries, -1);
  EXPECT_EQ(pointer.brushpreview, 1);
  diggingscreen();
  EXPECT_EQ(digging.result, 2);
  EXPECT_EQ(topstate(), STATE_QUESTION);
  EXPECT_STREQ(screentexts.questiontext, "Sorry! Play Again?");
  // The earth covers the whole screen, and no bone floats over it.
  EXPECT_TRUE(samepages(0, 8));
  EXPECT_EQ(pointer.brushpreview, 0);
  for (int h = 5; h <= 16; ++h) EXPECT_EQ(hotspotstate.hotspots[h].value1, 2);
  for (const DigSpot& spot : digging.spots) EXPECT_EQ(spot.state, SPOT_DISCARDED);
  // A refresh of the lost game shows only the background.
  staterecord(STATE_DIGGING).phase = 1;
  onstack(STATE_DIGGING, 1);
  patternpage(2, 12);
  paintdigging();
  EXPECT_TRUE(samepages(0, 2));
}

TEST_F(Digging, TheDiscardLabelFollowsThePointer) {
  build(1);
  patternpage(3, 21);
  patternpage(2, 22);
  refreshscreen();
  input.currenthotspot = kBox;
  diggingscreen();
  EXPECT_EQ(digging.labelshown, 1);
  EXPECT_EQ(at(0, 538, 481), at(3, 2, 54));
  diggingscreen();
  EXPECT_EQ(digging.labelshown, 1);
  input.currenthotspot = 0;
  diggingscreen();
  EXPECT_EQ(digging.labelshown, 0);
  EXPECT_EQ(at(0, 538, 481), at(2, 538, 481));
}

TEST_F(Digging, CutBonesLogsLargeBonesAndRefusesOnesThatCannotFit) {
  setdinosaurs(2);
  master.dinosaurs[1].bones[1] = Bone{.x1 = 0, .y1 = 10, .x2 = 300, .y2 = 40};    // too large for the frame
  master.dinosaurs[1].bones[2] = Bone{.x1 = 0, .y1 = 0, .x2 = 799, .y2 = 599};    // larger than a bone image
  master.dinosaurs[2].bones[4] = Bone{.x1 = 50, .y1 = 60, .x2 = 50, .y2 = 30};    // no size
  cutbones();
  EXPECT_EQ(boneimage(1, 0).width, 300);
  EXPECT_EQ(boneimage(1, 1).width, 0);
  EXPECT_EQ(boneimage(2, 3).width, 0);
  EXPECT_EQ(boneimage(2, 0).width, 30);
  auto lines = troublelog::lines();
  int large = 0, refused = 0;
  for (const auto& l : lines) {
    large += l.find("bones too large for frame. i=1 j=0") != std::string::npos;
    refused += l.find("cannot be cut") != std::string::npos;
  }
  EXPECT_EQ(large, 1);
  EXPECT_EQ(refused, 2);
}

TEST_F(Digging, BonesInTheGroundSitInTheirHole) {
  build(1);
  const int s = 4;  // hotspot 9: 156-283 x 169-293
  DigSpot& spot = digging.spots[s];
  const Bone& b = master.dinosaurs[spot.owner == OWNER_DECOY ? digging.decoy : digging.target].bones[spot.bone];
  fillpage(2, 0x1234);
  fillpage(3, 0);
  paintdigging();
  const BoneImage& image = boneimage(spot.owner == OWNER_DECOY ? digging.decoy : digging.target, spot.bone - 1);
  // Lower-left corner at the spot's (left + dx, bottom - 2 - dy).
  EXPECT_EQ(at(0, 156 + b.dx, 291 - b.dy), image.pixels[0]);
}

}  // namespace

namespace {

// The present step draws the carried bone over page 0 for the moment of the
// copy and puts back what it covered, wherever the pointer is: along the top
// and the bottom of the screen too, where the bone is clipped at y 545.
TEST_F(Digging, ACarriedBoneLeavesNoTrail) {
  build(1);
  act(5 + spotof(OWNER_DECOY));
  ASSERT_EQ(pointer.brushpreview, 1);
  refreshscreen();
  std::vector<kit::Pixel> before(pixelsof(0), pixelsof(0) + 800 * 600);
  const int shows = display.shows;
  for (int y : {0, 8, 30, 44, 300, 540, 560, 599}) {
    for (int x : {0, 300, 780}) {
      pointer.pointerx = x;
      pointer.pointery = y;
      present();
      ASSERT_TRUE(std::equal(before.begin(), before.end(), pixelsof(0))) << x << ", " << y;
    }
  }
  EXPECT_GT(display.shows, shows);
}

// Another window taking the focus sets phase 9 (the level's start) back to
// 1: the start runs all the same, so a game after a lost one does not begin
// with the lost game's tries.
TEST_F(Digging, AFocusChangeBeforeTheLevelsStartStillStartsIt) {
  digging.tries = -1;  // the game before was lost
  digging.level = 3;
  gameflow.level = 1;
  onstack(STATE_DIGGING, 0);
  noclick();
  diggingscreen();  // built: phase 9
  popto(STATE_DIGGING);
  ASSERT_EQ(staterecord(STATE_DIGGING).phase, 9);
  focusreset();
  diggingscreen();
  EXPECT_EQ(topstate(), STATE_DIGGING);
  EXPECT_EQ(digging.tries, 8);
  EXPECT_EQ(digging.result, 0);
  for (int s = 0; s < DIGSPOTS; ++s) EXPECT_EQ(digging.spots[s].state, SPOT_UNCOVERED) << s;
}

}  // namespace
