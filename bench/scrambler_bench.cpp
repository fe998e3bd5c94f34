#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "vantrel.h"

namespace {

constexpr std::size_t kTextSize = std::size_t{1} << 20U;

std::string sampleText() {
  std::string text(kTextSize, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(1 + i % 255);
  return text;
}

void encryptOneMebibyte(benchmark::State& state) {
  const std::string text = sampleText();
  std::string scrambled(2 * text.size() + 1, '\0');
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(EncryptString(text.c_str(), "caller's key", scrambled.data()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(encryptOneMebibyte)->Unit(benchmark::kMillisecond);

void decryptOneMebibyte(benchmark::State& state) {
  const std::string text = sampleText();
  std::string scrambled(2 * text.size() + 1, '\0');
  EncryptString(text.c_str(), "caller's key", scrambled.data());
  std::string restored(text.size() + 1, '\0');
  while (state.KeepRunning()) {
    benchmark::DoNotOptimize(DecryptString(scrambled.c_str(), "caller's key", restored.data()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(decryptOneMebibyte)->Unit(benchmark::kMillisecond);

}  // namespace
