#pragma once
// Fixture of the studio's picture tests: fresh pages in a scratch directory,
// every table of the screens reset, the saves directory "saves/" inside it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "base/config.h"
#include "base/masterdata.h"
#include "core/popups.h"
#include "core/screentexts.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/keyboard.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/screentest.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "screen/text.h"
#include "sound/sound.h"
#include "studio/animation.h"
#include "studio/brushfiles.h"
#include "studio/chooser.h"
#include "studio/drawing.h"
#include "studio/stamps.h"
#include "troublelog.h"

namespace studiotest {

class Studio : public screentest::OnPages {
 protected:
  void SetUp() override {
    OnPages::SetUp();
    resethotspots();
    resetinput();
    resetkeyboard();
    resetpopups();
    resetscreentexts();
    resetsound();
    resetsprites();
    resetmasterdata();
    resetconfig();
    resettext();
    resetpointer();
    resetchooser();
    resetanimation();
    resetstamps();
    resetstudio();
    std::snprintf(config.dirs[SAVESDIR].data(), CONFIGVALUE, "saves/");
    computecolours();
  }
  // One pass of the state on top: its routine, then the pending click cleared.
  void pass() {
    if (const ScreenEntry* e = findscreen(topstate()); e && e->routine) e->routine();
    input.clickkind = 0;
    input.clickedhotspot = 0;
  }
  void clickpass(int hotspot, int kind = 1) {
    click(hotspot, kind);
    pass();
  }
  // Page 1's canvas painted with a pattern that differs at every pixel.
  void paintcanvas(int page, int seed) {
    kit::Pixel* p = pixelsof(page);
    for (int y = 45; y <= 555; ++y)
      for (int x = 0; x <= 739; ++x) p[y * 800 + x] = static_cast<kit::Pixel>(1 + (x * 31 + y * 7 + seed) % 60000);
  }
  bool samecanvas(int a, int b) {
    const kit::Pixel* pa = pixelsof(a);
    const kit::Pixel* pb = pixelsof(b);
    for (int y = 45; y <= 555; ++y)
      for (int x = 0; x <= 739; ++x)
        if (pa[y * 800 + x] != pb[y * 800 + x]) return false;
    return true;
  }
  // A file in the saves directory with the given bytes.
  void savesfile(const char* name, const std::string& bytes) {
    std::filesystem::create_directories("saves");
    std::ofstream(std::string("saves/") + name, std::ios::binary) << bytes;
  }
  std::string readsaves(const char* name) {
    std::ifstream in(std::string("saves/") + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool troublehas(const char* text) {
    for (const std::string& l : troublelog::lines())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace studiotest
