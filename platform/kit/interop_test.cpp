// Pictures exchanged with ImageMagick's convert: what the kit writes it
// reads, and what it writes the kit reads.

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "picturetest.h"

namespace {

using namespace picturetest;

// A 24-bit BMP row of 61 pixels is 183 bytes, so every row needs padding.
constexpr int W = 61, H = 37;  // odd sizes: padding and odd scan lines

void run(const std::string& command) {
  // Appending 2>&1 merges convert's errors into its output; a nonzero exit status fails with the
  // command shown.
  ASSERT_EQ(std::system((command + " 2>&1").c_str()), 0) << command;
}

// A binary PPM of the source picture; `palette` limits it to 2, 16 or 256 colours.
void writeppm(const std::string& path, int colours) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << W << " " << H << "\n255\n";
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // With a colour count, the index (x/3 + y/2*7) % colours takes at most that many values: for
      // example, x=4, y=3 and colours=16 give (1 + 7) % 16 = 8. With 0, the colour follows the
      // position freely.
      Rgb c = colours ? colourat((x / 3 + y / 2 * 7) % colours, 0, 9) : colourat(x, y, 9);
      out.put(static_cast<char>(c.r)).put(static_cast<char>(c.g)).put(static_cast<char>(c.b));
    }
}

struct Rgb8Image {
  int w = 0, h = 0;
  Bytes rgb;
};

Rgb8Image readppm(const std::string& path) {
  Rgb8Image img;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval;
  in >> magic >> img.w >> img.h >> maxval;
  // Skips the single whitespace byte after maxval; without it the pixel data would be read one
  // byte early.
  in.get();
  img.rgb.resize(static_cast<std::size_t>(img.w) * img.h * 3);
  in.read(reinterpret_cast<char*>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()));
  return img;
}

class Interop : public OnPage {
 protected:
  // Counts page pixels at (x0, y0) that differ from the source PPM after
  // RGB565 quantisation, and the mean component difference.
  int mismatches(const std::string& ppm, int x0, int y0, double* mean = nullptr) {
    Rgb8Image src = readppm(ppm);
    EXPECT_EQ(src.w, W);
    EXPECT_EQ(src.h, H);
    int bad = 0;
    long sum = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const std::uint8_t* s = &src.rgb[(static_cast<std::size_t>(y) * W + x) * 3];
        if (at(x0 + x, y0 + y) != kit::colourvalue(s[0], s[1], s[2])) ++bad;
        int r, g, b;
        // The mean, unlike the exact test above, widens the page pixel back to 0-255, so it
        // includes the quantisation loss even where the exact test passes.
        kit::rgbof(at(x0 + x, y0 + y), r, g, b);
        sum += std::abs(r - s[0]) + std::abs(g - s[1]) + std::abs(b - s[2]);
      }
    // Divides by every component of the picture: 3 x 61 x 37 = 6771.
    if (mean) *mean = static_cast<double>(sum) / (3.0 * W * H);
    return bad;
  }
};

TEST_F(Interop, ConvertReadsThePcxTheKitWrites) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      Rgb c = colourat(x, y, 4);
      // Writes straight into the page buffer with a row stride of 800, putting the picture's
      // upper-left corner at (20, 10).
      kit::pagepixels(page)[(y + 10) * 800 + x + 20] = kit::colourvalue(c.r, c.g, c.b);
    }
  ASSERT_EQ(kit::savepcx("kit.pcx", 20, 20 + W - 1, 10, 10 + H - 1), 0);
  // -depth 8 keeps the PPM at one byte per component, as readppm reads it.
  run("convert kit.pcx -depth 8 back.ppm");
  Rgb8Image back = readppm("back.ppm");
  ASSERT_EQ(back.w, W);
  ASSERT_EQ(back.h, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int r, g, b;
      // convert must give back exactly the widened values of each RGB565 pixel, so the expected
      // colour comes from rgbof, not from colourat.
      kit::rgbof(at(20 + x, 10 + y), r, g, b);
      const std::uint8_t* s = &back.rgb[(static_cast<std::size_t>(y) * W + x) * 3];
      ASSERT_EQ((Bytes{s[0], s[1], s[2]}), (Bytes{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                                  static_cast<std::uint8_t>(b)}))
          << x << "," << y;
    }
}

TEST_F(Interop, KitReadsPcxFromConvert) {
  struct Case {
    const char* what;
    int colours;
    const char* options;
    int bpp, planes;  // what convert is expected to have written
  } cases[] = {
      {"24-bit", 0, "-type TrueColor", 8, 3},
      {"8-bit palette", 200, "-type Palette", 8, 1},
  };
  for (const Case& c : cases) {
    writeppm("src.ppm", c.colours);
    run(std::string("convert src.ppm ") + c.options + " im.pcx");
    Bytes f = readbytes("im.pcx");
    ASSERT_GE(f.size(), 128u);
    // PCX header: byte 3 is bits per pixel per plane and byte 65 the plane count, both inside the
    // 128-byte header.
    EXPECT_EQ(f[3], c.bpp) << c.what;
    EXPECT_EQ(f[65], c.planes) << c.what;
    // Pixels outside the picture keep this marker unless the decoder writes past its rectangle,
    // which changedoutside then counts.
    fill(0x1234);
    kit::moveto(7, 9);
    // Flags 10 = 2 + 8: upper-left corner at the graphics position (7, 9), and the system palette
    // left alone.
    ASSERT_EQ(kit::showpcx("im.pcx", 10), 0) << c.what;
    EXPECT_EQ(mismatches("src.ppm", 7, 9), 0) << c.what;
    EXPECT_EQ(changedoutside(0x1234, 7, 7 + W - 1, 9, 9 + H - 1), 0) << c.what;
  }
}

TEST_F(Interop, KitReadsBmpFromConvert) {
  struct Case {
    const char* what;
    int colours;
    const char* options;
    int bpp;
    bool topdown;
  } cases[] = {
      {"24-bit", 0, "-type TrueColor", 24, false},
      {"8-bit", 200, "-type Palette", 8, false},
      {"4-bit", 16, "-type Palette", 4, false},
      {"1-bit", 2, "-type Palette", 1, false},
      {"24-bit top-down", 0, "-type TrueColor", 24, true},
      {"8-bit top-down", 200, "-type Palette", 8, true},
  };
  for (const Case& c : cases) {
    writeppm("src.ppm", c.colours);
    // convert writes bottom-up only: a flipped picture with its height negated
    // is the same picture stored top-down.
    run(std::string("convert src.ppm ") + (c.topdown ? "-flip " : "") + c.options + " -compress None BMP3:im.bmp");
    Bytes f = readbytes("im.bmp");
    ASSERT_GE(f.size(), 54u);
    // After the 14-byte file header, offset 28 holds bits per pixel and offset 30 the low byte of
    // the compression field, where 0 means none.
    EXPECT_EQ(f[28], c.bpp) << c.what;
    EXPECT_EQ(f[30], 0) << c.what;
    if (c.topdown) {
      // The height is a little-endian signed 32-bit value at offset 22; a negative height marks
      // rows stored top to bottom.
      std::int32_t h = static_cast<std::int32_t>(f[22] | (f[23] << 8) | (f[24] << 16) | (f[25] << 24));
      put32(f, 22, static_cast<std::uint32_t>(-h));
      writebytes("im.bmp", f);
    }
    fill(0x1234);
    kit::moveto(700, 500);
    ASSERT_EQ(kit::showbmp("IM.bmp", 2), 0) << c.what;
    EXPECT_EQ(mismatches("src.ppm", 700, 500), 0) << c.what;
    EXPECT_EQ(changedoutside(0x1234, 700, 700 + W - 1, 500, 500 + H - 1), 0) << c.what;
  }
}

TEST_F(Interop, KitReadsJpegFromConvert) {
  // A smooth picture, as photographs are.
  std::ofstream out("src.ppm", std::ios::binary);
  out << "P6\n" << W << " " << H << "\n255\n";
  // Components stay in range: x*4 reaches 240 and y*6 reaches 216.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) out.put(static_cast<char>(x * 4)).put(static_cast<char>(y * 6)).put(static_cast<char>(128));
  out.close();
  struct Case {
    const char* what;
    const char* options;
    std::uint8_t sof;
    int components;
  } cases[] = {{"baseline", "-interlace none", 0xC0, 3},
               {"progressive", "-interlace JPEG", 0xC2, 3},
               {"CMYK", "-colorspace CMYK -interlace none", 0xC0, 4}};
  for (const Case& c : cases) {
    run(std::string("convert src.ppm -quality 92 ") + c.options + " im.jpg");
    Bytes f = readbytes("im.jpg");
    bool found = false;
    // In a start-of-frame segment, FF and the marker are followed by length (2), precision (1),
    // height (2) and width (2), so the component count sits at i + 9. The bound keeps that index
    // inside the file.
    for (std::size_t i = 0; i + 9 < f.size(); ++i) {
      found = found || (f[i] == 0xFF && f[i + 1] == c.sof && f[i + 9] == c.components);
    }
    EXPECT_TRUE(found) << c.what << ": not the kind of JPEG intended";
    fill(0);
    kit::moveto(1, 2);
    ASSERT_EQ(kit::showjpeg("im.jpg", 2), 0) << c.what;
    double mean = 0;
    // JPEG is lossy, so the exact mismatch count is ignored and only the mean is checked.
    mismatches("src.ppm", 1, 2, &mean);
    EXPECT_LT(mean, 4.0) << c.what;
    // The inclusive rectangle 1-61 by 2-38 is the 61 by 37 picture at (1, 2); fill(0) makes 0 the
    // untouched value.
    EXPECT_EQ(changedoutside(0, 1, W, 2, H + 1), 0) << c.what;
  }
}

}  // namespace
