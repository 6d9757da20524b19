// SPDX-License-Identifier: MIT
// Very long box texts, up to a mebibyte: the time of parseNumber and of a
// whole click must grow linearly with the text. Each benchmark runs over
// lengths from 1 KiB to 1 MiB and reports its fitted complexity; the budget
// is O(N) with a per-byte time that stays flat across the range.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "core/parse_number.h"
#include "ui/memory/memory_window_system.h"

namespace {

using namespace orvandel;

// `piece` repeated to exactly `bytes` bytes; a multi-byte piece cut at the
// end leaves a sequence cut off there, as a truncated paste would.
std::string filled(std::string_view prefix, std::string_view piece, std::size_t bytes) {
  std::string out(prefix);
  while (out.size() < bytes) out += piece;
  out.resize(bytes);
  return out;
}

// Texts whose number runs to the last byte, so that reading cannot stop early.
std::string asciiDigits(std::size_t n) { return filled("0.", "3", n); }
std::string fullWidthDigits(std::size_t n) { return filled("１．", "３", n); }
// Blanks before the number: ideographic spaces, then a short number at the end.
std::string ideographicBlanks(std::size_t n) { return filled("", "　", n - 4) + "1500"; }
// A number followed by digits, full-width forms, other scripts and invalid bytes.
std::string mixedTail(std::size_t n) {
  return filled("1500", "，１２．５ｅ３ 水位 Ж ٣ 😀 \xFF\x80 0.7e+", n);
}

template <std::string (*make)(std::size_t)>
void ParseNumber(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::string text = make(n);
  for (auto _ : state) benchmark::DoNotOptimize(parseNumber(text));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

template <std::string (*make)(std::size_t)>
void FoldFullWidth(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::string text = make(n);
  for (auto _ : state) {
    std::string folded = foldFullWidth(text);
    benchmark::DoNotOptimize(folded.data());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

// The whole road of a click in the Li Fujun window with the long text as Q:
// typing it, reading the three boxes, the checks, the formula and the six
// writes.
template <std::string (*make)(std::size_t)>
void LiFujunClick(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const std::string text = make(n);
  constexpr WindowKey kKey = WindowKey::LiFujunWindow;
  MemoryWindowSystem ui;
  ui.openWindow(kKey);
  ui.type(kKey, "编辑框4", "300");
  for (auto _ : state) {
    ui.type(kKey, "编辑框3", text);
    ui.type(kKey, "编辑框9", "450");
    ui.click(kKey, "按钮1");
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
}

constexpr std::int64_t kShortest = 1 << 10;
constexpr std::int64_t kLongest = 1 << 20;

#define LONG_TEXT_BENCHMARK(function, text) \
  BENCHMARK_TEMPLATE(function, text)        \
      ->RangeMultiplier(4)                  \
      ->Range(kShortest, kLongest)          \
      ->Complexity(benchmark::oN)

LONG_TEXT_BENCHMARK(ParseNumber, asciiDigits);
LONG_TEXT_BENCHMARK(ParseNumber, fullWidthDigits);
LONG_TEXT_BENCHMARK(ParseNumber, ideographicBlanks);
LONG_TEXT_BENCHMARK(ParseNumber, mixedTail);
LONG_TEXT_BENCHMARK(FoldFullWidth, fullWidthDigits);
LONG_TEXT_BENCHMARK(FoldFullWidth, mixedTail);
LONG_TEXT_BENCHMARK(LiFujunClick, asciiDigits);
LONG_TEXT_BENCHMARK(LiFujunClick, fullWidthDigits);
LONG_TEXT_BENCHMARK(LiFujunClick, mixedTail);

}  // namespace

BENCHMARK_MAIN();
