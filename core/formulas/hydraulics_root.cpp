// SPDX-License-Identifier: MIT
#include "core/formulas/hydraulics_root.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/portable/bit_cast.h"

#include "core/formulas/stored_single.h"

namespace orvandel {

namespace {

using detail::kTwoG;

struct Equation {
  double c2, r1Squared, h;
  // f(x) = c2·(r1² − (h/(h+x))²) − x
  double operator()(double x) const {
    const double r2 = h / (h + x);
    return c2 * (r1Squared - r2 * r2) - x;
  }
};

// The double next to x toward y: std::nextafter without the library call,
// which the halving below asks for at each of its fifty or more steps.
double nextToward(double x, double y) {
  if (!std::isfinite(x) || std::isnan(y) || x == y) return std::nextafter(x, y);
  if (x == 0) {
    constexpr double kSmallest = std::numeric_limits<double>::denorm_min();
    return y > 0 ? kSmallest : -kSmallest;
  }
  // The magnitude grows by one unit when y lies beyond x, away from zero,
  // and shrinks by one otherwise.
  auto bits = bitCast<std::uint64_t>(x);
  bits = (y > x) == (x > 0) ? bits + 1 : bits - 1;
  return bitCast<double>(bits);
}

// f(lo) and f(hi) have opposite signs (neither is 0).
double bisect(const Equation& f, double lo, double hi) {
  const bool loPositive = f(lo) > 0;
  while (nextToward(lo, hi) != hi) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    const double fm = f(mid);
    if (fm == 0) return mid;
    if ((fm > 0) == loPositive) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return std::fabs(f(hi)) < std::fabs(f(lo)) ? hi : lo;
}

}  // namespace

std::optional<double> hydraulicsRoot(single alpha, single xi, single B, single V, single h,
                                     single sumB) {
  const double v = V;
  const double c2 = static_cast<double>(alpha) * (v * v) / kTwoG;
  const double r1 = static_cast<double>(B) / (static_cast<double>(xi) * static_cast<double>(sumB));
  const double depth = h;
  if (!(depth > 0) || !std::isfinite(depth) || !std::isfinite(c2) || !std::isfinite(r1)) {
    return std::nullopt;
  }
  const Equation f{c2, r1 * r1, depth};
  const double f0 = f(0.0);
  if (f0 == 0) return 0.0;
  if (f0 > 0) {
    // f(c2·r1²) = −c2·(h/(h+c2·r1²))² < 0 for c2 > 0; for a negative c2
    // f falls everywhere and f(−c2) < 0.
    double hi = c2 > 0 ? c2 * r1 * r1 : -c2;
    if (!std::isfinite(hi)) hi = DBL_MAX;
    const double fHi = f(hi);
    if (fHi == 0) return hi;
    if (!(fHi < 0)) return std::nullopt;
    return bisect(f, 0.0, hi);
  }
  // f is concave above −h with its peak at x* = ∛(2·c2·h²) − h; for c2 ≤ 0
  // it has no peak and its only root lies near −h.
  if (!(c2 > 0)) return std::nullopt;
  const double peak = std::cbrt(2 * c2 * depth * depth) - depth;
  const double fPeak = f(peak);
  if (!(fPeak >= 0)) return std::nullopt;
  if (fPeak == 0) return peak;
  return peak < 0 ? bisect(f, peak, 0.0) : bisect(f, 0.0, peak);
}

}  // namespace orvandel
