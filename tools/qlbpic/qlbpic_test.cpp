/*
 * Exercises the qlbpic tool as a separate process, reading its exit status and standard output
 * through popen. Results are checked three ways: against qlbpic::list, against the kit's own
 * resource reader, and against PNG files read back with libpng. pcxof fills pictures with counting
 * pixel values, so any pixel's expected value follows from its position. Each case runs in a
 * scratch directory, so the files the tool writes, and any trouble log, stay inside it.
 */
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/picture.h"
#include "rscpack.h"
#include "scratchdir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The tool's exit status and its standard output; its standard error is thrown away.
struct Outcome {
  int status;
  std::string out;
};

Outcome qlbpic(const std::string& args) {
  Outcome r{0, ""};
  std::FILE* p = popen((std::string(QLBPIC_PATH) + " " + args + " 2>/dev/null").c_str(), "r");
  if (!p) return {-1, ""};
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  int st = pclose(p);
  // -1 when the tool did not exit normally, for example when it was killed by a signal.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

void writebytes(const std::string& path, const Bytes& b) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // A failed ASSERT returns only from this helper, not from the test.
  ASSERT_NE(f, nullptr);
  std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

// Pixel i holds v + i, so pixel (x, y) of a w-wide picture holds v + y * w + x.
Bytes pcxof(int w, int h, kit::Pixel v) {
  std::vector<kit::Pixel> px(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<kit::Pixel>(v + i);
  return kit::pic::encodepcx(px.data(), w, w, h, 0, 0);
}

// RGB bytes of a PNG file; empty when it cannot be read.
Bytes readpng(const std::string& path, int& w, int& h) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  img.format = PNG_FORMAT_RGB;
  Bytes rgb(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr)) return {};
  w = static_cast<int>(img.width);
  h = static_cast<int>(img.height);
  return rgb;
}

kit::Pixel pngpixel(const Bytes& rgb, int w, int x, int y) {
  const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
  // Converts back to a kit pixel, so a value that went through writepng's widening can be compared
  // with the value drawn.
  return kit::colourvalue(p[0], p[1], p[2]);
}

class Qlbpic : public InScratchDir {};

TEST_F(Qlbpic, PackWritesChainedBlocksInArgumentOrderAndListShowsThem) {
  std::filesystem::create_directory("art");
  std::string args = "pack out.rsc";
  // The extension's case alternates, while the listing shows every name in upper case.
  for (int i = 0; i < 70; ++i) {
    std::string name = "art/pic" + std::to_string(i) + (i % 2 ? ".pcx" : ".Pcx");
    writebytes(name, pcxof(2, 1, static_cast<kit::Pixel>(1000 + 10 * i)));
    args += " " + name;
  }
  ASSERT_EQ(qlbpic(args).status, 0);
  Outcome list = qlbpic("list out.rsc");
  ASSERT_EQ(list.status, 0);
  // Three blocks of directory, then the data in order.
  std::vector<qlbpic::RscEntry> entries;
  ASSERT_EQ(qlbpic::list("out.rsc", entries), "");
  ASSERT_EQ(entries.size(), 70u);
  std::string expected;
  // 70 entries fill three directory blocks (32 + 32 + 6), so the data starts at 3 * 792 = 2376.
  std::uint32_t offset = 3 * 792;
  for (int i = 0; i < 70; ++i) {
    auto length = std::filesystem::file_size("art/pic" + std::to_string(i) + (i % 2 ? ".pcx" : ".Pcx"));
    expected += "PIC" + std::to_string(i) + ".PCX 1 " + std::to_string(offset) + " " + std::to_string(length) + "\n";
    offset += static_cast<std::uint32_t>(length);
  }
  EXPECT_EQ(list.out, expected);
  // The kit finds entries of every block.
  int handle = kit::rscopen("out.rsc");
  ASSERT_GT(handle, 0);
  kit::freeall();
  int page = kit::allocpage(10, 10);
  kit::setpage(page);
  // Entries 0 and 31 are in the first block, 32 and 63 in the second, and 64 and 69 in the third.
  for (int i : {0, 31, 32, 63, 64, 69}) {
    kit::moveto(0, 0);
    ASSERT_EQ(kit::rscshowpcx(("pic" + std::to_string(i) + ".pcx").c_str(), 10, handle), 0) << i;
    // Pixel 1 of a picture made with 1000 + 10i holds 1001 + 10i.
    EXPECT_EQ(kit::pagepixels(page)[1], 1001 + 10 * i);
  }
  kit::rscclose(handle);
  kit::freeall();
}

TEST_F(Qlbpic, PackRefusesWhatTheDirectoryCannotHold) {
  writebytes("a.pcx", pcxof(1, 1, 5));
  writebytes("longername1.pcx", pcxof(1, 1, 5));
  writebytes("picture.gif", Bytes(10, 0));
  EXPECT_EQ(qlbpic("pack out.rsc a.pcx longername1.pcx").status, 1);  // 15 characters
  EXPECT_EQ(qlbpic("pack out.rsc a.pcx picture.gif").status, 1);
  EXPECT_EQ(qlbpic("pack out.rsc a.pcx missing.pcx").status, 1);
  // A refused pack leaves no partial resource file.
  EXPECT_FALSE(std::filesystem::exists("out.rsc"));
  // Exactly 12 characters fit; an empty list is a directory with its end entry.
  writebytes("abcdefgh.bmp", Bytes(10, 0));
  EXPECT_EQ(qlbpic("pack out.rsc abcdefgh.bmp").status, 0);
  // A single entry's data starts right after the one 792-byte block; type 8 is BMP.
  EXPECT_EQ(qlbpic("list out.rsc").out, "ABCDEFGH.BMP 8 792 10\n");
  EXPECT_EQ(qlbpic("pack empty.rsc").status, 0);
  // Even an empty pack writes one whole directory block.
  EXPECT_EQ(std::filesystem::file_size("empty.rsc"), 792u);
  EXPECT_EQ(qlbpic("list empty.rsc").out, "");
}

TEST_F(Qlbpic, ListStopsAtALoopingDirectory) {
  std::string args = "pack loop.rsc";
  for (int i = 0; i < 33; ++i) {
    writebytes("a" + std::to_string(i) + ".pcx", pcxof(1, 1, 5));
    args += " a" + std::to_string(i) + ".pcx";
  }
  ASSERT_EQ(qlbpic(args).status, 0);
  std::vector<std::uint8_t> f;
  kit::pic::readfile("loop.rsc", f);
  // With 33 entries, block 1 at 792 holds one entry, so its end marker sits at 792 + 24 and the
  // next-block offset 12 bytes later. Writing 0x18 and 0x03 makes that offset 0x318 = 792, the
  // block itself.
  ASSERT_EQ(f[792 + 24], 0xFF);  // block 1 ends after its one entry...
  f[792 + 24 + 12] = 0x18;        // ...and now names itself as the next block
  f[792 + 24 + 13] = 0x03;
  writebytes("loop.rsc", f);
  Outcome r = qlbpic("list loop.rsc");
  EXPECT_EQ(r.status, 1);
  // Entries listed before the loop is found are still printed; A0's data follows the two blocks at
  // 1584.
  EXPECT_EQ(r.out.substr(0, 14), "A0.PCX 1 1584 ");
}

TEST_F(Qlbpic, RenderDrawsAsTheProgramDoesOrPrintsItsError) {
  writebytes("title.pcx", pcxof(3, 2, 40000));
  ASSERT_EQ(qlbpic("pack g.rsc title.pcx").status, 0);
  // The same picture is drawn from the resource file, with the name's case changed, and from the
  // loose file.
  for (const char* args : {"render --rsc g.rsc Title 1 out.png", "render title 1 out.png"}) {
    std::filesystem::remove("out.png");
    ASSERT_EQ(qlbpic(args).status, 0) << args;
    int w = 0, h = 0;
    Bytes rgb = readpng("out.png", w, h);
    ASSERT_EQ(w, 800) << args;
    ASSERT_EQ(h, 600) << args;
    EXPECT_EQ(pngpixel(rgb, w, 0, 0), 40000) << args;
    // In a 3-wide picture, (2, 1) holds 40000 + 3 + 2 = 40005; pixels outside the picture stay
    // black.
    EXPECT_EQ(pngpixel(rgb, w, 2, 1), 40005) << args;
    EXPECT_EQ(pngpixel(rgb, w, 3, 0), 0) << args;
    EXPECT_EQ(pngpixel(rgb, w, 799, 599), 0) << args;
  }
  Outcome missing = qlbpic("render --rsc g.rsc mainmenu 2 out.png");
  EXPECT_EQ(missing.status, 1);
  // A name without an extension takes one from the mode: .JPG for mode 2 and .BMP for mode 3. The
  // printed code is what drawpicture returned.
  EXPECT_EQ(missing.out, "mainmenu.JPG error = -2\n");
  Outcome wrongtype = qlbpic("render --rsc g.rsc title.pcx 3 out.png");
  EXPECT_EQ(wrongtype.out, "title.pcx error = -3\n");
  Outcome loose = qlbpic("render nothere 3 out.png");
  EXPECT_EQ(loose.status, 1);
  EXPECT_EQ(loose.out, "nothere.BMP error = 1\n");
  // Rendering failures are reported on output only; no trouble log is written.
  EXPECT_FALSE(std::filesystem::exists("trouble.dta"));
}

TEST_F(Qlbpic, TopngAndTopcxDecodeAtThePicturesOwnSize) {
  writebytes("in.pcx", pcxof(5, 4, 777));
  ASSERT_EQ(qlbpic("topng in.pcx out.png").status, 0);
  int w = 0, h = 0;
  Bytes rgb = readpng("out.png", w, h);
  ASSERT_EQ(w, 5);
  ASSERT_EQ(h, 4);
  // (4, 3) of the 5-wide picture holds 777 + 3 * 5 + 4 = 796.
  EXPECT_EQ(pngpixel(rgb, w, 4, 3), 777 + 19);
  ASSERT_EQ(qlbpic("topcx out.png again.pcx").status, 1);  // PNG is not one of the kinds
  ASSERT_EQ(qlbpic("topcx in.pcx again.pcx").status, 0);
  std::vector<std::uint8_t> a, b;
  kit::pic::readfile("in.pcx", a);
  kit::pic::readfile("again.pcx", b);
  // A PCX decoded and encoded again comes back byte for byte the same.
  EXPECT_EQ(a, b);
  writebytes("bad.bmp", Bytes{'B', 'M', 0, 0});
  EXPECT_EQ(qlbpic("topng bad.bmp out2.png").status, 1);
  // A picture that fails to decode leaves no output file.
  EXPECT_FALSE(std::filesystem::exists("out2.png"));
}

}  // namespace
