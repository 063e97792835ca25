/*
 * Tests the sound device against its header: the decibel law, loading, timing, play, loop and
 * stop, volume and pan, format conversion and clamping, clock wrap, limits and dead handles. Most
 * tests open the virtual device on a clock they move by hand, then read back the WAV file it
 * records, so each mixed frame can be checked by value; at 48000 Hz one millisecond is 48 frames.
 * The mixer's rest is exercised by calling detail::mix from the test's own thread, as the device
 * would. The real backend runs on SDL's dummy driver, and usenone or an unknown driver must make
 * open fail.
 */
#include "audio/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "audio/device.h"

#include "scratchdir.h"

namespace {

// Milliseconds on the virtual clock; tests set it, and the audio calls bring the mix up to it.
std::uint32_t now = 0;
std::uint32_t clockfn() { return now; }

// Opens the virtual device on a clock that tests move by hand.
class VirtualDevice : public InScratchDir {
 protected:
  void SetUp() override {
    // Reset before open, so each test's clock starts at 0.
    now = 0;
    audio::usevirtual(clockfn);
    ASSERT_TRUE(audio::open());
  }
  void TearDown() override { audio::close(); }

  // A loaded buffer of 16-bit samples; channels interleaved.
  int make(int channels, int rate, const std::vector<std::int16_t>& samples) {
    int h = 0;
    // Two bytes per 16-bit sample, whatever the channel count.
    auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    EXPECT_EQ(audio::create(channels, rate, 16, bytes, h), audio::Result::ok);
    EXPECT_TRUE(audio::write(h, 0, samples.data(), bytes));
    return h;
  }
  int flags(int h) {
    // Starts at -1 so that a failed status that leaves it unwritten is not read as 0, stopped.
    int f = -1;
    EXPECT_TRUE(audio::status(h, f));
    return f;
  }
};

// The recorded mix as interleaved stereo samples.
std::vector<std::int16_t> readmix(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  EXPECT_GE(b.size(), 44u);
  // Bytes 40..43 of the 44-byte header hold the data length, little-endian; the file must be
  // exactly header plus data.
  std::uint32_t n = b[40] | b[41] << 8 | b[42] << 16 | std::uint32_t(b[43]) << 24;
  EXPECT_EQ(n, b.size() - 44);
  std::vector<std::int16_t> s(n / 2);
  // Sample k is the little-endian pair at bytes 44+2k and 45+2k.
  for (std::size_t k = 0; k < s.size(); ++k) s[k] = static_cast<std::int16_t>(b[44 + 2 * k] | b[45 + 2 * k] << 8);
  return s;
}

TEST(Gain, HundredthsOfADecibel) {
  struct Case { int v; double g; };
  // Each gain is 10^(v/2000): -600 gives 10^-0.3 ≈ 0.501187 and -9999 still gives a tiny nonzero
  // gain, while -10000 and below give exactly 0.
  for (Case c : {Case{0, 1.0}, {-600, 0.501187}, {-2000, 0.1}, {-4000, 0.01}, {-9999, 1.00115e-5},
                 {-10000, 0.0}, {-20000, 0.0}}) {
    // A relative tolerance of 1e-4 plus a tiny absolute term, so the exact-zero cases still
    // compare.
    EXPECT_NEAR(audio::gain(c.v), c.g, c.g * 1e-4 + 1e-12) << c.v;
  }
}

// A buffer loaded from a file sounds exactly as one created and written
// with the same bytes, in every layout and with a partial frame at the end;
// a file that ends before its data length makes no buffer.
TEST_F(VirtualDevice, LoadedFromAFileSoundsAsWrittenInEveryLayout) {
  struct Layout { int channels, bits; };
  for (const Layout layout : {Layout{1, 8}, {2, 8}, {1, 16}, {2, 16}}) {
    const int channels = layout.channels, bits = layout.bits;
    // 151 bytes leave a partial frame at the end in every layout except mono 8-bit, whose frames
    // are 1 byte.
    std::vector<unsigned char> bytes(4 * 37 + 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
    auto mixof = [&](bool fromfile, const char* path) {
      int h = 0;
      const auto n = static_cast<std::uint32_t>(bytes.size());
      if (fromfile) {
        std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
        EXPECT_EQ(audio::load(channels, 8000, bits, n, f, h), audio::Result::ok);
        std::fclose(f);
      } else {
        EXPECT_EQ(audio::create(channels, 8000, bits, n, h), audio::Result::ok);
        EXPECT_TRUE(audio::write(h, 0, bytes.data(), n));
      }
      EXPECT_TRUE(audio::startrecording(path));
      EXPECT_TRUE(audio::play(h));
      // 100 ms outlasts the sound: at most 151 frames at 8000 Hz, under 19 ms, so both the whole
      // sound and its end are recorded.
      now += 100;
      audio::pump();
      EXPECT_TRUE(audio::stoprecording());
      audio::release(h);
      return readmix(path);
    };
    std::vector<std::int16_t> loaded = mixof(true, "loaded.wav"), written = mixof(false, "written.wav");
    EXPECT_EQ(loaded, written) << channels << " channels, " << bits << " bits";
    // Guards against the two mixes matching only because both are silent.
    EXPECT_NE(loaded, std::vector<std::int16_t>(loaded.size(), 0)) << "the sound is heard";
  }
  // Ten bytes where load asks for 100, so the file ends first.
  unsigned char few[10] = {1, 2, 3};
  std::FILE* f = fmemopen(few, sizeof few, "rb");
  audio::Caps before, after;
  ASSERT_TRUE(audio::caps(before));
  int h = 0;
  EXPECT_EQ(audio::load(1, 8000, 16, 100, f, h), audio::Result::unreadable);
  std::fclose(f);
  ASSERT_TRUE(audio::caps(after));
  // A failed load takes no slot from the buffer table.
  EXPECT_EQ(after.freebuffers, before.freebuffers);
}

TEST_F(VirtualDevice, OnceLastsFramesOverRate) {
  struct Case { int channels, rate, bits; std::uint32_t frames, ms; };
  // Each duration is frames over rate: 5513 frames at 11025 Hz is 500.05 ms, so the buffer still
  // plays at 500 ms and is stopped at 501.
  for (Case c : {Case{1, 22050, 16, 22050, 1000}, {2, 44100, 16, 4410, 100}, {1, 11025, 8, 5513, 501},
                 {2, 8000, 8, 800, 100}, {1, 48000, 16, 96, 2}}) {
    now += 1000;
    const std::uint32_t start = now;
    int h = 0;
    // frames*channels*bits/8: 4410 stereo 16-bit frames make 17640 bytes.
    std::uint32_t bytes = c.frames * c.channels * c.bits / 8;
    ASSERT_EQ(audio::create(c.channels, c.rate, c.bits, bytes, h), audio::Result::ok);
    std::vector<unsigned char> data(bytes, 0x40);
    ASSERT_TRUE(audio::write(h, 0, data.data(), bytes));
    ASSERT_TRUE(audio::play(h));
    // status brings the mix up to now; one millisecond before the end the buffer still plays, and
    // at the end it has stopped.
    now = start + c.ms - 1;
    EXPECT_EQ(flags(h), audio::STATUS_PLAYING) << c.rate;
    now = start + c.ms;
    EXPECT_EQ(flags(h), 0) << c.rate;
    audio::release(h);
  }
}

TEST_F(VirtualDevice, PlayRewindsLoopedKeepsGoing) {
  // 1000 samples at 1000 Hz.
  int h = make(1, 1000, std::vector<std::int16_t>(1000, 100));  // one second
  audio::play(h);
  now = 600;
  audio::play(h);  // restarts: ends at 1600, not 1000
  now = 1500;
  EXPECT_EQ(flags(h), audio::STATUS_PLAYING);
  audio::playlooped(h);  // a playing buffer keeps playing, now looped
  EXPECT_EQ(flags(h), audio::STATUS_PLAYING | audio::STATUS_LOOPING);
  now = 60000;
  // After a minute, the looped one-second sound is still going.
  EXPECT_EQ(flags(h), audio::STATUS_PLAYING | audio::STATUS_LOOPING);
  audio::stop(h);
  EXPECT_EQ(flags(h), 0);
  now = 61000;
  audio::play(h);
  now = 62000;
  // play drops the loop: started at 61000, the one-second sound is over by 62000.
  EXPECT_EQ(flags(h), 0);  // once again after a loop: ends
}

TEST_F(VirtualDevice, StopKeepsPositionPlayRewinds) {
  // Sample k of the ramp is k; at the device rate one frame per frame.
  std::vector<std::int16_t> ramp(4800);
  for (int k = 0; k < 4800; ++k) ramp[k] = static_cast<std::int16_t>(k);
  int h = make(1, audio::DEVICE_RATE, ramp);
  ASSERT_TRUE(audio::startrecording("mix.wav"));
  audio::play(h);
  now = 10;  // 480 frames played
  audio::stop(h);
  now = 20;
  audio::playlooped(h);  // resumes at 480
  now = 30;
  audio::play(h);  // rewinds
  now = 40;
  audio::stop(h);
  ASSERT_TRUE(audio::stoprecording());
  auto s = readmix("mix.wav");
  // 40 ms at 48 frames per ms gives 1920 stereo frames: four stretches of 480, one for each 10 ms
  // step.
  ASSERT_EQ(s.size(), 2u * 1920);
  for (int k = 0; k < 480; ++k) {
    // Only the left samples, at even indices, are checked; at full volume and centre pan, mono
    // samples pass through unchanged.
    ASSERT_EQ(s[2 * k], k);
    ASSERT_EQ(s[2 * (480 + k)], 0) << "stopped: silence";
    ASSERT_EQ(s[2 * (960 + k)], 480 + k) << "looped from where it stopped";
    ASSERT_EQ(s[2 * (1440 + k)], k) << "play starts over";
  }
}

TEST_F(VirtualDevice, LoopWrapsToStart) {
  std::vector<std::int16_t> ramp(100);
  // Values start at 1, so a wrap back to the start cannot be mistaken for silence.
  for (int k = 0; k < 100; ++k) ramp[k] = static_cast<std::int16_t>(k + 1);
  int h = make(1, audio::DEVICE_RATE, ramp);
  ASSERT_TRUE(audio::startrecording("mix.wav"));
  audio::playlooped(h);
  now = 10;
  audio::stoprecording();
  auto s = readmix("mix.wav");
  ASSERT_EQ(s.size(), 2u * 480);
  // 480 frames through a 100-frame loop: frame k plays sample k mod 100.
  for (int k = 0; k < 480; ++k) ASSERT_EQ(s[2 * k], k % 100 + 1) << k;
}

TEST_F(VirtualDevice, VolumeAndPanLaw) {
  struct Case { int volume, pan; double left, right; };
  // Pan attenuates only the far side and volume scales both sides; for -1500 and -750, left is
  // 10^-0.75 ≈ 0.177828 and right is 10^(-2250/2000) ≈ 0.074989.
  const Case cases[] = {
      {0, 0, 1, 1},           {-600, 0, 0.501187, 0.501187}, {0, -10000, 1, 0},
      {0, 10000, 0, 1},       {0, -2000, 1, 0.1},            {-2000, 2000, 0.01, 0.1},
      {-10000, 0, 0, 0},      {-1500, -750, 0.177828, 0.074989},
  };
  int h = make(1, audio::DEVICE_RATE, std::vector<std::int16_t>(480, 20000));
  for (const Case& c : cases) {
    ASSERT_TRUE(audio::setvolume(h, c.volume));
    ASSERT_TRUE(audio::setpan(h, c.pan));
    ASSERT_TRUE(audio::startrecording("mix.wav"));
    audio::play(h);
    // 5 ms is recorded per case, and only the first frame is checked.
    now += 5;
    audio::stoprecording();
    auto s = readmix("mix.wav");
    ASSERT_GE(s.size(), 2u);
    // A tolerance of 1.5 covers rounding of 20000 times the gain.
    EXPECT_NEAR(s[0], 20000 * c.left, 1.5) << c.volume << " " << c.pan;
    EXPECT_NEAR(s[1], 20000 * c.right, 1.5) << c.volume << " " << c.pan;
  }
  // Values just outside -10000..0 and just beyond 10000 are refused.
  EXPECT_FALSE(audio::setvolume(h, 1));
  EXPECT_FALSE(audio::setvolume(h, -10001));
  EXPECT_FALSE(audio::setpan(h, 10001));
}

TEST_F(VirtualDevice, FormatsConvertAndMixClamps) {
  // 8-bit unsigned stereo: 255 is almost full positive, 0 full negative.
  int a = 0;
  // 200 bytes of 8-bit stereo are 100 frames.
  ASSERT_EQ(audio::create(2, audio::DEVICE_RATE, 8, 200, a), audio::Result::ok);
  std::vector<unsigned char> eight(200);
  for (int k = 0; k < 100; ++k) {
    // 255 converts to 32512, (255-128)*256, and 0 converts to -32768.
    eight[2 * k] = 255;
    eight[2 * k + 1] = 0;
  }
  audio::write(a, 0, eight.data(), 200);
  int b = make(1, audio::DEVICE_RATE, std::vector<std::int16_t>(100, 30000));
  ASSERT_TRUE(audio::startrecording("mix.wav"));
  audio::play(a);
  audio::play(b);
  now = 1;
  audio::stoprecording();
  auto s = readmix("mix.wav");
  // 1 ms gives 48 frames.
  ASSERT_EQ(s.size(), 2u * 48);
  EXPECT_EQ(s[0], 32767);          // 32512 + 30000 clamped
  EXPECT_EQ(s[1], -32768 + 30000);  // -32768 + 30000
}

TEST_F(VirtualDevice, ClockWrapsAround) {
  audio::close();
  now = 0xFFFFFF00u;  // 256 ms before the counter wraps
  ASSERT_TRUE(audio::open());
  // 500 samples at 1000 Hz last 500 ms.
  int h = make(1, 1000, std::vector<std::int16_t>(500, 1));
  audio::play(h);
  // The counter has wrapped past 0 by now, yet the 500 ms sound still plays, because elapsed time
  // counts across the wrap.
  now = 0xFFFFFF00u + 499;
  EXPECT_EQ(flags(h), audio::STATUS_PLAYING);
  now = 0xFFFFFF00u + 500;
  EXPECT_EQ(flags(h), 0);
}

TEST_F(VirtualDevice, CreateRefusesWhatItCannotPlay) {
  struct Case { int channels, rate, bits; std::uint32_t bytes; audio::Result r; };
  // Channels other than 1 and 2, bits other than 8 and 16, or a rate outside MINRATE..MAXRATE give
  // badformat; 0 bytes, 3 bytes (less than one 4-byte stereo frame) or more than MAXBYTES give
  // invalidparam.
  for (Case c : {Case{3, 22050, 16, 600, audio::Result::badformat}, {0, 22050, 16, 600, audio::Result::badformat},
                 {1, 22050, 24, 600, audio::Result::badformat}, {1, 22050, 4, 600, audio::Result::badformat},
                 {1, 50, 16, 600, audio::Result::badformat}, {1, 300000, 16, 600, audio::Result::badformat},
                 {1, 22050, 16, 0, audio::Result::invalidparam}, {2, 22050, 16, 3, audio::Result::invalidparam},
                 {1, 22050, 8, audio::MAXBYTES + 1, audio::Result::invalidparam}}) {
    int h = 0;
    EXPECT_EQ(audio::create(c.channels, c.rate, c.bits, c.bytes, h), c.r)
        << c.channels << " " << c.rate << " " << c.bits << " " << c.bytes;
    // A refused create leaves the handle at 0.
    EXPECT_EQ(h, 0);
  }
}

TEST_F(VirtualDevice, BufferTableIsBounded) {
  std::vector<int> handles;
  for (int k = 0; k < audio::MAXBUFFERS; ++k) {
    int h = 0;
    // Each buffer is only 4 bytes, so the table runs out and memory does not.
    ASSERT_EQ(audio::create(1, 22050, 8, 4, h), audio::Result::ok);
    handles.push_back(h);
  }
  int h = 0;
  EXPECT_EQ(audio::create(1, 22050, 8, 4, h), audio::Result::allocated);
  audio::Caps caps;
  ASSERT_TRUE(audio::caps(caps));
  EXPECT_EQ(caps.freebuffers, 0);
  // Releasing any one slot makes room for exactly one more create.
  ASSERT_TRUE(audio::release(handles[7]));
  EXPECT_EQ(audio::create(1, 22050, 8, 4, h), audio::Result::ok);
}

TEST_F(VirtualDevice, DeadHandlesAndBadWrites) {
  int h = make(1, 22050, std::vector<std::int16_t>(10, 1));
  unsigned char data[40] = {};
  // The buffer holds 20 bytes, so 21 overruns it.
  EXPECT_FALSE(audio::write(h, 0, data, 21));
  EXPECT_FALSE(audio::write(h, 21, data, 0));
  // offset plus bytes wraps past 2^32 to 0x10, and the write is still refused.
  EXPECT_FALSE(audio::write(h, 0xFFFFFFF0u, data, 0x20));
  // Zero bytes at the very end is allowed.
  EXPECT_TRUE(audio::write(h, 20, data, 0));
  ASSERT_TRUE(audio::release(h));
  int f = 0;
  // A released handle, 0, a negative value and one past the table all fail in every call.
  for (int bad : {h, 0, -1, audio::MAXBUFFERS + 1}) {
    EXPECT_FALSE(audio::play(bad));
    EXPECT_FALSE(audio::playlooped(bad));
    EXPECT_FALSE(audio::stop(bad));
    EXPECT_FALSE(audio::status(bad, f));
    EXPECT_FALSE(audio::setvolume(bad, 0));
    EXPECT_FALSE(audio::release(bad));
  }
}

void pause(long ms) {
  struct timespec ts{ms / 1000, (ms % 1000) * 1'000'000};
  nanosleep(&ts, nullptr);
}

// Polls until done() holds, for at most five seconds.
template <class Done>
bool eventually(Done done) {
  // 5000 polls of about 1 ms each.
  for (int k = 0; k < 5000; ++k) {
    if (done()) return true;
    pause(1);
  }
  return done();
}

// A thread standing in for the real device's calls the mixer as the device
// would, period after period: it rests once nothing has played for a while,
// and the next sound starts at its very first frame.
TEST_F(VirtualDevice, MixerRestsWhileSilentAndNextSoundStartsWhole) {
  std::vector<std::int16_t> ramp(2 * 3000);
  // Frame f holds f+1 on both channels.
  for (std::size_t k = 0; k < ramp.size(); ++k) ramp[k] = static_cast<std::int16_t>(k / 2 + 1);
  const int h = make(2, audio::DEVICE_RATE, ramp);  // one source frame per output frame
  const std::uint64_t before = audio::detail::periodsmixed();
  // Four 1024-frame periods, prefilled with -1 so that any sample left unwritten shows up.
  std::vector<std::vector<std::int16_t>> periods(4, std::vector<std::int16_t>(2 * 1024, -1));
  std::thread device([&] {
    // With nothing playing, the thread mixes two periods of silence and then rests inside the
    // third call.
    for (auto& p : periods) audio::detail::mix(p.data(), 1024);
  });
  ASSERT_TRUE(eventually([&] { return audio::detail::periodsmixed() == before + 2 && audio::detail::resting(); }));
  pause(30);
  // 30 ms more without a new period shows that the third call is waiting, not mixing.
  EXPECT_EQ(audio::detail::periodsmixed(), before + 2) << "the thread mixed silence instead of resting";
  // Playing wakes the resting call, which mixes the sound's first 1024 frames into period 2.
  ASSERT_TRUE(audio::play(h));
  device.join();
  for (int k = 0; k < 2; ++k)
    for (std::int16_t s : periods[static_cast<std::size_t>(k)]) ASSERT_EQ(s, 0);
  for (int k = 0; k < 2 * 1024; ++k) ASSERT_EQ(periods[2][static_cast<std::size_t>(k)], k / 2 + 1) << k;
  // Period 3 carries on at frame 1024, whose value is 1025.
  EXPECT_EQ(periods[3][0], 1025);
  EXPECT_FALSE(audio::detail::resting());  // still playing
}

// A looped sound keeps the mixer going; closing lets a resting thread out.
TEST_F(VirtualDevice, MixerNeverRestsUnderALoopAndCloseEndsARest) {
  // 500 samples at 22050 Hz are shorter than one 1024-frame period.
  const int h = make(1, 22050, std::vector<std::int16_t>(500, 1000));
  ASSERT_TRUE(audio::playlooped(h));
  std::vector<std::int16_t> out(2 * 1024);
  // Five periods run far past the sound's length, but the loop keeps the mixer from resting.
  for (int k = 0; k < 5; ++k) audio::detail::mix(out.data(), 1024);
  EXPECT_FALSE(audio::detail::resting());
  // At full volume and centre pan, the constant 1000 comes out unchanged.
  EXPECT_EQ(out[0], 1000);
  ASSERT_TRUE(audio::stop(h));
  // Two silent periods after the stop are enough for the next call to rest.
  for (int k = 0; k < 2; ++k) audio::detail::mix(out.data(), 1024);
  ASSERT_TRUE(audio::detail::resting());
  // This call rests, since nothing is playing.
  std::thread device([&] { audio::detail::mix(out.data(), 1024); });
  pause(10);
  audio::close();  // must not wait for a sound that never comes
  device.join();
  EXPECT_FALSE(audio::isopen());
}

TEST(NoDevice, OpenFailsAndNothingWorks) {
  audio::usenone();
  EXPECT_FALSE(audio::open());
  int h = 0;
  // Without an open device, create reports nodevice.
  EXPECT_EQ(audio::create(1, 22050, 16, 100, h), audio::Result::nodevice);
  audio::Caps caps;
  EXPECT_FALSE(audio::caps(caps));
}

TEST(RealDevice, PlaysAnEffectThroughSdl) {
  // SDL's dummy driver opens a device with no sound hardware, and its callback thread still pulls
  // periods.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio::usereal();
  ASSERT_TRUE(audio::open());
  std::vector<std::int16_t> beep(2205 * 2);  // 100 ms stereo at 22050 Hz
  // A square wave that flips every 40 samples, which is 20 stereo frames.
  for (std::size_t k = 0; k < beep.size(); ++k) beep[k] = (k / 40) % 2 ? 8000 : -8000;
  int h = 0;
  // 2205 stereo 16-bit frames are 8820 bytes.
  ASSERT_EQ(audio::create(2, 22050, 16, 2205 * 4, h), audio::Result::ok);
  ASSERT_TRUE(audio::write(h, 0, beep.data(), 2205 * 4));
  ASSERT_TRUE(audio::setvolume(h, -600));
  ASSERT_TRUE(audio::setpan(h, -10000));
  ASSERT_TRUE(audio::play(h));
  int f = 0;
  // The callback thread plays it out; wait for that (generously) and check
  // that the buffer ends of its own accord.
  for (int k = 0; k < 1000; ++k) {
    ASSERT_TRUE(audio::status(h, f));
    if (f == 0) break;
    struct timespec ts{0, 10'000'000};
    nanosleep(&ts, nullptr);
  }
  EXPECT_EQ(f, 0);
  audio::playlooped(h);
  ASSERT_TRUE(audio::status(h, f));
  // playlooped reports playing and looping at once.
  EXPECT_EQ(f, audio::STATUS_PLAYING | audio::STATUS_LOOPING);
  audio::close();
  EXPECT_FALSE(audio::isopen());
}

// SDL's own thread rests once the sound has ended, starts again for the
// next one, and the device closes while it rests (SDL locks the device
// before it ends the thread).
TEST(RealDevice, ThreadRestsWhileSilentAndWakesForTheNextSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio::usereal();
  ASSERT_TRUE(audio::open());
  int h = 0;
  // 441 frames at 22050 Hz last 20 ms.
  std::vector<std::int16_t> blip(441 * 2, 3000);  // 20 ms
  ASSERT_EQ(audio::create(2, 22050, 16, 441 * 4, h), audio::Result::ok);
  ASSERT_TRUE(audio::write(h, 0, blip.data(), 441 * 4));
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(audio::play(h));
    int f = -1;
    ASSERT_TRUE(eventually([&] { return audio::status(h, f) && f == 0; })) << "round " << round;
    ASSERT_TRUE(eventually([] { return audio::detail::resting(); })) << "round " << round;
    // While the thread rests, the count of mixed periods must not move.
    const std::uint64_t rested = audio::detail::periodsmixed();
    pause(100);  // some five of the device's 21 ms periods
    EXPECT_EQ(audio::detail::periodsmixed(), rested) << "round " << round;
  }
  audio::close();
  EXPECT_FALSE(audio::isopen());
}

TEST(RealDevice, NoDriverNoDevice) {
  // An unknown driver name makes open fail.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio::usereal();
  EXPECT_FALSE(audio::open());
}

}  // namespace
