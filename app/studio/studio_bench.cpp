// The studio's pictures: the chooser's grid of thumbnails for 30 saved
// drawings (it must open within 0.1 s), one pass of action 22 and the editor's
// refresh with twelve walking items, and composing the stamps screen's
// overview of four screens; BM_memcpy_960000 (a memcpy of one page,
// screen/pages_bench.cpp) runs beside them in this binary.
// The pictures come from the built graphics file when it is found
// (../run/qlbgraph.rsc beside the benchmark, or $QLB_RUN/qlbgraph.rsc).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/config.h"
#include "base/masterdata.h"
#include "base/trouble.h"
#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/sprites.h"
#include "screen/states.h"
#include "studio/animation.h"
#include "studio/brushfiles.h"
#include "studio/chooser.h"
#include "studio/stamps.h"

namespace {

struct Place {
  std::string dir;
  Place() {
    dir = (std::filesystem::temp_directory_path() / "qlbstudiobench.XXXXXX").string();
    if (!mkdtemp(dir.data())) dir.clear();
  }
  ~Place() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

void setup(const std::string& dir) {
  kit::freeall();
  kit::setdisplay(nullptr);
  resetprogramstates();
  resetpages();
  resetpictures();
  allocatepages();
  computecolours();
  const char* run = std::getenv("QLB_RUN");
  const std::string rundir = run ? run : "../run";
  pictures.graphicsfile = std::max(kit::rscopen((rundir + "/qlbgraph.rsc").c_str()), 0);
  resetmasterdata();
  std::error_code ec;
  if (std::filesystem::exists(rundir + "/master.dta")) {
    std::filesystem::current_path(rundir, ec);
    readmasterdata();
  }
  std::snprintf(config.dirs[SAVESDIR].data(), CONFIGVALUE, "%s/saves/", dir.c_str());
  std::filesystem::current_path(dir);
}

void teardown() {
  if (pictures.graphicsfile > 0) kit::rscclose(pictures.graphicsfile);
  pictures.graphicsfile = 0;
  freepages();
  kit::freeall();
}

// Listing the saves directory and drawing the stone panel with twelve thumbnails.
void BM_chooser_grid_30_drawings(benchmark::State& state) {
  Place place;
  const std::filesystem::path old = std::filesystem::current_path();
  setup(place.dir);
  kit::Pixel* p1 = kit::pagepixels(pages.kitpage[1]);
  for (int i = 0; i < 800 * 600; ++i) p1[i] = static_cast<kit::Pixel>((i / 800 / 16) * 2113 + (i % 800) / 40 * 7);
  for (int k = 1; k <= 30; ++k) savenewpicture();
  chooser.chooserkind = CHOOSE_LOADPICTURE;
  for (auto _ : state) {
    chooserfillentries();
    chooser.chooserfirst = 1;
    drawchooser();
  }
  state.counters["entries"] = chooser.choosercount;
  teardown();
  std::filesystem::current_path(old);
}
BENCHMARK(BM_chooser_grid_30_drawings)->Unit(benchmark::kMillisecond);

// Twelve dinosaurs walking: one firing of action 22 and the refresh that follows.
void BM_animation_pass_12_items(benchmark::State& state) {
  Place place;
  const std::filesystem::path old = std::filesystem::current_path();
  setup(place.dir);
  if (master.dinosaurcount == 0) {
    master.dinosaurcount = 8;
    for (int t = 1; t <= 8; ++t) master.dinosaurs[t].width = 200, master.dinosaurs[t].height = 150;
  }
  resetsprites();
  cutanimalframes();
  for (int n = 1; n <= 12; ++n) {
    chooser.pickedanimal = 1 + (n - 1) % std::min(master.dinosaurcount, 8);
    placeitem(40 * n, 60 + 30 * n);
    sprites.items[n].minx = 0;
    sprites.items[n].maxx = 739;
    sprites.items[n].dx = 2;
  }
  editor.animspeed = 25;
  editor.pathsshown = 1;
  sprites.animationplaying = 1;
  for (auto _ : state) {
    movefigures();
    paintanimation();
  }
  teardown();
  std::filesystem::current_path(old);
}
BENCHMARK(BM_animation_pass_12_items)->Unit(benchmark::kMicrosecond);

// The overview: four screens each with a background, a drawing and a stamp.
void BM_stamps_overlay(benchmark::State& state) {
  Place place;
  const std::filesystem::path old = std::filesystem::current_path();
  setup(place.dir);
  for (int k = 1; k <= 3; ++k)
    if (master.stamps[k].width == 0) master.stamps[k].width = master.stamps[k].height = 150;
  kit::Pixel* p1 = kit::pagepixels(pages.kitpage[1]);
  for (int i = 0; i < 800 * 600; ++i) p1[i] = static_cast<kit::Pixel>((i / 800 / 16) * 2113);
  savenewpicture();
  for (int k = 1; k <= STAMPSCREENS; ++k) {
    stamps.screenbackground[k] = 1 + k % 2;
    stamps.screenstamp[k] = 1 + k % 2;
    std::snprintf(stamps.screenpicture[k].name, SAVEDNAME + 1, "USR1.usr");
  }
  stamps.stampscreen = 0;
  for (auto _ : state) drawstampscreen();
  teardown();
  std::filesystem::current_path(old);
}
BENCHMARK(BM_stamps_overlay)->Unit(benchmark::kMillisecond);

}  // namespace
