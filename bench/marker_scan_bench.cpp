// Scan speed of the marker search next to a plain memchr pass over the same mapped bytes:
// a 1 GiB text file (VANTREL_BENCH_FILE, else one written here) and the worst inputs of a
// naive search at 64 MiB.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/temp_dir.h"
#include "utilities/file_chunks.h"
#include "utilities/marker_search.h"
#include "vantrel.h"

namespace {

using namespace vantrel;

constexpr std::size_t kGiB = std::size_t{1} << 30;
constexpr std::size_t kRunSize = std::size_t{64} << 20;

test::TempDir& scratch() {
  static test::TempDir dir;
  return dir;
}

// Lower-case words, blanks and line feeds: no upper case, no zero byte.
std::string writeTextFile(std::size_t size) {
  const std::string path = scratch().file("text.txt");
  std::ofstream out(path, std::ios::binary);
  // The fixed seed gives the same text in every run, so timings and expected results stay
  // comparable.
  std::mt19937_64 random(1);
  std::string chunk(std::size_t{1} << 20, ' ');
  // Whole chunks of 1 MiB are written, so a size that is no multiple is rounded up; 1 GiB is
  // exactly 1024 chunks.
  for (std::size_t written = 0; written < size; written += chunk.size()) {
    for (char& c : chunk) {
      // Of the 32 values, 0 to 25 give letters, 26 to 30 a blank and 31 a line feed.
      const auto pick = random() % 32;
      c = pick < 26 ? static_cast<char>('a' + pick) : (pick < 31 ? ' ' : '\n');
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  return path;
}

// The path is settled once, on the first call, before the caller's timed loop starts. A file given
// through the variable must lack both markers searched for below, or the searches report an
// unexpected result, and should lack '#', or memchr stops early in a chunk.
const std::string& textFile() {
  static const std::string path = [] {
    const char* given = std::getenv("VANTREL_BENCH_FILE");
    return given != nullptr ? std::string(given) : writeTextFile(kGiB);
  }();
  return path;
}

// The first call writes both files, whichever one it asks for.
const std::string& runFile(bool terminated) {
  static const std::string plain = scratch().write("run.txt", std::string(kRunSize, 'a'));
  static const std::string withZero =
      scratch().write("run0.txt", std::string(kRunSize, 'a') + std::string(1, '\0'));
  return terminated ? withZero : plain;
}

std::int64_t sizeOf(const std::string& path) {
  return static_cast<std::int64_t>(platform::systemPlatform().fileStatus(path.c_str())->size);
}

// Here expected is 0 for a marker that is found and -1 for one that is not. The 8-byte output
// buffer is small on purpose: it decides which strings fit in whole-string mode.
void search(benchmark::State& state, const std::string& path, const std::string& marker,
            unsigned char wholeString, bool withErrBuf, int expected) {
  std::vector<char> out(8);
  char err[256] = {};
  for (auto _ : state) {
    const int result =
        SubStringFind(marker.c_str(), path.c_str(), out.data(), static_cast<int>(out.size()),
                      withErrBuf ? err : nullptr, withErrBuf ? 256 : 0, wholeString);
    if (result != expected) state.SkipWithError("unexpected result");
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(state.iterations() * sizeOf(path));
}

// memchr for a byte the file lacks, over the file read in the search's chunks.
void memchrPass(benchmark::State& state, const std::string& path, int absentByte) {
  for (auto _ : state) {
    // Opening and releasing happen inside the timed loop, because each SubStringFind call is also
    // given just a path.
    utilities::FileChunks file(path.c_str());
    if (file.open(utilities::chunkSizeFor(1)) != utilities::MapFailure::None) {
      state.SkipWithError("cannot open");
      return;
    }
    for (std::uint64_t start = 0;;) {
      const auto chunk = file.chunk(start);
      if (!chunk || chunk->empty()) break;
      const void* hit = std::memchr(chunk->data(), absentByte, chunk->size());
      benchmark::DoNotOptimize(hit);
      // Chunks follow each other without overlap, which is enough for a single byte as it cannot
      // straddle two of them.
      start += chunk->size();
    }
    file.release();
  }
  state.SetBytesProcessed(state.iterations() * sizeOf(path));
}

// None of the marker's characters occurs in the generated text.
void BM_Text_MarkerOfAbsentBytes(benchmark::State& state) {
  search(state, textFile(), "SERIAL_NO=", 0, true, -1);
}
// Each of these letters makes up about 1/32 of the generated text, so single bytes match often.
// The whole marker has odds of 1 in 2^45 at a position, which over 2^30 positions makes a chance
// match very unlikely.
void BM_Text_MarkerOfCommonLetters(benchmark::State& state) {
  search(state, textFile(), "qwertyzxv", 0, true, -1);
}
void BM_Text_Memchr(benchmark::State& state) { memchrPass(state, textFile(), '#'); }

// At nearly every position 1000 bytes match before the 'b' fails. Comparing afresh from the left
// each time would take about 67 billion byte compares over 64 MiB.
void BM_Run_LongMarkerNeverFound(benchmark::State& state) {
  search(state, runFile(false), std::string(1000, 'a') + "b", 0, false, -1);
}
// "aa" matches at every position but the last, yet no zero byte ever ends a string, so no
// candidate can be accepted.
void BM_Run_WholeStringNoTerminator(benchmark::State& state) {
  search(state, runFile(false), "aa", 1, false, -1);
}
// The only zero is the file's last byte, so the text from a match up to it fits in 8 bytes only
// within the last few positions. With no error buffer the earlier candidates are passed over, and
// the result is still 0.
void BM_Run_WholeStringLongTextSmallBuffer(benchmark::State& state) {
  search(state, runFile(true), "aa", 1, false, 0);
}
// The 'a' matches everywhere and the 'b' nowhere, so a search that looks for 'a' first gets to
// skip nothing.
void BM_Run_MarkerWhoseSkipByteIsEverywhere(benchmark::State& state) {
  search(state, runFile(false), "ba", 0, false, -1);
}
void BM_Run_Memchr(benchmark::State& state) { memchrPass(state, runFile(false), 'b'); }

}  // namespace

BENCHMARK(BM_Text_MarkerOfAbsentBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_MarkerOfCommonLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text_Memchr)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_LongMarkerNeverFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_WholeStringNoTerminator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_WholeStringLongTextSmallBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_MarkerWhoseSkipByteIsEverywhere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Run_Memchr)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
