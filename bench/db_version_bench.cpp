// GetDbVersionNumbers in process, each call from opening the database to shutting the
// engine down: the time of one call, and whether 1,000 calls in a row grow in time,
// memory or open descriptors.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>

#include "support/recording_platform.h"
#include "support/sqlite_files.h"
#include "support/temp_dir.h"
#include "vantrel.h"

namespace {

const std::string& exampleDatabase() {
  static const vantrel::test::TempDir dir;
  static const std::string path = vantrel::test::createExampleDatabase(dir.file("example.db"));
  return path;
}

bool readVersions() {
  int numbers[4] = {};
  return GetDbVersionNumbers(exampleDatabase().c_str(), &numbers[0], &numbers[1], &numbers[2],
                             &numbers[3], nullptr) == 0;
}

double residentKiB() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0;
  double resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

void BM_GetDbVersionNumbers(benchmark::State& state) {
  const vantrel::test::RecordingPlatform platform;
  for (auto _ : state) {
    if (!readVersions()) state.SkipWithError("the call failed");
  }
}
BENCHMARK(BM_GetDbVersionNumbers)->Unit(benchmark::kMicrosecond);

// The first and the last tenth of the calls in a row, and what the process holds after half
// of them and after all: the first calls settle the allocators, so growth shows in the rest.
void BM_CallsInARow(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const vantrel::test::RecordingPlatform platform;
  const auto calls = state.range(0);
  const auto tenth = calls / 10;
  for (auto _ : state) {
    double microseconds[2] = {};
    double kib[2] = {};
    double descriptors[2] = {};
    for (std::int64_t call = 0; call < calls; ++call) {
      const auto start = Clock::now();
      if (!readVersions()) state.SkipWithError("the call failed");
      const std::chrono::duration<double, std::micro> took = Clock::now() - start;
      if (call < tenth) microseconds[0] += took.count() / static_cast<double>(tenth);
      if (call >= calls - tenth) microseconds[1] += took.count() / static_cast<double>(tenth);
      if (call == calls / 2 - 1 || call == calls - 1) {
        const int at = call == calls - 1 ? 1 : 0;
        kib[at] = residentKiB();
        descriptors[at] = static_cast<double>(vantrel::test::openDescriptorCount().value_or(0));
      }
    }
    state.counters["first_tenth_us"] = microseconds[0];
    state.counters["last_tenth_us"] = microseconds[1];
    state.counters["rss_growth_kib"] = kib[1] - kib[0];
    state.counters["descriptor_growth"] = descriptors[1] - descriptors[0];
  }
}
BENCHMARK(BM_CallsInARow)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
