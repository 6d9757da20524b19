// SPDX-License-Identifier: MIT
// Writes what the four click handlers show for the fixed random input
// stream, and the bits of power(x, −0.25) for a stream of singles, into the
// file named on the command line. The Linux and the Windows build must
// write the same file byte for byte: the same texts, and the same last bits
// even where rounding to three decimals would hide them.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "core/format_number.h"
#include "core/ieee_arithmetic.h"
#include "fuzz/properties/click_properties.h"
#include "tests/support/random_inputs.h"
#include "ui/calculators/calculators.h"
#include "ui/memory/memory_window_system.h"

namespace orvandel {
namespace {

using testing::RandomInputs;

constexpr int kClicks = 30'000;
constexpr int kPowers = 50'000;

// Bytes outside printable ASCII as \xHH, so that every record is one line.
std::string escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '|') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// Mostly plain decimal numbers of the sizes that hydraulics uses, now and
// then an empty box, a small integer or a text made of number-like pieces.
std::string boxText(RandomInputs& random) {
  const std::uint64_t kind = random.below(40);
  if (kind == 0) return "";
  if (kind < 4) return random.numberLikeText(4);
  if (kind < 7) return std::to_string(static_cast<int>(random.below(21)) - 5);
  const int magnitude = static_cast<int>(random.below(7)) - 3;  // 10^−3 … 10^3
  double value = random.uniform(0.0, 10.0);
  for (int k = 0; k < magnitude; ++k) value *= 10.0;
  for (int k = 0; k > magnitude; --k) value /= 10.0;
  return formatGeneral(value, 1 + static_cast<int>(random.below(8)));
}

std::string hexBits(double x) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  std::uint64_t bits = bitsOf(x);
  for (std::size_t k = 16; k-- > 0; bits >>= 4) out[k] = kHex[bits & 0xF];
  return out;
}

void writeClicks(std::ofstream& out) {
  RandomInputs random(2026);
  for (int k = 0; k < kClicks; ++k) {
    const CalculatorBoxes& window =
        kCalculators[static_cast<std::size_t>(random.below(std::size(kCalculators)))];
    MemoryWindowSystem ui;
    ui.openWindow(window.key);
    out << static_cast<int>(window.key);
    for (std::string_view box : hardening::typedInputs(window)) {
      const std::string text = boxText(random);
      ui.type(window.key, box, text);
      out << '|' << box << '=' << escaped(text);
    }
    ui.click(window.key, "按钮1");
    out << " ->";
    for (std::string_view box : window.outputs) {
      out << '|' << box << '=' << escaped(ui.readText(window.key, box));
    }
    for (const RecordedMessage& message : ui.messages()) {
      out << "|message=" << escaped(message.title) << ':' << escaped(message.text);
    }
    out << '\n';
  }
}

void writePowers(std::ofstream& out) {
  RandomInputs random(4);
  for (int k = 0; k < kPowers; ++k) {
    const double x = k % 2 ? static_cast<double>(random.anySingle())
                           : static_cast<double>(toSingle(random.uniform(1e-4, 1e3)));
    out << "power " << hexBits(x) << ' ' << hexBits(power(x, -0.25)) << '\n';
  }
}

}  // namespace
}  // namespace orvandel

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: handler_texts FILE\n");
    return 2;
  }
  // Binary: the same bytes on both systems, no CR before LF.
  std::ofstream out(argv[1], std::ios::binary);
  orvandel::writeClicks(out);
  orvandel::writePowers(out);
  out.close();
  return out ? 0 : 1;
}
