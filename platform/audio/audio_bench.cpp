// The mixer's cost: one second of output with 1 and 8 voices playing at
// 22050 Hz (resampled to the device rate), beside a memcpy of the same
// output bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "audio/audio.h"
#include "audio/device.h"

namespace {

// The clock never moves, so only the direct mix() calls below produce output.
std::uint32_t clockfn() { return 0; }

void mixsecond(benchmark::State& state) {
  audio::usevirtual(clockfn);
  audio::open();
  std::vector<std::int16_t> samples(22050);
  // A repeating sawtooth within -10000..9999: k*37 mod 20000, minus 10000.
  for (std::size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<std::int16_t>((k * 37) % 20000 - 10000);
  for (int v = 0; v < state.range(0); ++v) {
    int h = 0;
    // One second of mono 16-bit audio at 22050 Hz is 22050 samples, or 44100 bytes.
    audio::create(1, 22050, 16, 44100, h);
    audio::write(h, 0, samples.data(), 44100);
    audio::setvolume(h, -600);
    // Pans start at -4000 and step 1000 per voice, so each of the eight voices has a pan of its
    // own.
    audio::setpan(h, v * 1000 - 4000);
    audio::playlooped(h);
  }
  std::vector<std::int16_t> out(2 * audio::DEVICE_RATE);
  for (auto _ : state) {
    // DEVICE_RATE frames is one second of output: 96000 int16 samples, 192000 bytes.
    audio::detail::mix(out.data(), audio::DEVICE_RATE);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * out.size() * 2);
  audio::close();
}
BENCHMARK(mixsecond)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void memcpysecond(benchmark::State& state) {
  std::vector<std::int16_t> in(2 * audio::DEVICE_RATE, 1), out(2 * audio::DEVICE_RATE);
  for (auto _ : state) {
    std::memcpy(out.data(), in.data(), out.size() * 2);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * out.size() * 2);
}
// The memcpy gives a baseline for moving the same 192000 bytes.
BENCHMARK(memcpysecond)->Unit(benchmark::kMicrosecond);

}  // namespace
