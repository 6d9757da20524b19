// SPDX-License-Identifier: MIT
#include "cli/range_checks.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace orvandel::cli {

namespace {

enum Check {
  FlowNotPositive,
  WidthNotPositive,
  AreaNotPositive,
  VelocityNotPositive,
  DepthNotPositive,
  XiRange,
  AlphaRange,
  SumBNotBelowB,
  Froude,
  EtaTable,
  D50Range,
  RatioLowCao,
  RatioLowLi,
  RatioHigh,
  NegativeDz,
  DzNotFinite
};

constexpr RangeCheck kChecks[] = {
    {"flow-not-positive", "流量不大于 0：设计流量必须为正"},
    {"width-not-positive", "B 或 ∑b 不大于 0：宽度必须为正"},
    {"area-not-positive", "Aj 或 A0m 不大于 0：过水面积必须为正"},
    {"velocity-not-positive", "流速不大于 0：流速必须为正"},
    {"depth-not-positive", "h 不大于 0：水深必须为正"},
    {"xi-range", "ξ 不在 0.80～1.0 之内"},
    {"alpha-range", "α 不在 1.0～1.5 之内"},
    {"sumb-not-below-b", "∑b 不小于 B：建桥后过水断面总宽应小于无桥墩时水面宽度"},
    {"froude", "弗劳德数 V/√(9.81·h) 不小于 0.8：水流接近急流"},
    {"eta-table", "η 不是表中的取值 0.05、0.07、0.1、0.15"},
    {"d50-range", "D50 不在 0.05～800 mm 之内"},
    {"ratio-low", "A0m/Aj 小于 1.02：压缩很小，公式不宜使用"},
    {"ratio-low", "A0m/Aj 小于 1.06：约 1.054 以下李付军公式的 ΔZ 为负"},
    {"ratio-high", "A0m/Aj 大于 2：压缩过大，超出公式的适用范围"},
    {"negative-dz", "ΔZ 为负值"},
    {"dz-not-finite", "ΔZ 不是有限数（1.#INF、-1.#INF 或 -1.#IND）：这组输入算不出壅水高度"},
};

// The methods each check of kChecks belongs to, one bit per MethodId.
constexpr unsigned bit(MethodId m) { return 1u << static_cast<unsigned>(m); }
constexpr unsigned kEvery = bit(MethodId::Hydraulics) | bit(MethodId::Daubuisson) |
                            bit(MethodId::CaoRuizhang) | bit(MethodId::LiFujun);
constexpr unsigned kMethodsOf[] = {
    bit(MethodId::CaoRuizhang) | bit(MethodId::LiFujun),    // flow
    bit(MethodId::Hydraulics),                              // width
    bit(MethodId::CaoRuizhang) | bit(MethodId::LiFujun),    // area
    bit(MethodId::Hydraulics) | bit(MethodId::Daubuisson),  // velocity
    bit(MethodId::Hydraulics),                              // depth
    bit(MethodId::Hydraulics),                              // xi
    bit(MethodId::Hydraulics),                              // alpha
    bit(MethodId::Hydraulics),                              // sum-b
    bit(MethodId::Hydraulics),                              // froude
    bit(MethodId::Daubuisson),                              // eta
    bit(MethodId::CaoRuizhang),                             // d50
    bit(MethodId::CaoRuizhang),                             // ratio-low (Cao)
    bit(MethodId::LiFujun),                                 // ratio-low (Li)
    bit(MethodId::CaoRuizhang) | bit(MethodId::LiFujun),    // ratio-high
    kEvery,                                                 // negative-dz
    kEvery,                                                 // dz-not-finite
};
static_assert(std::size(kMethodsOf) == std::size(kChecks));

bool allFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

std::span<const RangeCheck> allRangeChecks() { return kChecks; }

std::vector<RangeCheck> rangeChecksOf(MethodId method) {
  std::vector<RangeCheck> out;
  for (std::size_t k = 0; k < std::size(kChecks); ++k) {
    if ((kMethodsOf[k] & bit(method)) != 0) out.push_back(kChecks[k]);
  }
  return out;
}

std::vector<const RangeCheck*> rangeWarnings(MethodId method, std::span<const double> in,
                                             single deltaZ) {
  std::vector<const RangeCheck*> out;
  rangeWarnings(method, in, deltaZ, out);
  return out;
}

void rangeWarnings(MethodId method, std::span<const double> in, single deltaZ,
                   std::vector<const RangeCheck*>& out) {
  out.clear();
  const auto warnIf = [&](Check check, std::initializer_list<double> values, auto condition) {
    if (allFinite(values) && condition()) out.push_back(&kChecks[check]);
  };
  switch (method) {
    case MethodId::Hydraulics: {
      const double alpha = in[0], xi = in[1], B = in[2], V = in[3], h = in[4], sumB = in[5];
      warnIf(WidthNotPositive, {B, sumB}, [&] { return B <= 0 || sumB <= 0; });
      warnIf(VelocityNotPositive, {V}, [&] { return V <= 0; });
      warnIf(DepthNotPositive, {h}, [&] { return h <= 0; });
      warnIf(XiRange, {xi}, [&] { return xi < 0.80 || xi > 1.0; });
      warnIf(AlphaRange, {alpha}, [&] { return alpha < 1.0 || alpha > 1.5; });
      warnIf(SumBNotBelowB, {sumB, B}, [&] { return sumB >= B; });
      warnIf(Froude, {V, h}, [&] { return h > 0 && V / std::sqrt(9.81 * h) >= 0.8; });
      break;
    }
    case MethodId::Daubuisson: {
      const double eta = in[0], Vm = in[1], V = in[2];
      warnIf(VelocityNotPositive, {Vm, V}, [&] { return Vm <= 0 || V <= 0; });
      warnIf(EtaTable, {eta},
             [&] { return eta != 0.05 && eta != 0.07 && eta != 0.1 && eta != 0.15; });
      break;
    }
    case MethodId::CaoRuizhang: {
      const double Qp = in[0], Aj = in[1], D50 = in[2], A0m = in[3];
      warnIf(FlowNotPositive, {Qp}, [&] { return Qp <= 0; });
      warnIf(AreaNotPositive, {Aj, A0m}, [&] { return Aj <= 0 || A0m <= 0; });
      warnIf(D50Range, {D50}, [&] { return D50 < 0.05 || D50 > 800; });
      warnIf(RatioLowCao, {A0m, Aj}, [&] { return A0m / Aj < 1.02; });
      warnIf(RatioHigh, {A0m, Aj}, [&] { return A0m / Aj > 2; });
      break;
    }
    case MethodId::LiFujun: {
      const double Q = in[0], Aj = in[1], A0m = in[2];
      warnIf(FlowNotPositive, {Q}, [&] { return Q <= 0; });
      warnIf(AreaNotPositive, {Aj, A0m}, [&] { return Aj <= 0 || A0m <= 0; });
      warnIf(RatioLowLi, {A0m, Aj}, [&] { return A0m / Aj < 1.06; });
      warnIf(RatioHigh, {A0m, Aj}, [&] { return A0m / Aj > 2; });
      break;
    }
  }
  // −∞ is below 0; a NaN is not.
  if (deltaZ < 0) out.push_back(&kChecks[NegativeDz]);
  if (!std::isfinite(deltaZ)) out.push_back(&kChecks[DzNotFinite]);
}

}  // namespace orvandel::cli
