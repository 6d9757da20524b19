// SPDX-License-Identifier: MIT
// Each calculator's click on arbitrary box texts. The first line names the
// window by its catalogue name ("HydraulicsWindow"), a space and a note may
// follow; a first line that names no calculator (a mutated one) chooses by
// its first byte, modulo the number of calculators. The lines after it are
// the texts of the input boxes a person types into, in reading order. A
// single-line box never holds a line feed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/properties/click_properties.h"
#include "ui/calculators/calculator_rows.h"

namespace {

const orvandel::CalculatorBoxes& windowOf(std::string_view firstLine) {
  const std::string_view name = firstLine.substr(0, firstLine.find(' '));
  for (const orvandel::CalculatorRow& row : orvandel::kCalculatorRows) {
    if (row.catalogueName == name) return row.boxes;
  }
  const auto byte = static_cast<unsigned char>(firstLine.empty() ? 0 : firstLine[0]);
  return orvandel::kCalculatorRows[byte % orvandel::kCalculatorCount].boxes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvandel::hardening;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = std::min(input.find('\n'), size - 1);
  const orvandel::CalculatorBoxes& window = windowOf(input.substr(0, lineEnd));
  const std::size_t boxes = typedInputs(window).size();
  const std::string_view rest = input.substr(lineEnd + 1);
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
