/*
 * Tests the resource directory look-up and drawing on resource files built in memory. block() lays
 * out a directory block and appends each entry's data to the end of the file, so an entry's offset
 * is the file size at the moment it is written. Each test writes the bytes into the scratch
 * directory, opens them through the Resource fixture, and checks the codes rscfind and the rscshow
 * calls return (0 found, -1 unreadable or damaged, -2 absent, -3 wrong type) or the pixels a draw
 * leaves on the page. The fixture closes any open handle before the page is freed.
 */
#include <cstring>

#include "picturetest.h"

namespace {

using namespace picturetest;

// Matches the directory block size in resource.cpp: 33 entries of 24 bytes.
constexpr std::size_t kBlock = 792;

struct Entry {
  std::string name;
  int type;
  Bytes data;
};

// Writes a directory block at `at` with the given entries (their data is
// appended to the file) and an end entry pointing to `next`.
void block(Bytes& file, std::size_t at, const std::vector<Entry>& entries, std::uint32_t next) {
  if (file.size() < at + kBlock) file.resize(at + kBlock, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::size_t e = at + 24 * i;
    std::memcpy(&file[e], entries[i].name.data(), std::min<std::size_t>(12, entries[i].name.size()));
    // The data goes at the file's current end, after this block and everything written before it;
    // e.g. the first entry of a block at 0 gets offset 792.
    put32(file, e + 12, static_cast<std::uint32_t>(file.size()));
    put32(file, e + 16, static_cast<std::uint32_t>(entries[i].data.size()));
    file[e + 20] = static_cast<std::uint8_t>(entries[i].type);
    file.insert(file.end(), entries[i].data.begin(), entries[i].data.end());
  }
  // The end entry follows the last entry, so a block can take at most 32 entries; a 33rd would
  // push the end entry past the block.
  std::size_t end = at + 24 * entries.size();
  file[end] = 0xFF;
  put32(file, end + 12, next);
}

// A 2x1 24-bit PCX of one colour.
Bytes pcxof(int r, int g, int b) {
  kit::Pixel px[2] = {kit::colourvalue(r, g, b), kit::colourvalue(r, g, b)};
  return kit::pic::encodepcx(px, 2, 2, 1, 0, 0);
}

// Each filler is a distinct grey, so a draw shows which entry was found.
Entry filler(int i) { return {"FILL" + std::to_string(i) + ".PCX", 1, pcxof(i, i, i)}; }

class Resource : public OnPage {
 protected:
  void TearDown() override {
    if (handle > 0) kit::rscclose(handle);
    OnPage::TearDown();
  }
  void open(const Bytes& file) {
    // Written under a lower-case name and opened under an upper-case one.
    writebytes("qlbgraph.rsc", file);
    handle = kit::rscopen("QLBGRAPH.RSC");
    ASSERT_GT(handle, 0);
  }
  int find(const char* name) {
    std::uint32_t offset, length;
    int type;
    return kit::rscfind(handle, name, offset, length, type);
  }
  int handle = 0;
};

TEST_F(Resource, LookUpsInEveryBlockAlwaysStartAtBlockZero) {
  // Block 0 at 0, block 1 at the end of the file, block 2 between them: the
  // chain decides, not the layout.
  Bytes f;
  std::vector<Entry> first, second, third;
  for (int i = 0; i < 31; ++i) first.push_back(filler(i));
  first.push_back({"TWICE.PCX", 1, pcxof(10, 200, 10)});
  for (int i = 31; i < 63; ++i) second.push_back(filler(i));
  third.push_back({"LAST.PCX", 1, pcxof(200, 10, 10)});
  third.push_back({"TWICE.PCX", 1, pcxof(10, 10, 200)});
  block(f, 0, first, 0);
  std::size_t at2 = f.size();
  block(f, at2, third, 0);
  std::size_t at1 = f.size();
  block(f, at1, second, static_cast<std::uint32_t>(at2));
  // The chain becomes 0, at1, at2: block 1 lies after block 2 in the file, so block 0's end entry
  // can only be set once at1 is known.
  put32(f, 32 * 24 + 12, static_cast<std::uint32_t>(at1));  // block 0's end entry
  open(f);

  struct Case {
    const char* name;
    int r, g, b;
  } cases[] = {
      {"fill0.pcx", 0, 0, 0},      {"FILL30.PCX", 30, 30, 30}, {"Fill31.pcx", 31, 31, 31},
      {"fill62.PCX", 62, 62, 62},  {"last.pcx", 200, 10, 10},  {"twice.pcx", 10, 200, 10},
      {"fill5.pcx", 5, 5, 5},
  };
  // Each case draws the 2x1 picture at (3,4) on a page filled with 0xFFFF, so only (3,4) and (4,4)
  // change; twice.pcx must give block 0's green, not block 2's blue.
  for (const Case& c : cases) {
    fill(0xFFFF);
    kit::moveto(3, 4);
    ASSERT_EQ(kit::rscshowpcx(c.name, 10, handle), 0) << c.name;
    EXPECT_EQ(at(3, 4), kit::colourvalue(c.r, c.g, c.b)) << c.name;
    EXPECT_EQ(at(4, 4), kit::colourvalue(c.r, c.g, c.b)) << c.name;
    EXPECT_EQ(changedoutside(0xFFFF, 3, 4, 4, 4), 0) << c.name;
  }
  EXPECT_EQ(find("missing.pcx"), -2);
  EXPECT_EQ(find("fill1.pcx"), 0);  // after a miss that walked every block
  // An empty name is refused before any block is read.
  EXPECT_EQ(find(""), -2);
  EXPECT_EQ(find("ABCDEFGHIJKLM"), -2);  // longer than any entry name
}

TEST_F(Resource, AnEntryGivesItsOffsetLengthAndTypeAndAFullTwelveCharacterName) {
  Bytes f;
  // The 11-character name is zero-padded in the key, so it does not match the 12-character one.
  block(f, 0, {{"ABCDEFGH.JPG", 9, Bytes(10, 1)}, {"ABCDEFGH.JP", 8, Bytes(3, 2)}}, 0);
  open(f);
  std::uint32_t offset = 0, length = 0;
  int type = 0;
  ASSERT_EQ(kit::rscfind(handle, "abcdefgh.jpg", offset, length, type), 0);
  // Data is appended after the 792-byte block, so the first offset is 792 and the second 792 + 10.
  EXPECT_EQ(offset, kBlock);
  EXPECT_EQ(length, 10u);
  EXPECT_EQ(type, 9);
  ASSERT_EQ(kit::rscfind(handle, "abcdefgh.jp", offset, length, type), 0);
  EXPECT_EQ(offset, kBlock + 10);
  EXPECT_EQ(type, 8);
}

TEST_F(Resource, EightBitPcxFindsItsPaletteAtTheEndOfItsEntry) {
  // 4x1 pixels, indexes 0-3, palette followed by another entry's data.
  Bytes pcx(128, 0);
  // PCX header: manufacturer 10, version 5, run-length encoding, 8 bits per pixel, xmax 3 (width
  // 4), one plane, 4 bytes per line.
  pcx[0] = 10;
  pcx[1] = 5;
  pcx[2] = 1;
  pcx[3] = 8;
  put16(pcx, 8, 3);
  pcx[65] = 1;
  put16(pcx, 66, 4);
  // Indexes below 0xC0 are literal bytes under PCX run-length coding; the 12 that follows marks
  // the 768-byte palette.
  for (std::uint8_t i : {0, 1, 2, 3}) pcx.push_back(i);
  pcx.push_back(12);
  for (int i = 0; i < 256; ++i) {
    Rgb c = colourat(i, 5);
    pcx.insert(pcx.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                           static_cast<std::uint8_t>(c.b)});
  }
  Bytes f;
  // NEXT.BMP's data follows the palette; readentry cuts the data to PAL.PCX's length, so the
  // decoder never sees it.
  block(f, 0, {{"PAL.PCX", 1, pcx}, {"NEXT.BMP", 8, Bytes(900, 0x77)}}, 0);
  open(f);
  kit::moveto(100, 100);
  ASSERT_EQ(kit::rscshowpcx("pal", 10, handle), -2);  // the caller adds the extension
  ASSERT_EQ(kit::rscshowpcx("pal.pcx", 10, handle), 0);
  for (int i = 0; i < 4; ++i) {
    Rgb c = colourat(i, 5);
    EXPECT_EQ(at(100 + i, 100), kit::colourvalue(c.r, c.g, c.b));
  }
}

TEST_F(Resource, WrongTypesAndDecoderErrorsBecomeNegativeCodes) {
  // A BMP with a 40-byte info header, 2x2 pixels and 16 bits per pixel; the copy below switches to
  // 8 bits with compression 1 (run-length).
  Bytes bmp16(60, 0);
  bmp16[0] = 'B';
  bmp16[1] = 'M';
  put32(bmp16, 14, 40);
  put32(bmp16, 18, 2);
  put32(bmp16, 22, 2);
  put16(bmp16, 28, 16);
  Bytes rle = bmp16;
  put16(rle, 28, 8);
  put32(rle, 30, 1);
  Bytes f;
  block(f, 0,
        {{"PIC.PCX", 1, pcxof(1, 2, 3)},
         {"NOTPCX.PCX", 1, Bytes(200, 0x42)},
         {"HIGH.BMP", 8, bmp16},
         {"RLE.BMP", 8, rle},
         {"NOTJPG.JPG", 9, Bytes(50, 0x42)},
         {"FAR.PCX", 1, {}}},
        0);
  put32(f, 5 * 24 + 12, 0x7FFFFFF0u);  // FAR.PCX begins past the end of the file
  open(f);
  // A type mismatch gives -3, the same code as decoder error 2, because showentry turns decoder
  // code e into -(e + 1).
  EXPECT_EQ(kit::rscshowbmp("pic.pcx", 2, handle), -3);
  EXPECT_EQ(kit::rscshowjpeg("pic.pcx", 2, handle), -3);
  EXPECT_EQ(kit::rscshowpcx("notpcx.pcx", 10, handle), -3);  // decoder code 2
  EXPECT_EQ(kit::rscshowbmp("high.bmp", 2, handle), -4);     // 3
  EXPECT_EQ(kit::rscshowbmp("rle.bmp", 2, handle), -5);      // 4
  int jpeg = kit::rscshowjpeg("notjpg.jpg", 2, handle);
  EXPECT_LT(jpeg, -2);
  // rscfind rejects the entry because its offset exceeds the file size.
  EXPECT_EQ(kit::rscshowpcx("far.pcx", 10, handle), -1);
  EXPECT_EQ(kit::rscshowpcx("nothere.pcx", 10, handle), -2);
  EXPECT_EQ(kit::rscshowpcx("pic.pcx", 10, 0), -1);  // not an open handle
  // Every pixel is still 0, so none of the failed calls drew anything.
  EXPECT_EQ(changedoutside(0, -1, -1, -1, -1), 0);
}

TEST_F(Resource, DamagedDirectoriesEndTheLookUpWithAnError) {
  // Each case loops or leads to an unreadable block; rscfind stops once it has visited as many
  // blocks as the file can hold (size / 792) or cannot read 792 bytes at the next offset.
  struct Case {
    const char* what;
    Bytes file;
  };
  std::vector<Case> cases;
  {
    Bytes f;
    block(f, 0, {filler(1)}, 0);
    std::size_t b1 = f.size();
    block(f, b1, {filler(2)}, static_cast<std::uint32_t>(b1));
    // Block 0's end entry, second in its block, now points to block 1, which names itself as next.
    put32(f, 24 + 12, static_cast<std::uint32_t>(b1));
    cases.push_back({"block naming itself", f});
  }
  {
    Bytes f;
    block(f, 0, {filler(1)}, 0);
    std::size_t b1 = f.size();
    block(f, b1, {filler(2)}, 0);
    std::size_t b2 = f.size();
    block(f, b2, {filler(3)}, static_cast<std::uint32_t>(b1));
    put32(f, 24 + 12, static_cast<std::uint32_t>(b1));
    put32(f, b1 + 24 + 12, static_cast<std::uint32_t>(b2));
    cases.push_back({"two blocks in a ring", f});
  }
  {
    Bytes f;
    block(f, 0, {filler(1)}, 0);
    // The next block would start 100 bytes before the end, so its 792 bytes cannot be read.
    put32(f, 24 + 12, static_cast<std::uint32_t>(f.size() - 100));
    cases.push_back({"next block runs past the end", f});
  }
  {
    Bytes f;
    block(f, 0, {filler(1)}, 0);
    put32(f, 24 + 12, 0xFFFFFFF0u);
    cases.push_back({"next block far past the end", f});
  }
  {
    Bytes f(kBlock, 0x41);  // 33 named entries and no end entry
    cases.push_back({"block without an end", f});
  }
  for (const Case& c : cases) {
    open(c.file);
    EXPECT_EQ(find("nothere.pcx"), -1) << c.what;
    kit::rscclose(handle);
    handle = 0;
  }
}

TEST_F(Resource, OpenCodes) {
  EXPECT_EQ(kit::rscopen("missing.rsc"), 0);
  // One byte short of a block: the first block cannot be read, so the open fails with -1 and the
  // handle is released.
  writebytes("short.rsc", Bytes(kBlock - 1, 0xFF));
  EXPECT_EQ(kit::rscopen("short.rsc"), -1);
  Bytes f;
  block(f, 0, {}, 0);
  writebytes("empty.rsc", f);
  int a = kit::rscopen("empty.rsc");
  // A second open of the same file gets a handle of its own.
  int b = kit::rscopen("EMPTY.rsc");
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_NE(a, b);
  std::uint32_t o, l;
  int t;
  // An empty block's first entry is its end entry with next 0, so every name is absent.
  EXPECT_EQ(kit::rscfind(a, "x.pcx", o, l, t), -2);
  kit::rscclose(a);
  // A closed handle is no longer open, so the look-up fails with -1.
  EXPECT_EQ(kit::rscfind(a, "x.pcx", o, l, t), -1);
  kit::rscclose(b);
}

}  // namespace
