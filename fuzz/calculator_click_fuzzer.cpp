// SPDX-License-Identifier: MIT
// Each calculator's click on arbitrary box texts. The first byte chooses
// the window (its value modulo the number of calculators, in the order of
// kCalculators), the rest of the first line is free for a note, and the
// lines after it are the texts of the input boxes a person types into, in
// reading order. A single-line box never holds a line feed.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/properties/click_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvandel::hardening;
  if (size == 0) return 0;
  const orvandel::CalculatorBoxes& window =
      orvandel::kCalculators[data[0] % std::size(orvandel::kCalculators)];
  const std::size_t boxes = typedInputs(window).size();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view rest = input.substr(std::min(input.find('\n'), size - 1) + 1);
  std::vector<std::string> texts;
  std::size_t begin = 0;
  while (texts.size() < boxes && begin <= rest.size()) {
    const std::size_t end = std::min(rest.find('\n', begin), rest.size());
    texts.emplace_back(rest.substr(begin, end - begin));
    begin = end + 1;
  }
  requireProperty(checkCalculatorClick(window, texts));
  return 0;
}
