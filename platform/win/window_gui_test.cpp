// The real window under a private Xvfb: a frame put on screen through each
// present path is read back from the X server and compared, pixel by pixel,
// with the page it came from (the letterbox, the nearest-pixel scaling and
// the colours), whole and after a small change.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "win/present.h"
#include "win/sdl.h"
#include "win/win.h"
#include "waituntil.h"
#include "xvfb.h"

// Last: its macros (None, Bool) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The X and GL libraries under SDL keep blocks to the end.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using win::PresentPath;

// A frame with every kind of detail: distinct colours next to each other in
// both directions, so a column or row shown twice or left out is seen.
std::vector<std::uint16_t> pattern(int seed) {
  std::vector<std::uint16_t> p(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      p[static_cast<std::size_t>(y) * 800 + x] =
          static_cast<std::uint16_t>((x * 2654435761u + y * 40503u + seed * 977u) >> 7);
  return p;
}

// What the screen must show for a page: the plain conversion at the pixel
// under each screen pixel's centre, black around the letterbox.
std::uint32_t expected(const std::vector<std::uint16_t>& page, int x, int y, int w, int h) {
  win::present::Viewport v = win::present::letterbox(w, h);
  if (x < v.x || x >= v.x + v.w || y < v.y || y >= v.y + v.h) return 0;
  int sx = static_cast<int>((2LL * (x - v.x) + 1) * 800 / (2LL * v.w));
  int sy = static_cast<int>((2LL * (y - v.y) + 1) * 600 / (2LL * v.h));
  std::uint16_t c = page[static_cast<std::size_t>(sy) * 800 + sx];
  int r = c >> 11, g = (c >> 5) & 63, b = c & 31;
  return static_cast<std::uint32_t>(r * 255 / 31) << 16 |
         static_cast<std::uint32_t>((g & 7) * 255 / 63 + (g & 56) * 255 / 63) << 8 |
         static_cast<std::uint32_t>(b * 255 / 31);
}

// Pixels of the screen that differ from the page, after waiting a moment
// for the picture to arrive; the first one found in `where`.
long mismatches(Display* d, const std::vector<std::uint16_t>& page, int w, int h, std::string& where) {
  long bad = 0;
  waituntil(
      [&] {
        XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), AllPlanes, ZPixmap);
        if (!image) {
          bad = -1;
          return true;
        }
        bad = 0;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            std::uint32_t got = static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
            std::uint32_t want = expected(page, x, y, w, h);
            if (got != want && bad++ == 0) {
              char text[96];
              std::snprintf(text, sizeof text, "(%d, %d): %06x, expected %06x", x, y, got, want);
              where = text;
            }
          }
        XDestroyImage(image);
        return bad == 0;
      },
      std::chrono::seconds(10), std::chrono::milliseconds(50));
  return bad;
}

void show(const std::vector<std::uint16_t>& page) { win::display()->show(page.data(), 800, 0, 799, 0, 599, 0, 599); }

struct Case {
  PresentPath path;
  int w, h;
};

class WindowGui : public ::testing::TestWithParam<Case> {};

TEST_P(WindowGui, FrameOnScreenIsThePage) {
  const Case c = GetParam();
  Xvfb server(c.w, c.h);
  ASSERT_FALSE(server.name.empty()) << "cannot start Xvfb";
  setenv("DISPLAY", server.name.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  Display* d = XOpenDisplay(server.name.c_str());
  ASSERT_NE(d, nullptr);
  win::usesdl(c.path);
  ASSERT_TRUE(win::createwindow("present test", nullptr));
  ASSERT_TRUE(win::showwindow());
  if (c.path == PresentPath::renderer && win::sdlpresentpath() != PresentPath::renderer) {
    win::destroywindow();
    XCloseDisplay(d);
    GTEST_SKIP() << "no renderer on this display";
  }
  EXPECT_EQ(win::sdlpresentpath(), c.path);

  std::vector<std::uint16_t> page = pattern(1);
  show(page);
  std::string where;
  EXPECT_EQ(mismatches(d, page, c.w, c.h, where), 0) << where;

  // A small change and one at the far corner: only they go to the display,
  // and the screen is the new page everywhere.
  for (int y = 100; y < 140; ++y)
    for (int x = 200; x < 233; ++x) page[static_cast<std::size_t>(y) * 800 + x] ^= 0x5A5A;
  page[599 * 800 + 799] ^= 0xFFFF;
  show(page);
  EXPECT_EQ(mismatches(d, page, c.w, c.h, where), 0) << where;

  // Uncovered: the whole window is drawn again from the frame.
  win::redrawwindow();
  EXPECT_EQ(mismatches(d, page, c.w, c.h, where), 0) << where;

  win::destroywindow();
  XCloseDisplay(d);
}

// The renderer's own scaling has ties at 1280 x 800 (a screen pixel centre
// exactly between two frame pixels) that a software rasteriser breaks either
// way; it is compared where there are none.
INSTANTIATE_TEST_SUITE_P(Paths, WindowGui,
                         ::testing::Values(Case{PresentPath::surface, 1024, 768},
                                           Case{PresentPath::surface, 1280, 800},
                                           Case{PresentPath::surface, 800, 600},
                                           Case{PresentPath::renderer, 1024, 768}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.path == PresentPath::surface ? "surface" : "renderer") +
                                  std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
