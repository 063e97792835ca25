#pragma once
// A working directory the whole program starts in: "config.ini" naming the
// data directories, an empty graphics resource file in "gfx", and the
// placeholder sound "error.wav". No fonts, no pictures and no "master.dta":
// start-up runs on without them and logs sixteen lines (the resource file's
// name, the missing master data, the twelve sheet and title pictures, and the
// greeting's file name with its not being found).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rscfile.h"

namespace workdir {

constexpr int startuplines = 16;  // lines start-up writes to the trouble log here
// The title plays before the first pass; here it has ended by this time (ms).
constexpr int titlems = 1000;

inline void writebytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A mono 16-bit silence in a canonical 44-byte-header WAV file, short unless
// the bytes of sound are given (22050 frames a second, 2 bytes a frame).
inline std::vector<std::uint8_t> silence(std::uint32_t data = 200) {
  const std::uint32_t rate = 22050;
  std::vector<std::uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                 16, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 16, 0,
                                 'd', 'a', 't', 'a', 0, 0, 0, 0};
  rscfile::put32(b, 4, 36 + data);
  rscfile::put32(b, 24, rate);
  rscfile::put32(b, 28, rate * 2);
  rscfile::put32(b, 40, data);
  b.resize(b.size() + data, 0);
  return b;
}

// A spoken phrase of the given length in the working directory's speech
// directory: silence, but it keeps the speech channel busy that long.
inline void writephrase(const char* name, std::uint32_t ms, const std::filesystem::path& dir = ".") {
  std::filesystem::create_directories(dir / "speech");
  writebytes(dir / "speech" / (std::string(name) + ".WAV"), silence(ms * 44));
}

inline void write(const std::filesystem::path& dir = ".") {
  std::filesystem::create_directories(dir / "gfx");
  std::ofstream(dir / "config.ini", std::ios::binary)
      << "GRAPHICS = gfx\r\nSOUND = snd\r\nSPEECH = speech\r\nSAVES = saves\r\n";
  writebytes(dir / "gfx" / "qlbgraph.rsc", rscfile::make({}));
  writebytes(dir / "error.wav", silence());
}

// A working directory over the content the build made in RUN: the
// pictures, sounds and phrases read where the build left them; the master
// data, the placeholder sound and the fonts copied in. False (and nothing
// made) when the content build has not run.
inline bool overcontent(const std::filesystem::path& run, const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  if (!fs::exists(run / "master.dta") || !fs::exists(run / "qlbgraph.rsc")) return false;
  fs::create_directory(dir);
  std::ofstream(dir / "config.ini", std::ios::binary)
      << "GRAPHICS = " << run.string() << "\r\nSOUND = " << (run / "sound").string()
      << "\r\nSPEECH = " << (run / "speech").string() << "\r\nSAVES = saves\r\n";
  for (const char* name : {"master.dta", "error.wav", "QLB1.FGF", "QLB2.FGF", "QLB3.FGF"})
    if (fs::exists(run / name)) fs::copy_file(run / name, dir / name);
  return true;
}

}  // namespace workdir
