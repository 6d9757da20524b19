// SPDX-License-Identifier: MIT
#include "core/reciprocal_fourth_root.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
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

// Unsigned integers in 64-bit limbs, least significant first; products of
// two limbs in 128 bits.
__extension__ typedef unsigned __int128 Product;

template <std::size_t N>
using Limbs = std::array<std::uint64_t, N>;

// The exact product of an N-limb and an M-limb integer.
template <std::size_t N, std::size_t M>
Limbs<N + M> multiply(const Limbs<N>& a, const Limbs<M>& b) {
  Limbs<N + M> product{};
  for (std::size_t i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < M; ++j) {
      const Product t = static_cast<Product>(a[i]) * b[j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    product[i + M] = carry;
  }
  return product;
}

template <std::size_t N>
int bitLength(const Limbs<N>& w) {
  for (std::size_t i = N; i-- > 0;) {
    if (w[i] != 0) return static_cast<int>(64 * i + std::bit_width(w[i]));
  }
  return 0;
}

template <std::size_t N>
bool isPowerOfTwo(const Limbs<N>& w) {
  int ones = 0;
  for (const std::uint64_t limb : w) ones += std::popcount(limb);
  return ones == 1;
}

// The sign of x · m^4 − 1 for m the midpoint between the positive normal
// double y and the next double above it. Since m^4 · x grows with m, a
// negative sign says that x^−1/4 lies above the midpoint.
int compareAtMidpointAbove(const Scaled& x, double y) {
  const Scaled s = scaledOf(y);
  // m = (2·Y + 1) · 2^(e − 1); this holds at the top of a binade too. Its
  // 54 bits to the 4th times x's 53 take five limbs.
  const Limbs<1> m{2 * s.integer + 1};
  const Limbs<2> m2 = multiply(m, m);
  const Limbs<4> m4 = multiply(m2, m2);
  const Limbs<5> product = multiply(m4, Limbs<1>{x.integer});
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
