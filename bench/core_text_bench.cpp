// SPDX-License-Identifier: MIT
// parseNumber, formatDouble and roundToDecimals side by side with the C
// library's strtod and snprintf("%.17g") on the same values. After the
// runs a table of ratios (ours / C library) is printed; the budget is a
// ratio of at most 1.0 for the two conversions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/format_number.h"
#include "core/ieee_arithmetic.h"
#include "core/parse_number.h"

namespace {

using namespace orvandel;

// Values like those of the boxes: results of the four formulas, inputs as
// typed, and a spread of magnitudes.
const std::vector<double>& sampleValues() {
  static const std::vector<double> values = [] {
    std::vector<double> v;
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < 1024; ++k) {
      const double magnitude =
          std::pow(10.0, static_cast<double>(static_cast<int>(random() % 12)) - 4.0);
      double x = unit(random) * magnitude;
      if (k % 3 == 0) x = roundToDecimals(static_cast<double>(toSingle(x)), 3);
      if (k % 5 == 0) x = -x;
      v.push_back(x);
    }
    return v;
  }();
  return values;
}

const std::vector<std::string>& sampleTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (double x : sampleValues()) t.push_back(formatDouble(x));
    return t;
  }();
  return texts;
}

void ParseNumber(benchmark::State& state) {
  const auto& texts = sampleTexts();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parseNumber(texts[k++ & 1023]));
  }
}
BENCHMARK(ParseNumber);

void Strtod(benchmark::State& state) {
  const auto& texts = sampleTexts();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strtod(texts[k++ & 1023].c_str(), nullptr));
  }
}
BENCHMARK(Strtod);

void FormatDouble(benchmark::State& state) {
  const auto& values = sampleValues();
  std::size_t k = 0;
  for (auto _ : state) {
    std::string text = formatDouble(values[k++ & 1023]);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(FormatDouble);

void Snprintf17g(benchmark::State& state) {
  const auto& values = sampleValues();
  std::size_t k = 0;
  char buffer[64];
  for (auto _ : state) {
    // The same work a caller needs: the digits, in a string.
    const int n = std::snprintf(buffer, sizeof buffer, "%.17g", values[k++ & 1023]);
    std::string text(buffer, static_cast<std::size_t>(n));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(Snprintf17g);

void RoundToDecimals(benchmark::State& state) {
  const auto& values = sampleValues();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(roundToDecimals(values[k++ & 1023], 3));
  }
}
BENCHMARK(RoundToDecimals);

// Collects the time per iteration of each run for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-30s %8s\n", "ratio (ours / C library)", "");
    ratio("parseNumber / strtod", "ParseNumber", "Strtod");
    ratio("formatDouble / %.17g", "FormatDouble", "Snprintf17g");
    ratio("roundToDecimals / %.17g", "RoundToDecimals", "Snprintf17g");
  }

 private:
  void ratio(const char* label, const char* ours, const char* theirs) {
    if (!times_.count(ours) || !times_.count(theirs)) return;
    std::printf("%-30s %8.2f\n", label, times_[ours] / times_[theirs]);
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
