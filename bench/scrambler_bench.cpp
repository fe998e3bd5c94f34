// Scrambler throughput by text size: the cost per byte should not grow with the text.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "vantrel.h"

namespace {

std::string sampleText(std::size_t size) {
  std::string text(size, '\0');
  // The bytes run from 1 to 255 and start again at 1, so no zero byte ends the text early for
  // exports that take no length.
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(1 + i % 255);
  return text;
}

void encrypt(benchmark::State& state) {
  const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
  // Two digits for each byte and the terminating zero.
  std::string scrambled(2 * text.size() + 1, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncryptString(text.c_str(), "caller's key", scrambled.data()));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void decrypt(benchmark::State& state) {
  const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
  std::string scrambled(2 * text.size() + 1, '\0');
  // Scrambled once before the loop, so only the decryption is timed.
  EncryptString(text.c_str(), "caller's key", scrambled.data());
  std::string restored(text.size() + 1, '\0');
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecryptString(scrambled.c_str(), "caller's key", restored.data()));
  }
  // Counts plain bytes, not the digits read, so the rate compares directly with that of encrypt.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 16 B, 1 KiB, 1 MiB, 16 MiB of plain text.
BENCHMARK(encrypt)->Arg(16)->Arg(1 << 10)->Arg(1 << 20)->Arg(16 << 20);
BENCHMARK(decrypt)->Arg(16)->Arg(1 << 10)->Arg(1 << 20)->Arg(16 << 20);

}  // namespace
