// Transfer rate of the download dialog against a real FTP server on loopback,
// beside the bound its timer sets: 1024 bytes per 10 ms tick (102400 B/s).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "dialog.h"
#include "download.h"
#include "params.h"
#include "scratchdir.h"
#include "testserver.h"

namespace fs = std::filesystem;

namespace {

// Derived from the header's constants, so it follows any change to them: 1024 bytes / 0.010 s =
// 102400 B/s. A paced run cannot beat it, since each tick reads at most CHUNK bytes.
constexpr double BOUND = netpull::CHUNK / netpull::TICK_SECONDS;  // bytes per second

// Shared setup; a non-empty error makes both benchmarks skip. Members are destroyed in reverse
// order, so the server stops before the scratch directory goes.
struct Fixture {
  std::string error;
  ScratchDir dir;
  testftp::Server server;
  Fixture() {
    error = testftp::isolate();
    if (!error.empty()) return;
    fs::create_directory("srv");
    // One MiB (1048576 bytes) for the back-to-back run; 262144 bytes for the paced one, which at
    // the bound takes 256 ticks, about 2.56 s.
    std::ofstream(dir.path() / "srv" / "one.bin", std::ios::binary) << std::string(1 << 20, 'x');
    std::ofstream(dir.path() / "srv" / "quarter.bin", std::ios::binary) << std::string(1 << 18, 'y');
    error = server.start((dir.path() / "srv").string());
  }
};

// The dialog's texts are not wanted here.
struct QuietView : netpull::DialogView {
  void settext(int, const char*) override {}
  void setrange(std::uint64_t) override {}
  void setpos(std::uint64_t) override {}
  void message(const char*) override {}
};

// Built on first use and kept until the process exits, so both benchmarks share one server.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// Ticks back to back, as the headless form runs: the network's own rate.
void BM_TransferBackToBack(benchmark::State& state) {
  if (!fixture().error.empty()) return state.SkipWithError(fixture().error.c_str());
  netpull::Netpull fields;
  netpull::splitparameter("127.0.0.1;/one.bin;out.bin", fields);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    netpull::Download d;
    QuietView view;
    // A failed start leaves d.ended set, so the loop below does not run and the result check
    // skips.
    netpull::dialogstart(d, view, fields);
    while (!d.ended) netpull::dialogtick(d, view, fields, false, 0);
    netpull::dialogend(d);
    if (d.result != netpull::IDOK) return state.SkipWithError("download failed");
    bytes += d.received;
  }
  state.SetBytesProcessed(std::int64_t(bytes));
  state.counters["bound_Bps"] = BOUND;
}

// Ticks on a real 10 ms timer, as the window runs them.
void BM_TransferTimerPaced(benchmark::State& state) {
  if (!fixture().error.empty()) return state.SkipWithError(fixture().error.c_str());
  netpull::Netpull fields;
  netpull::splitparameter("127.0.0.1;/quarter.bin;out.bin", fields);
  std::uint64_t bytes = 0;
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    netpull::Download d;
    QuietView view;
    netpull::dialogstart(d, view, fields);
    auto next = std::chrono::steady_clock::now();
    while (!d.ended) {
      // Absolute deadlines: a slow tick shortens the next sleep instead of pushing every later
      // tick back.
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
      // With now fixed at 0 the idle time never grows, so a pending read just waits for the next
      // tick and never times out.
      netpull::dialogtick(d, view, fields, true, 0);
    }
    netpull::dialogend(d);
    if (d.result != netpull::IDOK) return state.SkipWithError("download failed");
    bytes += d.received;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetBytesProcessed(std::int64_t(bytes));
  state.counters["rate_Bps"] = bytes / seconds;
  state.counters["bound_Bps"] = BOUND;
  state.counters["of_bound"] = bytes / seconds / BOUND;
}

BENCHMARK(BM_TransferBackToBack)->Unit(benchmark::kMillisecond)->Iterations(5);
// Real time, since most of each iteration is spent asleep rather than on the CPU.
BENCHMARK(BM_TransferTimerPaced)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace

