/*
 * Encodes a smooth picture with jpegfixture, shows it with kit::showjpeg and measures the page
 * against the source by mean and largest component difference. Flag 2 should place the upper-left
 * corner at the graphics position, and flag 0 at the origin, cut to the page. Error returns are
 * also checked: 1 for a file that cannot be read, above 1 for bytes the decoder rejects, and 0 for
 * data cut short after the headers.
 */
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <array>

#include "jpegfixture.h"
#include "picturetest.h"

namespace {

using namespace picturetest;

// A smooth test picture (JPEG keeps it close).
Rgb smooth(int x, int y) {
  int r = static_cast<int>(128 + 100 * std::sin(x / 20.0));
  int g = static_cast<int>(128 + 100 * std::cos(y / 15.0));
  // Red and green each stay between 28 and 228, so blue, their mean, does too, and no component
  // wraps when stored as a byte.
  return {r, g, (r + g) / 2};
}

Bytes makejpeg(int width, int height, bool progressive, bool grey = false, int quality = 95) {
  return jpegfixture::encode(
      width, height,
      [](int x, int y) {
        Rgb p = smooth(x, y);
        return std::array<int, 3>{p.r, p.g, p.b};
      },
      {progressive, grey, quality});
}

class Jpeg : public OnPage {
 protected:
  // Mean and largest difference of the page against the picture at (x0, y0).
  void difference(int x0, int y0, int w, int h, bool grey, double& mean, int& worst) {
    long sum = 0;
    worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgb want = smooth(x, y);
        // A grey picture is compared as if every component equalled the source's red value.
        if (grey) want.g = want.b = want.r;
        int r, g, b;
        kit::rgbof(at(x0 + x, y0 + y), r, g, b);
        for (int d : {std::abs(r - want.r), std::abs(g - want.g), std::abs(b - want.b)}) {
          sum += d;
          if (d > worst) worst = d;
        }
      }
    mean = static_cast<double>(sum) / (3.0 * w * h);
  }
};

TEST_F(Jpeg, BaselineProgressiveAndGreyDecodeCloseToTheSource) {
  struct Case {
    const char* what;
    bool progressive, grey;
  } cases[] = {{"baseline", false, false}, {"progressive", true, false}, {"grey", false, true}};
  for (const Case& c : cases) {
    writebytes("p.jpg", makejpeg(120, 80, c.progressive, c.grey));
    fill(0);
    kit::moveto(50, 60);
    ASSERT_EQ(kit::showjpeg("P.JPG", 2), 0) << c.what;
    double mean;
    int worst;
    difference(50, 60, 120, 80, c.grey, mean, worst);
    EXPECT_LT(mean, 4.0) << c.what;
    EXPECT_LT(worst, 40) << c.what;
    // Inclusive bounds: 50 + 120 - 1 = 169 and 60 + 80 - 1 = 139.
    EXPECT_EQ(changedoutside(0, 50, 169, 60, 139), 0) << c.what;
  }
}

TEST_F(Jpeg, WithoutFlagTwoAtTheOriginAndCutToThePage) {
  writebytes("big.jpg", makejpeg(900, 700, false));
  kit::moveto(200, 200);
  // Flag 0 ignores the position (200, 200): comparing page (x, y) with smooth(x, y) over the whole
  // 800 by 600 page shows the picture starts at the origin and its 900 by 700 excess is dropped.
  ASSERT_EQ(kit::showjpeg("big.jpg", 0), 0);
  double mean;
  int worst;
  difference(0, 0, 800, 600, false, mean, worst);
  EXPECT_LT(mean, 4.0);
}

TEST_F(Jpeg, DecoderErrorsArePositiveCodes) {
  Bytes good = makejpeg(64, 64, false);
  Bytes badmarker = good;
  badmarker[1] = 0xD9;  // not a start of image
  writebytes("bad.jpg", badmarker);
  int notjpeg = kit::showjpeg("bad.jpg", 0);
  // Above 1, because 0 means success and 1 a file that could not be read.
  EXPECT_GT(notjpeg, 1);
  writebytes("empty.jpg", {});
  EXPECT_GT(kit::showjpeg("empty.jpg", 0), 1);
  writebytes("head.jpg", Bytes(good.begin(), good.begin() + 20));  // ends inside the headers
  EXPECT_GT(kit::showjpeg("head.jpg", 0), 1);
  EXPECT_EQ(kit::showjpeg("missing.jpg", 0), 1);
  // Data cut short after the headers is drawn as far as it goes.
  writebytes("cut.jpg", Bytes(good.begin(), good.end() - 40));
  EXPECT_EQ(kit::showjpeg("cut.jpg", 0), 0);
  int w = 0, h = 0;
  EXPECT_EQ(kit::pic::jpegsize(good.data(), good.size(), w, h), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 64);
  // Probing the size returns the same code as showing the picture, for the same bytes.
  EXPECT_EQ(kit::pic::jpegsize(badmarker.data(), badmarker.size(), w, h), notjpeg);
}

}  // namespace
