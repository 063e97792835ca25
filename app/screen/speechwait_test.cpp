// The speech wait on the real pass: the window procedure, the driver, the
// hotspot step and the virtual sound device, driven by a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio.h"
#include "base/players.h"
#include "core/window.h"
#include "scratchdir.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/speechwait.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "sound/wavfixture.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

constexpr int kScreen = 101;  // the screen beneath; any state number serves

struct Pass {
  std::uint32_t time;
  int top, clickkind, clickedhotspot, speaking;
};

// The screen beneath on an empty stack with its one hotspot (100-200 x
// 100-200); sound on the virtual device, settings and input fresh.
void screenbeneath() {
  audio::usevirtual(win::ticks);
  resetsound();
  resetsettings();
  resetprogramstates();
  resetinput();
  resethotspots();
  wavfixture::write("error.wav", wavfixture::lasting(10));
  states.counter = 0;
  states.stack[0] = kScreen;
  makehotspot({.number = 1, .left = 100, .top = 100, .right = 200, .bottom = 200, .leftstate = kScreen,
               .rightstate = kScreen, .active = 1});
  hotspotstate.hotspotcount = 1;
}

// Runs the program's passes over a script from a screen with one hotspot
// (100-200 x 100-200) that has just pushed the speech wait after a
// one-second phrase; returns the state after each pass. pending is the
// hotspot of the click that brought the child to the screen, still in the
// input fields as the screen starts its introduction.
std::vector<Pass> run(const char* text, int pending = 0) {
  win::Script script;
  std::string error;
  EXPECT_TRUE(win::parsescript(text, script, error)) << error;
  win::usescript(script);
  screenbeneath();
  std::snprintf(soundpaths.speechdir.data(), 64, "talk/");
  wavfixture::write("talk/hello.wav", wavfixture::lasting(1000));
  EXPECT_TRUE(win::createwindow("Quillbee 1.0l", windowprocedure));
  EXPECT_TRUE(win::showwindow());
  EXPECT_TRUE(initsound());
  for (StateRecord& r : states.records) r.hotspotsenabled = 1;
  staterecord(kScreen).phase = 1;
  input.clickedhotspot = pending;
  EXPECT_TRUE(speak("hello", 0, 0));
  incrementprogramstate(SPEECHWAITSTATE);

  std::vector<Pass> passes;
  for (int guard = 0; guard < 100000; ++guard) {
    win::Message m;
    if (win::peekmessage(m)) {
      win::getmessage(m);
      if (m.type == win::WM_QUIT) break;
      win::dispatchmessage(m);
      continue;
    }
    if (!input.appactive) continue;  // the loop runs no pass in the background
    // The input poll's part: the hotspot under the pointer.
    int x = 0, y = 0;
    win::pointerposition(x, y);
    input.currenthotspot = hotspotat(x, y);
    maindriver();
    passes.push_back({win::ticks(), topstate(), input.clickkind, input.clickedhotspot, channelstatus(8)});
  }
  closesound();
  return passes;
}

// Passes that ended with a click pending for the screen beneath; the last
// such click's hotspot goes to `hotspot` when asked for.
int clicksbeneath(const std::vector<Pass>& passes, int* hotspot = nullptr) {
  int n = 0;
  for (const Pass& p : passes) {
    if (p.top == kScreen && p.clickkind == 1) {
      ++n;
      if (hotspot) *hotspot = p.clickedhotspot;
    }
  }
  return n;
}

// The virtual time at which the speech wait left the stack.
std::uint32_t popped(const std::vector<Pass>& passes) {
  for (const Pass& p : passes)
    if (p.top == kScreen) return p.time;
  return 0;
}

using SpeechWait = InScratchDir;

TEST_F(SpeechWait, AClickCutsThePhraseAndReachesTheScreenBeneathOnce) {
  auto passes = run("wait 250\nmove 150 150\nwait 50\npress left 150 150\nwait 40\nrelease left 150 150\nwait 2000\n");
  std::uint32_t t = popped(passes);
  EXPECT_GE(t, 300u);
  EXPECT_LT(t, 320u) << "the click ends the wait at once";
  for (const Pass& p : passes) {
    if (p.time < 300) {
      EXPECT_EQ(p.speaking, audio::STATUS_PLAYING) << p.time;
    }
    if (p.time >= t) {
      EXPECT_EQ(p.speaking, 0) << "the phrase stops with the wait, at " << p.time;
    }
  }
  int hotspot = 0;
  EXPECT_EQ(clicksbeneath(passes, &hotspot), 1);
  EXPECT_EQ(hotspot, 1);
  EXPECT_EQ(states.speechinterrupted, 1);
  EXPECT_EQ(states.counter, 0) << "the wait popped itself, nothing else moved";
  EXPECT_EQ(hotspotstate.hotspots[1].leftstate, kScreen) << "the screen's hotspots come back";
  EXPECT_EQ(hotspotstate.hotspots[1].rightstate, kScreen);
  EXPECT_EQ(staterecord(SPEECHWAITSTATE).phase, 0);
}

TEST_F(SpeechWait, AKeyOnlyCutsThePhrase) {
  auto passes = run("wait 300\nkey a\nwait 2000\n");
  std::uint32_t t = popped(passes);
  EXPECT_GE(t, 300u);
  EXPECT_LT(t, 320u);
  EXPECT_EQ(clicksbeneath(passes), 0);
  EXPECT_EQ(states.speechinterrupted, 0);
}

// The child clicked "Exploring" (hotspot 7 of the main menu); the explore
// menu then speaks its introduction, and hotspot 7 there is "Cards". A key
// that cuts the phrase opens nothing, and a click still acts on its own
// hotspot.
TEST_F(SpeechWait, TheClickThatLedToTheScreenIsNotHandedBackAfterAKey) {
  auto passes = run("wait 300\nkey a\nwait 2000\n", 1);
  EXPECT_LT(popped(passes), 320u);
  int hotspot = 0;
  EXPECT_EQ(clicksbeneath(passes), 0) << "a key only cuts the phrase";
  EXPECT_EQ(states.speechinterrupted, 0);
  EXPECT_EQ(input.clickedhotspot, 0);

  passes = run("wait 250\nmove 150 150\nwait 50\npress left 150 150\nwait 40\nrelease left 150 150\nwait 2000\n", 1);
  EXPECT_EQ(clicksbeneath(passes, &hotspot), 1);
  EXPECT_EQ(hotspot, 1);

  passes = run("wait 2000\n", 1);
  EXPECT_EQ(clicksbeneath(passes), 0) << "nor when the phrase ends on its own";
}

// A touchpad's tap: the press and the release reach the same pass, so the
// button is up again before the wait looks. The tap still cuts the phrase
// and acts on its hotspot, at once; a key after a tap on no hotspot opens
// nothing.
TEST_F(SpeechWait, ATapWhoseButtonIsUpAlreadyCutsThePhraseAndActs) {
  auto passes = run("wait 250\npress left 150 150\nrelease left 150 150\nwait 2000\n", 1);
  EXPECT_LT(popped(passes), 270u);
  int hotspot = 0;
  EXPECT_EQ(clicksbeneath(passes, &hotspot), 1);
  EXPECT_EQ(hotspot, 1);

  passes = run("wait 250\npress left 50 50\nrelease left 50 50\nwait 100\nkey a\nwait 2000\n", 1);
  EXPECT_LT(popped(passes), 270u);
  EXPECT_EQ(clicksbeneath(passes), 0);

  passes = run("wait 250\npress right 150 150\nrelease right 150 150\nwait 2000\n", 1);
  EXPECT_GE(popped(passes), 1000u) << "a right click does not cut the phrase";
  EXPECT_EQ(clicksbeneath(passes), 0);
}

TEST_F(SpeechWait, ThePhraseEndsOnItsOwn) {
  auto passes = run("wait 2000\n");
  std::uint32_t t = popped(passes);
  EXPECT_GE(t, 1000u);
  EXPECT_LT(t, 1010u) << "the wait ends when the phrase does";
  EXPECT_EQ(clicksbeneath(passes), 0);
  EXPECT_EQ(hotspotstate.hotspots[1].leftstate, kScreen);
}

TEST_F(SpeechWait, LosingTheFocusLeavesTheWait) {
  auto passes = run("wait 300\ndeactivate\nwait 50\nactivate\nwait 1000\n");
  std::uint32_t t = popped(passes);
  EXPECT_GE(t, 300u);
  EXPECT_LT(t, 360u);
  EXPECT_EQ(clicksbeneath(passes), 0);
  EXPECT_EQ(staterecord(SPEECHWAITSTATE).phase, 0);
  EXPECT_EQ(states.counter, 0);
  EXPECT_EQ(hotspotstate.hotspots[1].leftstate, kScreen) << "the screen's hotspots come back";
  EXPECT_EQ(hotspotstate.savelevel, 0);
}

// The phrase ends on the very pass in which the button is held: the click is
// still the screen's, as when it comes while the phrase plays.
TEST_F(SpeechWait, AClickAsThePhraseEndsStillReachesTheScreen) {
  win::usescript();
  screenbeneath();
  ASSERT_TRUE(initsound());
  incrementprogramstate(SPEECHWAITSTATE);
  speechwait();
  ASSERT_FALSE(ischannelplaying(8)) << "the phrase is over";
  input.leftheld = 1;
  input.clickedhotspot = 1;
  speechwait();
  EXPECT_EQ(topstate(), kScreen);
  EXPECT_EQ(input.clickedhotspot, 1);
  EXPECT_EQ(input.clickkind, 1);
  EXPECT_EQ(states.speechinterrupted, 1);
  EXPECT_EQ(states.refreshneeded, 0) << "the screen beneath is refreshed in the pass that pops the wait";
  closesound();
}

}  // namespace
