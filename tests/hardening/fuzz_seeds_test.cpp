// SPDX-License-Identifier: MIT
// The click fuzzer's seeds name their window on their first line, and every
// calculator has seeds of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "ui/calculators/calculator_rows.h"

namespace orvandel {
namespace {

TEST(FuzzSeeds, EachNamesACalculatorAndEachCalculatorHasSome) {
  const std::filesystem::path folder =
      std::filesystem::path(ORVANDEL_SOURCE_DIR) / "fuzz" / "corpus" / "calculator_click";
  std::map<std::string, int> seedsOf;
  for (const CalculatorRow& row : kCalculatorRows) seedsOf[std::string(row.catalogueName)] = 0;
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string firstLine;
    std::getline(in, firstLine);
    const std::string name = firstLine.substr(0, firstLine.find(' '));
    ++seeds;
    const auto found = seedsOf.find(name);
    if (found == seedsOf.end()) {
      ADD_FAILURE() << entry.path().filename() << " names no calculator: " << firstLine;
    } else {
      ++found->second;
    }
  }
  EXPECT_GT(seeds, 0) << folder;
  for (const auto& [name, count] : seedsOf) EXPECT_GT(count, 0) << "no seed of " << name;
}

}  // namespace
}  // namespace orvandel
