/*
 * Drives the sound module through its public calls on the scripted window backend and the virtual
 * sound device. Tests write generated WAV files, call the Rex functions and compare the printed
 * message boxes, caption and text, with the exact output expected. They cover the loader's
 * refusals, file-name case, playback state over time, empty and stale handles, a full device, and
 * opening and closing the device.
 */
#include "sound/rex.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "scratchdir.h"
#include "sound/wavfixture.h"
#include "win/scripted.h"
#include "win/win.h"

namespace {

using wavfixture::wav;

// Each test runs on the scripted window backend (message boxes are printed
// as "MESSAGEBOX caption|text") with the virtual sound device.
class Rex : public InScratchDir {
 protected:
  void SetUp() override {
    win::usescript();
    // The virtual device keeps time with win::ticks, so the win::sleep calls below move playback
    // on.
    audio::usevirtual(win::ticks);
  }
  // Closes the device so that each test starts with none open.
  void TearDown() override { audio::close(); }

  // Runs f and returns the message boxes it showed.
  template <class F>
  std::string messages(F f) {
    // Only what f prints is captured, so each expectation sees just its own call's messages.
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(Rex, LoaderMessages) {
  std::vector<unsigned char> notriff = wav(1, 22050, 16, 100);
  notriff[0] = 'X';
  std::vector<unsigned char> shortheader = wav(1, 22050, 16, 100);
  // The tag reads but the 40 header bytes after it do not, which gives the length message.
  shortheader.resize(30);
  // Too short for the tag itself, so the RIFF message is shown.
  std::vector<unsigned char> tiny = {'R', 'I'};
  std::vector<unsigned char> extendedfmt = wav(1, 22050, 16, 100);
  // A format chunk of 18 bytes moves the data chunk by two: the fixed
  // offsets then read "ta" and half the length as the data length.
  extendedfmt[16] = 18;
  // The two extra format bytes go at 36, where the 16-byte format body that starts at 20 ends.
  extendedfmt.insert(extendedfmt.begin() + 36, {0, 0});
  struct Case { const char* name; std::vector<unsigned char> bytes; const char* shown; };
  // An empty expectation means success. Format refusals carry the Rex_bCreate caption even though
  // Rex_GetSound shows them. longdata and hugedata fail on their data length before anything is
  // allocated.
  const Case cases[] = {
      {"good", wav(2, 44100, 16, 100), ""},
      {"eight", wav(1, 11025, 8, 100), ""},
      {"notriff", notriff, "MESSAGEBOX Rex_GetSound|Error in .wav File! \n"},
      {"tiny", tiny, "MESSAGEBOX Rex_GetSound|Error in .wav File! \n"},
      {"longdata", wav(1, 22050, 16, 100, 0, 201), "MESSAGEBOX Rex_GetSound|Error reading .wav file (length)\n"},
      {"hugedata", wav(1, 22050, 16, 100, 0, 0xFFFFFFF0u),
       "MESSAGEBOX Rex_GetSound|Error reading .wav file (length)\n"},
      {"shortheader", shortheader, "MESSAGEBOX Rex_GetSound|Error reading .wav file (length)\n"},
      {"extendedfmt", extendedfmt, "MESSAGEBOX Rex_GetSound|Error reading .wav file (length)\n"},
      {"threechannels", wav(3, 22050, 16, 100), "MESSAGEBOX Rex_bCreate|DSBUFFER DSERR_BADFORMAT\n"},
      {"24bit", wav(1, 22050, 24, 100), "MESSAGEBOX Rex_bCreate|DSBUFFER DSERR_BADFORMAT\n"},
      {"rate0", wav(1, 0, 16, 100), "MESSAGEBOX Rex_bCreate|DSBUFFER DSERR_BADFORMAT\n"},
      {"nodata", wav(1, 22050, 16, 0), "MESSAGEBOX Rex_bCreate|DSBUFFER DSERR_INVALIDPARAM\n"},
  };
  ASSERT_TRUE(Rex_Init());
  for (const Case& c : cases) {
    std::string path = std::string(c.name) + ".wav";
    wavfixture::write(path, c.bytes);
    SoundBuffer b = 0;
    bool ok = false;
    EXPECT_EQ(messages([&] { ok = Rex_GetSound(path.c_str(), b); }), c.shown) << c.name;
    // Success exactly when no message is expected, and a handle only on success.
    EXPECT_EQ(ok, *c.shown == 0) << c.name;
    EXPECT_EQ(b != 0, ok) << c.name;
    // Releasing each buffer keeps the cases from filling the device; handle 0 is released quietly.
    Rex_bRelease(b);
  }
  // Nothing but a regular file is read: a missing file, a directory, a
  // pipe (which would otherwise block) and a device all count as unopenable.
  std::filesystem::create_directory("folder.wav");
  // A FIFO: opensound opens it without blocking, then refuses it as not a regular file.
  ASSERT_EQ(mkfifo("pipe.wav", 0600), 0);
  for (const char* name : {"absent.wav", "folder.wav", "pipe.wav", "/dev/zero"}) {
    SoundBuffer b = 0;
    EXPECT_EQ(messages([&] { Rex_GetSound(name, b); }),
              "MESSAGEBOX Rex_GetSound|Could not find or open .wav file!\n")
        << name;
    EXPECT_EQ(b, 0);
  }
}

TEST_F(Rex, FileNamesIgnoreCase) {
  ASSERT_TRUE(Rex_Init());
  // Stored under a capitalised directory and requested in the opposite case throughout.
  wavfixture::write("Sounds/boing.wav", wav(1, 22050, 16, 10));
  SoundBuffer b = 0;
  EXPECT_EQ(messages([&] { EXPECT_TRUE(Rex_GetSound("sounds/BOING.WAV", b)); }), "");
  EXPECT_NE(b, 0);
}

TEST_F(Rex, PlayOnceLoopedAndStatus) {
  ASSERT_TRUE(Rex_Init());
  // Timeline below: playing at 300 ms, restarted, still playing 300 ms later, ended 500 ms after
  // the restart.
  wavfixture::write("half.wav", wavfixture::lasting(500));
  SoundBuffer b = 0;
  ASSERT_TRUE(Rex_GetSound("half.wav", b));
  EXPECT_FALSE(Rex_IsPlaying(b));
  ASSERT_TRUE(Rex_Play(b));
  win::sleep(300);
  EXPECT_TRUE(Rex_IsPlaying(b));
  // Rex_Play rewinds, so 600 ms after the first start the sound still plays.
  ASSERT_TRUE(Rex_Play(b));  // from the start again
  win::sleep(300);
  EXPECT_TRUE(Rex_IsPlaying(b));
  win::sleep(200);
  EXPECT_FALSE(Rex_IsPlaying(b));
  ASSERT_TRUE(Rex_PlayLooped(b));
  win::sleep(2000);
  EXPECT_FALSE(Rex_IsPlaying(b)) << "a looping buffer does not count as playing";
  int flags = 0;
  ASSERT_TRUE(audio::status(b, flags));
  // Rex_IsPlaying tests for PLAYING alone, so PLAYING | LOOPING reads as false.
  EXPECT_EQ(flags, audio::STATUS_PLAYING | audio::STATUS_LOOPING);
  Stop_Buffer(b);
  ASSERT_TRUE(audio::status(b, flags));
  EXPECT_EQ(flags, 0);
  EXPECT_TRUE(set_volume(b, -1500));
  EXPECT_TRUE(Rex_SetPan(b, 10000));
  // 0 is full volume, so 100 is out of range and refused.
  EXPECT_EQ(messages([&] { EXPECT_FALSE(set_volume(b, 100)); }), "MESSAGEBOX set_volume|Could Not set volume!\n");
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_SetPan(b, -10001)); }),
            "MESSAGEBOX Rex_SetPan|Could not Set Pan status of buffer\n");
  Rex_bRelease(b);
  EXPECT_EQ(b, 0);
}

TEST_F(Rex, EmptyHandlesDoNothingQuietly) {
  ASSERT_TRUE(Rex_Init());
  SoundBuffer b = 0;
  // Every call on handle 0 returns false or nothing and prints no message.
  EXPECT_EQ(messages([&] {
              EXPECT_FALSE(Rex_Play(b));
              EXPECT_FALSE(Rex_PlayLooped(b));
              EXPECT_FALSE(Rex_IsPlaying(b));
              EXPECT_FALSE(set_volume(b, 0));
              EXPECT_FALSE(Rex_SetPan(b, 0));
              EXPECT_FALSE(Rex_bWrite(b, 0, "x", 1));
              Stop_Buffer(b);
              Rex_bRelease(b);
            }),
            "");
}

TEST_F(Rex, FailuresOfAStaleBufferAreShown) {
  ASSERT_TRUE(Rex_Init());
  SoundBuffer b = 0;
  ASSERT_TRUE(Rex_bCreate(b, 100, 1, 22050, 16));
  // Offset 90 plus 12 bytes runs past the end of the 100-byte buffer.
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_bWrite(b, 90, "0123456789ab", 12)); }),
            "MESSAGEBOX Rex_bWrite|Could not write to sound buffer!\n");
  // The copy keeps the number that Rex_bRelease zeroes in b.
  SoundBuffer stale = b;
  Rex_bRelease(b);
  // Rex_Play's failure carries the caption Rex_PlayLooped.
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_Play(stale)); }), "MESSAGEBOX Rex_PlayLooped|Could not play sound buffer\n");
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_PlayLooped(stale)); }),
            "MESSAGEBOX Rex_PlayLooped|Could not loop play sound buffer\n");
  // A failed status query also stops the buffer, and that failure adds a second message.
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_IsPlaying(stale)); }),
            "MESSAGEBOX Rex_IsPlaying|Could not Get Status of Sound Buffer\n"
            "MESSAGEBOX Stop_Buffer|Could not Stop Sound Buffer\n");
  EXPECT_EQ(messages([&] { Rex_bRelease(stale); }), "MESSAGEBOX Rex_bRelease|Could not release Sound Buffer!\n");
}

TEST_F(Rex, AFullDeviceRefusesMoreBuffers) {
  ASSERT_TRUE(Rex_Init());
  std::vector<SoundBuffer> held(audio::MAXBUFFERS);
  for (SoundBuffer& b : held) ASSERT_TRUE(Rex_bCreate(b, 100, 1, 22050, 16));
  SoundBuffer extra = 0;
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_bCreate(extra, 100, 1, 22050, 16)); }),
            "MESSAGEBOX Rex_bCreate|DSBUFFER DSERR_ALLOCATED\n");
  EXPECT_EQ(extra, 0);
  Rex_bRelease(held[0]);
  // Releasing one buffer frees the slot that extra now takes.
  EXPECT_TRUE(Rex_bCreate(extra, 100, 1, 22050, 16));
}

TEST_F(Rex, DeviceLifecycle) {
  // With no device, every call fails with its own message.
  audio::usenone();
  EXPECT_EQ(messages([] { EXPECT_FALSE(Rex_Init()); }), "MESSAGEBOX Rex_Init|Unable to Initialize Sound Device\n");
  EXPECT_EQ(messages([] { Rex_Exit(); }), "MESSAGEBOX Rex_Exit|Sound was not initialized and cannot Exit!\n");
  RexCaps caps;
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_GetCaps(caps)); }),
            "MESSAGEBOX Rex_GetCaps|Could not get sound card capabilities\n");
  SoundBuffer b = 0;
  EXPECT_EQ(messages([&] { EXPECT_FALSE(Rex_bCreate(b, 100, 1, 22050, 16)); }),
            "MESSAGEBOX Rex_bCreate|Could Not Create Sound Buffer!\n");

  audio::usevirtual(win::ticks);
  EXPECT_EQ(messages([] { EXPECT_TRUE(Rex_Init()); }), "");
  ASSERT_TRUE(Rex_GetCaps(caps));
  EXPECT_EQ(caps.freestaticbuffers, caps.maxstaticbuffers);
  EXPECT_EQ(messages([] { Rex_Exit(); }), "");
  EXPECT_FALSE(audio::isopen());
}

}  // namespace
