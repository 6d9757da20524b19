// SPDX-License-Identifier: MIT
#include "core/formulas/hydraulics_root.h"

#include <cfloat>
#include <cmath>
#include <algorithm>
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

// The parts of the search below that f's computed sign is known on without
// computing it: every x <= below has the sign of f(lo), every x >= above
// the other one. Neither part is known by default.
struct KnownSigns {
  double below = -std::numeric_limits<double>::infinity();
  double above = std::numeric_limits<double>::infinity();
};

// For lo < hi with f(lo) and f(hi) of opposite signs (neither 0). F is the
// exact function of the three doubles c2, r1² and h, and f its value as
// computed. Step by step (u = 2^-53, t = h/(h+x)): h+x and the quotient
// give t within 2.0000001u of its value, its square t² within 5.0001u, the
// difference r1² − t² is then within u·(6.0002t² + r1²), the product with
// c2 within |c2|·u·(7.001t² + 2.001r1²), and f within
//   u·(|c2|·(8.002t² + 3.002r1²) + |x|),
// plus at most 2^-1074 for each operation that underflows, times what
// follows it. Over [lo, hi], t² <= Q (t falls as x grows: Q = 1 from lo =
// 0 on, (h/(h+lo))² below) and |x| <= X; twice the bound below, E, holds
// for every x of the interval, its own rounding included. Where the
// computed |f| exceeds 2E, |F| exceeds E and has the computed sign.
// F is concave for c2 > 0 and falls everywhere otherwise, so with the
// signs at both ends certain it has one root x0 in (lo, hi), and it is
// monotone where it is negative: before x0 when it crosses upward, after
// it when it crosses downward. Hence for a point a with f(a) certain and
// of lo's sign, |F| > E on all of [lo, a] (a positive concave F is at
// least the smaller of its ends, a monotone one at least the nearer end),
// and likewise from a point b of the other sign to hi: there the computed
// f has the known sign and is not 0, which is all the halving asks of it.
KnownSigns knownSigns(const Equation& f, double lo, double hi, double fLo, double fHi) {
  constexpr double u = 0x1p-53;
  constexpr double kTiny = 0x1p-1060;
  constexpr double kLarge = 1e300;
  const double c2 = std::fabs(f.c2);
  const double t = lo < 0 ? f.h / (f.h + lo) : 1.0;
  const double Q = t * t;
  const double X = std::max(std::fabs(lo), std::fabs(hi));
  const double r1Squared = f.r1Squared;
  // Nothing overflows on the way: every term stays finite.
  if (!(Q <= kLarge && r1Squared <= kLarge && c2 * (Q + r1Squared) + X <= kLarge)) return {};
  const double E = 2 * (u * (c2 * (9 * Q + 4 * r1Squared) + 2 * X) + (c2 * (1 + Q) + 1) * kTiny);
  const bool loPositive = fLo > 0;
  const auto certainAs = [&](double fx, bool lowSide) {
    return std::fabs(fx) > 2 * E && (fx > 0) == (lowSide == loPositive);
  };
  if (!certainAs(fLo, true) || !certainAs(fHi, false)) return {};
  // A guess of the root by Newton's steps, kept within the interval.
  const auto slope = [&](double x) {
    const double s = f.h + x;
    const double r2 = f.h / s;
    return 2 * f.c2 * (r2 * r2) / s - 1;
  };
  double x = lo;
  double fx = fLo;
  for (int step = 0; step < 8; ++step) {
    const double d = slope(x);
    if (!(std::fabs(d) > 0)) return {};
    const double next = std::clamp(x - fx / d, lo, hi);
    const bool settled = std::fabs(next - x) <= 0x1p-40 * std::fabs(next);
    x = next;
    fx = f(x);
    if (settled) break;
  }
  const double d = std::fabs(slope(x));
  if (!(d > 0)) return {};
  double reach = 8 * E / d + 0x1p-48 * std::fabs(x);
  for (int attempt = 0; attempt < 4; ++attempt, reach *= 16) {
    KnownSigns known;
    const double a = x - reach, b = x + reach;
    if (!(a < b)) continue;
    known.below = a <= lo ? lo : a;
    known.above = b >= hi ? hi : b;
    if (a > lo && !(a < hi && certainAs(f(a), true))) continue;
    if (b < hi && !(b > lo && certainAs(f(b), false))) continue;
    return known;
  }
  return {};
}

// f(lo) and f(hi) have opposite signs (neither is 0). The halving from lo
// to hi, the same midpoints in the same order as ever; f is computed only
// at those whose sign `known` leaves open, the others take their known one.
double bisect(const Equation& f, double lo, double hi, bool skipKnown) {
  const double fLo = f(lo);
  const bool loPositive = fLo > 0;
  const KnownSigns known = skipKnown ? knownSigns(f, lo, hi, fLo, f(hi)) : KnownSigns{};
  while (nextToward(lo, hi) != hi) {
    const double mid = lo + (hi - lo) / 2;
    if (mid <= lo || mid >= hi) break;
    const bool below = mid <= known.below, above = mid >= known.above;
    bool low = below;
    // Most midpoints of known sign come before the open ones: this test
    // is mostly guessed right.
    if (!below && !above) {
      const double fm = f(mid);
      if (fm == 0) return mid;
      low = (fm > 0) == loPositive;
    }
    if (low) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return std::fabs(f(hi)) < std::fabs(f(lo)) ? hi : lo;
}

}  // namespace

namespace {

std::optional<double> root(single alpha, single xi, single B, single V, single h, single sumB,
                           bool skipKnown) {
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
    return bisect(f, 0.0, hi, skipKnown);
  }
  // f is concave above −h with its peak at x* = ∛(2·c2·h²) − h; for c2 ≤ 0
  // it has no peak and its only root lies near −h.
  if (!(c2 > 0)) return std::nullopt;
  const double peak = std::cbrt(2 * c2 * depth * depth) - depth;
  const double fPeak = f(peak);
  if (!(fPeak >= 0)) return std::nullopt;
  if (fPeak == 0) return peak;
  return peak < 0 ? bisect(f, peak, 0.0, skipKnown) : bisect(f, 0.0, peak, skipKnown);
}

}  // namespace

std::optional<double> hydraulicsRoot(single alpha, single xi, single B, single V, single h,
                                     single sumB) {
  return root(alpha, xi, B, V, h, sumB, true);
}

std::optional<double> detail::hydraulicsRootAtEveryStep(single alpha, single xi, single B, single V,
                                                        single h, single sumB) {
  return root(alpha, xi, B, V, h, sumB, false);
}

}  // namespace orvandel
