/*
 * Tests of the sound service over a virtual audio device driven by the scripted clock, so
 * win::sleep moves playback on without real waiting. Each test starts from reset sound, program
 * and input state in a scratch directory of short WAV fixtures, and calls start where it needs the
 * device. Results are read back as channel numbers, buffer status flags, remembered paths, trouble
 * log text, captured message boxes or a recording of the mix.
 */
#include "sound/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "audio/audio.h"
#include "scratchdir.h"
#include "screen/input.h"
#include "screen/states.h"
#include "sound/wavfixture.h"
#include "troublelog.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

using wavfixture::lasting;
using wavfixture::write;

// Number 0 names "None" in an empty folder, 1 animals/roar and 2 tools/click; any other number has
// no sound. Only roar has a file.
bool soundlist(int n, const char*& folder, const char*& file) {
  static const char* const folders[] = {"", "animals", "tools"};
  static const struct { int folder; const char* file; } sounds[] = {{0, "None"}, {1, "roar"}, {2, "click"}};
  if (n < 0 || n > 2) return false;
  folder = folders[sounds[n].folder];
  file = sounds[n].file;
  return true;
}

// Channels over the virtual device, time moved by win::sleep. The sound
// directory is "snd/", the speech directory "talk/".
class Sound : public InScratchDir {
 protected:
  void SetUp() override {
    // The scripted clock comes first because the virtual device is handed win::ticks, so each
    // later sleep moves input time and playback together.
    win::usescript();
    audio::usevirtual(win::ticks);
    resetsound();
    resetprogramstates();
    resetinput();
    std::snprintf(soundpaths.sounddir.data(), 64, "snd/");
    std::snprintf(soundpaths.speechdir.data(), 64, "talk/");
    soundpaths.soundlist = soundlist;
    // error.wav is what initsound loads into every channel. The effects and hello last one second,
    // which the rotation and wait tests time against.
    write("error.wav", lasting(10));
    for (const char* e : {"a", "b", "c", "d", "e", "animals/roar"}) write(std::string("snd/sounds/") + e + ".wav", lasting(1000));
    write("snd/sounds/hum.wav", lasting(200));
    write("snd/sounds/buzz.wav", lasting(200));
    write("snd/sounds/nature/back3.wav", lasting(300));
    write("snd/music/1.mus", lasting(300));
    write("talk/hello.wav", lasting(1000));
  }
  void TearDown() override {
    // Sound is closed before the device so each buffer is released while the device still exists.
    closesound();
    audio::close();
  }
  void start() { ASSERT_TRUE(initsound()); }

  // f starts at 0, so a status call that fails reads as no flags.
  static int flags(int channel) {
    int f = 0;
    audio::status(sound.buffers[channel], f);
    return f;
  }
  // The left and right level that a channel's constant sound is mixed at.
  static std::pair<double, double> levels() {
    EXPECT_TRUE(audio::startrecording("mix.wav"));
    win::sleep(2);
    EXPECT_TRUE(audio::stoprecording());
    std::ifstream in("mix.wav", std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
    // Anything shorter than the 44-byte header plus one frame of two 16-bit samples yields -1,
    // which fails every expected level.
    if (b.size() < 48) return {-1, -1};
    // Samples are little-endian 16-bit; dividing by 8000, the fixtures' sample level, makes an
    // unattenuated channel read 1.0.
    auto at = [&](int k) { return static_cast<std::int16_t>(b[44 + 2 * k] | b[45 + 2 * k] << 8) / 8000.0; };
    return {at(0), at(1)};
  }
};

TEST_F(Sound, StartLoadsEveryChannelAndEndFreesThem) {
  start();
  EXPECT_EQ(sound.soundready, 1);
  for (int c : {1, 2, 3, 4, 7, 8, 9}) EXPECT_NE(sound.buffers[c], 0) << c;
  closesound();
  EXPECT_EQ(sound.soundready, 0);
  for (int c : {1, 2, 3, 4, 7, 8, 9}) EXPECT_EQ(sound.buffers[c], 0) << c;
  EXPECT_FALSE(audio::isopen());
}

TEST_F(Sound, NoDeviceEndsStartUp) {
  audio::usenone();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(initsound());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "MESSAGEBOX Rex_Init|Unable to Initialize Sound Device\n"
            "MESSAGEBOX Quillbee 1.0l|DirectSound init error\n");
  EXPECT_EQ(sound.soundready, 0);
}

// Trace: a takes 1 and, repeated at 600 ms, is found there and restarted, so it still plays at
// 1200 ms. b, c and d take 2-4; e wraps to 1 and replaces a, so a takes 2. missing fails before
// the turn moves, c is found on 3, and b, gone from 2, takes the next turn, 3.
TEST_F(Sound, EffectsRotateOverFourChannels) {
  start();
  EXPECT_EQ(playsound("a", 0, 0, 0), 1);
  win::sleep(600);
  EXPECT_EQ(playsound("a", 0, 0, 0), 1) << "the same effect reuses its channel";
  win::sleep(600);
  EXPECT_TRUE(ischannelplaying(1)) << "and restarts it";
  EXPECT_EQ(playsound("b", 0, 0, 0), 2);
  EXPECT_EQ(playsound("c", 0, 0, 0), 3);
  EXPECT_EQ(playsound("d", 0, 0, 0), 4);
  EXPECT_EQ(playsound("e", 0, 0, 0), 1) << "the fifth takes the next turn, playing or not";
  EXPECT_STREQ(sound.paths[1].data(), "snd/sounds/e.WAV");
  EXPECT_EQ(playsound("a", 0, 0, 0), 2) << "a is no longer held anywhere";
  EXPECT_EQ(playsound("missing", 0, 0, 0), 0);
  EXPECT_EQ(playsound("c", 0, 0, 0), 3);
  EXPECT_EQ(playsound("b", 0, 0, 0), 3) << "a replaced b; the missing file took no turn";
}

TEST_F(Sound, LoopedEffectsAndStopCodes) {
  start();
  EXPECT_EQ(playsound("hum", 1, 0, 0), 7);
  EXPECT_EQ(playsound("hum", 1, 0, 0), 7);
  EXPECT_EQ(playsound("buzz", 1, 0, 0), 7) << "a new looped effect replaces the old one on 7";
  EXPECT_STREQ(sound.paths[7].data(), "snd/sounds/buzz.WAV");
  ASSERT_TRUE(speak("hello", 0, 0));
  ASSERT_EQ(playsound("a", 0, 0, 0), 1);
  ASSERT_TRUE(playmusic());
  win::sleep(1000);
  EXPECT_EQ(flags(7), audio::STATUS_PLAYING | audio::STATUS_LOOPING) << "speech does not cut a looped effect";
  EXPECT_FALSE(ischannelplaying(7)) << "looping is not playing once";
  stopchannel(999);
  EXPECT_EQ(flags(7), audio::STATUS_PLAYING | audio::STATUS_LOOPING) << "999 leaves channel 7";
  for (int c : {1, 8, 9}) EXPECT_EQ(flags(c), 0) << c;
  ASSERT_TRUE(speak("hello", 0, 0));
  stopchannel(998);
  EXPECT_EQ(flags(7), 0);
  EXPECT_EQ(flags(8), 0);
  // Stopped effects resume looped from where they stopped; other codes do nothing.
  playsound("buzz", 1, 0, 0);
  // Replaying buzz finds its path on 7 and plays it without a load; codes that are neither a
  // channel nor 998 or 999 leave it playing.
  for (int code : {0, 5, 6, 10, 997, -1}) stopchannel(code);
  EXPECT_EQ(flags(7), audio::STATUS_PLAYING | audio::STATUS_LOOPING);
  stopchannel(7);
  EXPECT_EQ(flags(7), 0);
}

// speak logs the built path before checking for the file, so the missing phrase leaves two lines.
// speechdir ends in "/" and the format adds another, hence talk//. With speech off, speak returns
// before logging.
TEST_F(Sound, SpeechLeavesItsPathInTheLog) {
  start();
  EXPECT_TRUE(speak("hello", 0, 0));
  EXPECT_TRUE(ischannelplaying(8));
  EXPECT_FALSE(speak("nobody", 0, 0));
  EXPECT_EQ(troublelog::text(), "talk//hello.WAV \ntalk//nobody.WAV \nCould not find sound talk//nobody.WAV \n");
  stopchannel(8);
  setsoundswitches(0, 1);
  EXPECT_FALSE(speak("hello", 0, 0));
  EXPECT_FALSE(ischannelplaying(8));
  EXPECT_EQ(troublelog::text(), "talk//hello.WAV \ntalk//nobody.WAV \nCould not find sound talk//nobody.WAV \n")
      << "speech off writes nothing";
}

// playmusic stops channel 9 before it looks at the music switch, so switching music off silences
// the nature sound as well.
TEST_F(Sound, NatureAndMusicShareChannelNine) {
  start();
  sound.naturebackground = 3;
  EXPECT_TRUE(playnature());
  win::sleep(1000);
  EXPECT_EQ(flags(9), audio::STATUS_PLAYING | audio::STATUS_LOOPING);
  EXPECT_TRUE(playmusic());
  EXPECT_EQ(flags(9), audio::STATUS_PLAYING | audio::STATUS_LOOPING);
  EXPECT_TRUE(playnature());
  setsoundswitches(1, 0);
  EXPECT_FALSE(playmusic());
  EXPECT_EQ(flags(9), 0) << "music off stops the nature sound and starts nothing";
  sound.musictrack = 2;
  setsoundswitches(1, 1);
  EXPECT_FALSE(playmusic());
  EXPECT_EQ(troublelog::text(), "Could not find sound snd//music/2.mus \n");
  sound.naturebackground = 4;
  EXPECT_FALSE(playnature());
}

TEST_F(Sound, NumberedEffects) {
  start();
  EXPECT_EQ(playsoundnumber(0, 0), 0);
  EXPECT_EQ(sound.effectchannel, 1);
  EXPECT_EQ(playsoundnumber(1, 0), 1);
  EXPECT_STREQ(sound.paths[1].data(), "snd/sounds/animals/roar.WAV");
  auto [left, right] = levels();
  EXPECT_NEAR(left, 1.0, 0.001) << "volume 0";
  EXPECT_EQ(right, 0.0) << "pan fully left";
  // The tools directory now exists, so click.WAV is a missing file in an existing directory, which
  // soundexists rejects and logs; in a missing directory it would pass.
  write("snd/sounds/tools/other.wav", lasting(10));
  EXPECT_EQ(playsoundnumber(2, 0), 0);
  EXPECT_EQ(troublelog::text(), "Could not find sound snd/sounds/tools/click.WAV \n");
}

TEST_F(Sound, ChannelVolumeIsLimited) {
  start();
  ASSERT_EQ(playsound("a", 0, 0, 0), 1);
  struct Case { int volume, pan; double left, right; };
  // Levels are 10 to the power of the volume over 2000: -600 gives 10^-0.3 = 0.501187 and -1500
  // gives 0.177828. 500 is limited to 0 and -5000 to -1500. Pan 2000 lowers only the left side, to
  // 0.1.
  for (Case c : {Case{0, 0, 1, 1}, {500, 0, 1, 1}, {-600, 0, 0.501187, 0.501187}, {-1500, 0, 0.177828, 0.177828},
                 {-5000, 0, 0.177828, 0.177828}, {0, 2000, 0.1, 1}}) {
    setchannelvolume(1, c.volume, c.pan);
    auto [left, right] = levels();
    EXPECT_NEAR(left, c.left, 0.001) << c.volume << " " << c.pan;
    EXPECT_NEAR(right, c.right, 0.001) << c.volume << " " << c.pan;
  }
  // While not ready, volume is forced to -10000, and effects and speech are refused.
  sound.soundready = 0;
  setchannelvolume(1, 0, 0);
  auto [left, right] = levels();
  EXPECT_EQ(left, 0.0) << "silent while sound is not ready";
  EXPECT_EQ(right, 0.0);
  EXPECT_EQ(playsound("b", 0, 0, 0), 0);
  EXPECT_FALSE(speak("hello", 0, 0));
}

TEST_F(Sound, MissingFileAndMissingDirectory) {
  start();
  EXPECT_EQ(playsound("nothere", 0, 0, 0), 0);
  EXPECT_EQ(troublelog::text(), "Could not find sound snd/sounds/nothere.WAV \n");
  testing::internal::CaptureStdout();
  // nowhere/x is in a directory that does not exist, so it passes the check. It takes channel 1
  // because the failed nothere took no turn, and only the loader's message box reports the
  // failure.
  EXPECT_EQ(playsound("nowhere/x", 0, 0, 0), 1) << "a missing directory passes; the request goes on";
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "MESSAGEBOX Rex_GetSound|Could not find or open .wav file!\n");
  EXPECT_EQ(sound.buffers[1], 0) << "the failed load leaves the channel empty";
  EXPECT_FALSE(ischannelplaying(1));
  EXPECT_EQ(troublelog::text(), "Could not find sound snd/sounds/nothere.WAV \n");
}

// hello lasts 1000 ms, so the plain wait on 8 returns within two ticks of its end. 0 is not a
// channel and 1 is idle, so those waits return at once.
TEST_F(Sound, WaitForChannelFollowsTheClock) {
  start();
  ASSERT_TRUE(speak("hello", 0, 0));
  std::uint32_t t0 = win::ticks();
  waitforchannel(8, 0);
  EXPECT_GE(win::ticks() - t0, 1000u);
  EXPECT_LE(win::ticks() - t0, 1002u);
  EXPECT_EQ(input.waitingflag, 0);
  EXPECT_FALSE(ischannelplaying(8));
  t0 = win::ticks();
  waitforchannel(0, 0);
  waitforchannel(1, 0);
  EXPECT_LE(win::ticks() - t0, 10u) << "nothing to wait for";
}

TEST_F(Sound, AReleaseCutsAnInterruptibleWait) {
  win::Script script;
  std::string error;
  // A press at 300 ms and a release at 320 ms; the interruptible wait ends on the release.
  ASSERT_TRUE(win::parsescript("wait 300\npress left 10 10\nwait 20\nrelease left 10 10\n", script, error)) << error;
  win::usescript(script);
  start();
  ASSERT_TRUE(speak("hello", 0, 0));
  waitforchannel(8, 1);
  EXPECT_GE(win::ticks(), 320u);
  EXPECT_LE(win::ticks(), 330u);
  EXPECT_FALSE(ischannelplaying(8)) << "the cut-short wait stopped the phrase";
  win::Message m;
  EXPECT_TRUE(win::peekmessage(m, win::PM_BUTTONS)) << "the click stays for the screen";
}

}  // namespace
