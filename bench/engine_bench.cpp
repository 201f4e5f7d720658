// Timings of one depth-of-field computation, one derivation of the format
// quantities and one feet-and-inches text.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

// Builds a model ready for computing: the format table filled, format list index 38 (table row 39)
// derived, and resolution index 1 (4 lines per mm, 0.25 mm) set.
ModCamera Prepared35mm() {
  ModCamera m;
  engine::SetffData(m);
  engine::DeriveFormat(m, 38);  // "35mm"
  engine::DeriveResolution(m, 1);
  return m;
}

void BM_OpticalCalculations(benchmark::State& state) {
  ModCamera m = Prepared35mm();
  float d = 5;
  for (auto _ : state) {
    // Marking the input as observed keeps the compiler from folding the call on constant
    // arguments.
    benchmark::DoNotOptimize(d);
    // c = kAutomaticCOC, so the circle comes from the prepared format and resolution; 50 mm at
    // f/8, focused at 5 metres.
    benchmark::DoNotOptimize(engine::OpticalCalculations(m, -1, 50, 8, d));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OpticalCalculations);

void BM_DeriveFormat(benchmark::State& state) {
  ModCamera m = Prepared35mm();
  int32_t k = 38;
  for (auto _ : state) {
    benchmark::DoNotOptimize(k);
    engine::DeriveFormat(m, k);
    // DeriveFormat returns nothing, so this makes its writes to m count as observed.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DeriveFormat);

void BM_ImperialFeet(benchmark::State& state) {
  float feet = 30.8f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(feet);
    benchmark::DoNotOptimize(engine::ImperialFeet(feet));
  }
}
BENCHMARK(BM_ImperialFeet);

}  // namespace
