// One pass of the painting tools as the drawing screen runs them (the step
// and its refresh, without a display), a flood fill of the whole canvas, and
// an undo snapshot saved and shown back; BM_memcpy_960000 (a memcpy of one
// page's bytes, screen/pages_bench.cpp) runs beside them in this binary.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/kit.h"
#include "screen/hotspots.h"
#include "screen/input.h"
#include "screen/pages.h"
#include "screen/pictures.h"
#include "screen/pointer.h"
#include "screen/registry.h"
#include "screen/states.h"
#include "sound/sound.h"
#include "studio/drawing.h"

namespace {

// A scratch directory for the snapshot files, the drawing screen on top,
// fresh pages; a busy drawing on the layer when asked.
struct Scene {
  std::filesystem::path old, dir;
  explicit Scene(bool drawn) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qlbbench.XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir = tmpl;
    old = std::filesystem::current_path();
    if (!dir.empty()) std::filesystem::current_path(dir);
    kit::freeall();
    kit::setdisplay(nullptr);
    resetprogramstates();
    resetpages();
    resetpointer();
    resetinput();
    resetstudio();
    resetsound();
    allocatepages();
    computecolours();
    states.stack[0] = STATE_DRAWING;
    staterecord(STATE_DRAWING).phase = 1;
    if (drawn) {
      kit::Pixel* p = kit::pagepixels(pages.kitpage[1]);
      for (int i = 0; i < 800 * 600; ++i) p[i] = static_cast<kit::Pixel>(i * 31 + (i / 800) * 3 + 1);
    }
  }
  ~Scene() {
    freepages();
    kit::freeall();
    std::error_code ec;
    std::filesystem::current_path(old, ec);
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
  bool ok() const { return !dir.empty(); }
};

// The pointer wanders over the canvas, one position a pass.
void wander(int i) {
  pointer.pointerx = 50 + (i * 37) % 600;
  pointer.pointery = 80 + (i * 23) % 400;
}

void BM_studio_crayon_pass(benchmark::State& state) {
  Scene s(false);
  studio.currenttool = TOOL_CRAYON;
  studio.crayonsize = 8;
  int i = 0;
  for (auto _ : state) {
    wander(++i);
    paintstep();
  }
}
BENCHMARK(BM_studio_crayon_pass);

void BM_studio_spray_pass(benchmark::State& state) {
  Scene s(false);
  studio.currenttool = TOOL_SPRAY;
  studio.crayonsize = 8;  // the largest spray: 81 x 81 pixels
  int i = 0;
  for (auto _ : state) {
    wander(++i);
    paintstep();
  }
}
BENCHMARK(BM_studio_spray_pass);

void BM_studio_shape_preview_pass(benchmark::State& state) {
  Scene s(true);
  studio.currenttool = TOOL_FILLEDCIRCLE;
  input.shapeunderway = 1;
  input.strokestarted = 1;
  studio.shapestartx = 370, studio.shapestarty = 300;
  backupscreen();
  int i = 0;
  for (auto _ : state) {
    // a circle of radius 150-249: each pass restores the canvas, draws it and presents
    pointer.pointerx = 370 + 150 + (++i % 100);
    pointer.pointery = 300;
    paintstep();
  }
}
BENCHMARK(BM_studio_shape_preview_pass);

void BM_studio_fill_whole_canvas(benchmark::State& state) {
  Scene s(false);
  studio.currenttool = TOOL_PAINT;
  input.clickx = 300, input.clicky = 300;
  int i = 0;
  for (auto _ : state) {
    // Each fill turns the whole canvas from the last colour to the next.
    studio.leftcolour = 2 + (++i % 2);
    paintstep();
  }
  state.SetBytesProcessed(state.iterations() * 740 * 511 * 2);
}
BENCHMARK(BM_studio_fill_whole_canvas);

void BM_studio_undo_snapshot(benchmark::State& state) {
  Scene s(true);
  if (!s.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  for (auto _ : state) {
    studio.oopscounter = 0;
    saveoops();
  }
  state.SetBytesProcessed(state.iterations() * 740 * 511 * 2);
}
BENCHMARK(BM_studio_undo_snapshot);

void BM_studio_undo(benchmark::State& state) {
  Scene s(true);
  if (!s.ok()) {
    state.SkipWithError("no temporary directory");
    return;
  }
  studio.oopscounter = 0;
  saveoops();
  for (auto _ : state) {
    studio.oopscounter = 1;
    undooops();
  }
  state.SetBytesProcessed(state.iterations() * 740 * 511 * 2);
}
BENCHMARK(BM_studio_undo);

}  // namespace
