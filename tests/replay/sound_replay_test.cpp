// Sound through qlb-replay: the channels in the dump and the virtual
// device's mix written with --mix.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "replayrun.h"
#include "scratchdir.h"
#include "troublelog.h"
#include "workdir.h"

namespace {

// A mono 16-bit sound at 22050 Hz whose every sample is `level`.
std::vector<std::uint8_t> constant(std::uint32_t frames, std::int16_t level) {
  // The 44-byte WAV header: PCM format 1, one channel, block align 2 and 16 bits per sample, with
  // the size and rate fields left zero here and filled in just below.
  std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                 16, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 16, 0,
                                 'd', 'a', 't', 'a', 0, 0, 0, 0};
  // The RIFF size counts the 36 header bytes after this field plus two bytes per frame, so 11025
  // frames give 36 + 22050 = 22086; the byte rate is 22050 × 2 = 44100.
  rscfile::put32(b, 4, 36 + 2 * frames);
  rscfile::put32(b, 24, 22050);
  rscfile::put32(b, 28, 44100);
  rscfile::put32(b, 40, 2 * frames);
  // Each sample is written low byte first; 10000 is 0x2710, so every frame adds 0x10 then 0x27.
  for (std::uint32_t k = 0; k < frames; ++k) {
    b.push_back(static_cast<std::uint8_t>(level & 0xFF));
    b.push_back(static_cast<std::uint8_t>((level >> 8) & 0xFF));
  }
  return b;
}

// Only the program's output is kept; the exit status is dropped.
std::string replay(const std::string& script, const std::string& options) {
  return replayrun::run(script, options).out;
}

// The value of a key in a dump line, as written (no nested objects).
std::string field(const std::string& out, const std::string& key, int nth = 0) {
  // Finds the nth match of "key": by searching again from just past the previous one, then skips
  // the key, both quotes and the colon; an array runs to its closing bracket and anything else to
  // the next comma or brace, so "stack":[101,95] gives [101,95].
  std::size_t at = 0;
  for (int k = 0; k <= nth; ++k) {
    at = out.find("\"" + key + "\":", at ? at + 1 : 0);
    if (at == std::string::npos) return "<missing>";
  }
  at += key.size() + 3;
  std::size_t end = out[at] == '[' ? out.find(']', at) + 1 : out.find_first_of(",}", at);
  return out.substr(at, end - at);
}

// Stereo frames of the mix file.
std::vector<std::pair<int, int>> readmix(const char* path) {
  // Skips the 44-byte header and reads four bytes per frame as two signed little-endian samples,
  // left then right; a trailing partial frame is dropped.
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::pair<int, int>> frames;
  for (std::size_t at = 44; at + 4 <= b.size(); at += 4)
    frames.push_back({static_cast<std::int16_t>(b[at] | b[at + 1] << 8), static_cast<std::int16_t>(b[at + 2] | b[at + 3] << 8)});
  return frames;
}

// Script lines that let the title (played before the first pass) end first.
std::string aftertitle() { return "wait " + std::to_string(workdir::titlems) + "\n"; }

using SoundReplay = InScratchDir;

// 11025 frames at 22050 Hz last 500 ms; said at 100 ms, the phrase ends at 600, so the dumps at
// 110 and 590 ms still see the speech wait 95 and the one at 610 does not; the speech sits on the
// ninth of ten channels.
TEST_F(SoundReplay, ASpokenPhraseHoldsTheSpeechWaitForItsLength) {
  workdir::write();
  std::filesystem::create_directories("speech");
  workdir::writebytes("speech/phrase.wav", constant(11025, 10000));  // 500 ms
  std::string out = replay(aftertitle() + "wait 100\nsay phrase\nwait 10\ndump\nwait 480\ndump\nwait 20\ndump\n", "");
  EXPECT_EQ(field(out, "stack", 0), "[101,95]") << out;
  EXPECT_EQ(field(out, "channelplaying", 0), "[0,0,0,0,0,0,0,0,1,0]");
  EXPECT_NE(field(out, "channelfile", 0).find(",\"speech//phrase.WAV\","), std::string::npos) << out;
  EXPECT_EQ(field(out, "stack", 1), "[101,95]") << "still speaking at 590 ms";
  EXPECT_EQ(field(out, "stack", 2), "[101]") << "the wait ends with the phrase, at 600 ms";
  EXPECT_EQ(field(out, "channelplaying", 2), "[0,0,0,0,0,0,0,0,0,0]");
  std::string text = troublelog::text();
  // The log line is the opened file's name followed by a space.
  EXPECT_NE(text.find("speech//phrase.WAV \n"), std::string::npos) << text;
}

TEST_F(SoundReplay, AKeyCutsTheSpokenPhraseShort) {
  workdir::write();
  std::filesystem::create_directories("speech");
  workdir::writebytes("speech/phrase.wav", constant(22050, 10000));  // one second
  // The key comes 100 ms after the say, well inside the one-second phrase.
  std::string out = replay(aftertitle() + "wait 100\nsay phrase\nwait 100\nkey a\nwait 50\ndump\nquit\n", "--mix mix.wav");
  EXPECT_EQ(field(out, "stack"), "[101]") << out;
  EXPECT_EQ(field(out, "channelplaying"), "[0,0,0,0,0,0,0,0,0,0]");
  auto frames = readmix("mix.wav");
  // The mix runs at 48000 Hz, 48 frames per ms, so this asks for at least 250 ms of mix.
  ASSERT_GT(frames.size(), 48u * 250);
  int first = -1, last = -1;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    // Silent frames are skipped; each sounding frame must carry the sample unchanged on both
    // sides.
    if (frames[k].first == 0 && frames[k].second == 0) continue;
    ASSERT_EQ(frames[k].first, 10000) << k;  // volume 0, pan 0
    ASSERT_EQ(frames[k].second, 10000) << k;
    if (first < 0) first = static_cast<int>(k);
    last = static_cast<int>(k);
  }
  // The mix starts with sound, a few ms before the script's time 0 moves.
  EXPECT_NEAR((last - first) / 48.0, 100, 10) << "heard from the say to the key, not the whole second";
}

// A 2205-frame file is 100 ms, so 500 ms of sound needs the loop; the music's channel is the last,
// and its playing value is 2 where the speech's was 1.
TEST_F(SoundReplay, MusicPlaysLoopedAndTheMixIsWritten) {
  workdir::write();
  std::filesystem::create_directories("snd/music");
  workdir::writebytes("snd/music/1.mus", constant(2205, 10000));  // 100 ms, looped
  // The music starts when the title has ended.
  std::string out = replay("wait " + std::to_string(workdir::titlems + 500) + "\ndump\nquit\n", "--mix mix.wav");
  EXPECT_NE(out.find("\"soundready\":1"), std::string::npos) << out;
  EXPECT_NE(out.find(",\"snd//music/1.mus\"],\"channelplaying\""), std::string::npos) << out;
  EXPECT_NE(out.find("\"channelplaying\":[0,0,0,0,0,0,0,0,0,2]"), std::string::npos) << out;

  std::ifstream in("mix.wav", std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(b.size(), 44u);
  // The top byte is widened to 32 bits before the shift by 24, so a high bit never lands in an
  // int's sign.
  auto le32 = [&](int at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24; };
  EXPECT_EQ(le32(24), 48000u);
  // The data size must equal every byte after the header.
  EXPECT_EQ(le32(40), b.size() - 44);
  std::uint32_t frames = le32(40) / 4;
  // 500 ms at 48000 Hz is 24000 frames.
  EXPECT_GE(frames, 48000u * 500 / 1000) << "the mix covers the run";
  // Music plays at -15 dB from centre: 10000 x 10^(-1500/2000) on both sides.
  int loud = 0;
  for (std::uint32_t k = 0; k < frames; ++k) {
    int left = static_cast<std::int16_t>(b[44 + 4 * k] | b[45 + 4 * k] << 8);
    int right = static_cast<std::int16_t>(b[46 + 4 * k] | b[47 + 4 * k] << 8);
    if (left == 0 && right == 0) continue;
    // 10000 × 10^(-0.75) ≈ 1778.3, hence the tolerance of 1.
    ASSERT_NEAR(left, 1778, 1) << k;
    ASSERT_NEAR(right, 1778, 1) << k;
    ++loud;
  }
  // 490 ms is 23520 sounding frames, allowing a few ms of silence around the start.
  EXPECT_GE(loud, 48000 * 490 / 1000) << "music all the way through";
}

TEST_F(SoundReplay, MusicOffPlaysNothing) {
  workdir::write();
  std::filesystem::create_directories("snd/music");
  workdir::writebytes("snd/music/1.mus", constant(2205, 10000));
  // Settings record: speech on, music off.
  workdir::writebytes("config.DTA", {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  std::string out = replay("wait " + std::to_string(workdir::titlems + 200) + "\ndump\nquit\n", "");
  EXPECT_NE(out.find("\"channelplaying\":[0,0,0,0,0,0,0,0,0,0]"), std::string::npos) << out;
  // The channel-file list then ends with an empty name.
  EXPECT_NE(out.find(",\"\"],\"channelplaying\""), std::string::npos) << out;  // no music file on channel 9
}

}  // namespace
