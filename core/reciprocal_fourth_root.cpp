// SPDX-License-Identifier: MIT
#include "core/reciprocal_fourth_root.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/portable/bit_cast.h"

namespace orvandel {

namespace {

// A positive finite double as integer × 2^exponent.
struct Scaled {
  std::uint64_t integer;
  int exponent;
};

Scaled scaledOf(double x) {
  const auto bits = bitCast<std::uint64_t>(x);
  const auto biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};  // subnormal
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// Unsigned integers of up to 288 bits in 32-bit limbs, least significant
// first: wide enough for a 53-bit integer times a 55-bit one to the 4th.
using Wide = std::array<std::uint32_t, 9>;

Wide wideOf(std::uint64_t v) {
  Wide w{};
  w[0] = static_cast<std::uint32_t>(v);
  w[1] = static_cast<std::uint32_t>(v >> 32);
  return w;
}

// The limbs up to the highest one that is not zero.
std::size_t usedLimbs(const Wide& w) {
  std::size_t n = w.size();
  while (n > 0 && w[n - 1] == 0) --n;
  return n;
}

// Exact as long as the product fits, which it does here; only the limbs in
// use are multiplied.
Wide multiply(const Wide& a, const Wide& b) {
  Wide product{};
  const std::size_t aLimbs = usedLimbs(a), bLimbs = usedLimbs(b);
  for (std::size_t i = 0; i < aLimbs; ++i) {
    std::uint64_t carry = 0;
    std::size_t j = 0;
    for (; j < bLimbs && i + j < product.size(); ++j) {
      const std::uint64_t t = std::uint64_t{a[i]} * b[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (i + j < product.size()) product[i + j] = static_cast<std::uint32_t>(carry);
  }
  return product;
}

int bitLength(const Wide& w) {
  for (std::size_t i = w.size(); i-- > 0;) {
    if (w[i] != 0) return static_cast<int>(32 * i) + std::bit_width(w[i]);
  }
  return 0;
}

bool isPowerOfTwo(const Wide& w) {
  int ones = 0;
  for (std::uint32_t limb : w) ones += std::popcount(limb);
  return ones == 1;
}

// The sign of x · m^4 − 1 for m the midpoint between the positive normal
// double y and the next double above it. Since m^4 · x grows with m, a
// negative sign says that x^−1/4 lies above the midpoint.
int compareAtMidpointAbove(const Scaled& x, double y) {
  const Scaled s = scaledOf(y);
  // m = (2·Y + 1) · 2^(e − 1); this holds at the top of a binade too.
  const Wide m = wideOf(2 * s.integer + 1);
  const Wide m2 = multiply(m, m);
  const Wide product = multiply(multiply(m2, m2), wideOf(x.integer));
  const int exponent = x.exponent + 4 * (s.exponent - 1);
  // product · 2^exponent against 1 = 2^0.
  const int top = bitLength(product) - 1 + exponent;  // floor(log2) of the value
  if (top > 0) return 1;
  if (top < 0) return -1;
  return isPowerOfTwo(product) ? 0 : 1;
}

double nextUp(double y) { return bitCast<double>(bitCast<std::uint64_t>(y) + 1); }
double nextDown(double y) { return bitCast<double>(bitCast<std::uint64_t>(y) - 1); }

}  // namespace

double reciprocalFourthRoot(double x) {
  // Within a few units in the last place: each square root and the
  // division are correctly rounded.
  double y = 1.0 / std::sqrt(std::sqrt(x));
  const Scaled exact = scaledOf(x);
  // Step to the double whose rounding interval holds the exact root. A
  // midpoint is never the exact root: its odd 54-bit significand to the
  // 4th times an integer cannot be a power of two.
  while (compareAtMidpointAbove(exact, y) < 0) y = nextUp(y);
  while (compareAtMidpointAbove(exact, nextDown(y)) > 0) y = nextDown(y);
  return y;
}

}  // namespace orvandel
