// SPDX-License-Identifier: MIT
#include "cli/range_checks.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>

#include "core/format_number.h"
#include "core/formulas/stored_single.h"

namespace orvandel::cli {

namespace {

// The thresholds of the checks, each once: the checks, their texts and the
// sheet's statement of the range of use are all made from these.
constexpr double kXiLow = 0.80, kXiHigh = 1.0;                             // ξ
constexpr double kAlphaLow = 1.0, kAlphaHigh = 1.5;                        // α
constexpr double kFroudeLimit = 0.8;                                       // V/√(g·h)
constexpr double kD50Low = 0.05, kD50High = 800;                           // mm
constexpr double kRatioLowCao = 1.02, kRatioLowLi = 1.06, kRatioHigh = 2;  // A0m/Aj
constexpr double kEtaTable[] = {0.05, 0.07, 0.1, 0.15};
constexpr double kG = detail::kTwoG / 2;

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
  DzNotFinite,
  NoRoot,
  CheckCount
};

constexpr std::string_view kCodes[] = {"flow-not-positive",
                                       "width-not-positive",
                                       "area-not-positive",
                                       "velocity-not-positive",
                                       "depth-not-positive",
                                       "xi-range",
                                       "alpha-range",
                                       "sumb-not-below-b",
                                       "froude",
                                       "eta-table",
                                       "d50-range",
                                       "ratio-low",
                                       "ratio-low",
                                       "ratio-high",
                                       "negative-dz",
                                       "dz-not-finite",
                                       "no-root"};
static_assert(std::size(kCodes) == CheckCount);

// The methods each check belongs to, one bit per MethodId.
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
    bit(MethodId::Hydraulics),                              // no-root
};
static_assert(std::size(kMethodsOf) == CheckCount);

std::string n(double x) { return formatDouble(x); }
// With at least `places` decimals, as the ranges are usually written ("0.80～1.0").
std::string n(double x, std::size_t places) {
  std::string t = formatDouble(x);
  if (t.find('.') == std::string::npos) t += '.';
  while (t.size() - t.find('.') - 1 < places) t += '0';
  return t;
}

std::string etaList() {
  std::string out;
  for (const double eta : kEtaTable) out += (out.empty() ? "" : "、") + n(eta);
  return out;
}

struct Texts {
  std::array<std::string, CheckCount> text;
  std::array<RangeCheck, CheckCount> checks;
  Texts() {
    text[FlowNotPositive] = "流量不大于 0：设计流量必须为正";
    text[WidthNotPositive] = "B 或 ∑b 不大于 0：宽度必须为正";
    text[AreaNotPositive] = "Aj 或 A0m 不大于 0：过水面积必须为正";
    text[VelocityNotPositive] = "流速不大于 0：流速必须为正";
    text[DepthNotPositive] = "h 不大于 0：水深必须为正";
    text[XiRange] = "ξ 不在 " + n(kXiLow, 2) + "～" + n(kXiHigh, 1) + " 之内";
    text[AlphaRange] = "α 不在 " + n(kAlphaLow, 1) + "～" + n(kAlphaHigh, 1) + " 之内";
    text[SumBNotBelowB] = "∑b 不小于 B：建桥后过水断面总宽应小于无桥墩时水面宽度";
    text[Froude] = "弗劳德数 V/√(" + n(kG) + "·h) 不小于 " + n(kFroudeLimit) + "：水流接近急流";
    text[EtaTable] = "η 不是表中的取值 " + etaList();
    text[D50Range] = "D50 不在 " + n(kD50Low) + "～" + n(kD50High) + " mm 之内";
    text[RatioLowCao] = "A0m/Aj 小于 " + n(kRatioLowCao) + "：压缩很小，公式不宜使用";
    text[RatioLowLi] = "A0m/Aj 小于 " + n(kRatioLowLi) + "：约 1.054 以下李付军公式的 ΔZ 为负";
    text[RatioHigh] = "A0m/Aj 大于 " + n(kRatioHigh) + "：压缩过大，超出公式的适用范围";
    text[NegativeDz] = "ΔZ 为负值";
    text[DzNotFinite] = "ΔZ 不是有限数（1.#INF、-1.#INF 或 -1.#IND）：这组输入算不出壅水高度";
    text[NoRoot] = "方程没有收敛解：采用窗口试算值";
    for (std::size_t k = 0; k < CheckCount; ++k) checks[k] = {kCodes[k], text[k]};
  }
};

const Texts& texts() {
  static const Texts instance;
  return instance;
}

bool allFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

std::span<const RangeCheck> allRangeChecks() { return texts().checks; }

std::vector<RangeCheck> rangeChecksOf(MethodId method) {
  std::vector<RangeCheck> out;
  for (std::size_t k = 0; k < CheckCount; ++k) {
    if ((kMethodsOf[k] & bit(method)) != 0) out.push_back(texts().checks[k]);
  }
  return out;
}

const RangeCheck& noRootWarning() { return texts().checks[NoRoot]; }

std::string rangeGuidance(MethodId method) {
  switch (method) {
    case MethodId::Hydraulics:
      return "B、∑b、V、h 大于 0，ξ " + n(kXiLow, 2) + "～" + n(kXiHigh, 1) + "，α " +
             n(kAlphaLow, 1) + "～" + n(kAlphaHigh, 1) + "，∑b 小于 B，弗劳德数 V/√(" + n(kG) +
             "·h) 小于 " + n(kFroudeLimit);
    case MethodId::Daubuisson: return "Vm、V 大于 0，η 取表中的 " + etaList();
    case MethodId::CaoRuizhang:
      return "Qp、Aj、A0m 大于 0，D50 " + n(kD50Low) + "～" + n(kD50High) + " mm，A0m/Aj " +
             n(kRatioLowCao) + "～" + n(kRatioHigh);
    case MethodId::LiFujun:
      return "Q、Aj、A0m 大于 0，A0m/Aj " + n(kRatioLowLi) + "～" + n(kRatioHigh);
  }
  return {};
}

std::vector<const RangeCheck*> rangeWarnings(MethodId method, std::span<const double> in,
                                             single deltaZ) {
  std::vector<const RangeCheck*> out;
  rangeWarnings(method, in, deltaZ, out);
  return out;
}

void rangeWarnings(MethodId method, std::span<const double> in, single deltaZ,
                   std::vector<const RangeCheck*>& out) {
  const auto& checks = texts().checks;
  out.clear();
  const auto warnIf = [&](Check check, std::initializer_list<double> values, auto condition) {
    if (allFinite(values) && condition()) out.push_back(&checks[check]);
  };
  switch (method) {
    case MethodId::Hydraulics: {
      const double alpha = in[0], xi = in[1], B = in[2], V = in[3], h = in[4], sumB = in[5];
      warnIf(WidthNotPositive, {B, sumB}, [&] { return B <= 0 || sumB <= 0; });
      warnIf(VelocityNotPositive, {V}, [&] { return V <= 0; });
      warnIf(DepthNotPositive, {h}, [&] { return h <= 0; });
      warnIf(XiRange, {xi}, [&] { return xi < kXiLow || xi > kXiHigh; });
      warnIf(AlphaRange, {alpha}, [&] { return alpha < kAlphaLow || alpha > kAlphaHigh; });
      warnIf(SumBNotBelowB, {sumB, B}, [&] { return sumB >= B; });
      warnIf(Froude, {V, h}, [&] { return h > 0 && V / std::sqrt(kG * h) >= kFroudeLimit; });
      break;
    }
    case MethodId::Daubuisson: {
      const double eta = in[0], Vm = in[1], V = in[2];
      warnIf(VelocityNotPositive, {Vm, V}, [&] { return Vm <= 0 || V <= 0; });
      warnIf(EtaTable, {eta}, [&] {
        for (const double value : kEtaTable) {
          if (eta == value) return false;
        }
        return true;
      });
      break;
    }
    case MethodId::CaoRuizhang: {
      const double Qp = in[0], Aj = in[1], D50 = in[2], A0m = in[3];
      warnIf(FlowNotPositive, {Qp}, [&] { return Qp <= 0; });
      warnIf(AreaNotPositive, {Aj, A0m}, [&] { return Aj <= 0 || A0m <= 0; });
      warnIf(D50Range, {D50}, [&] { return D50 < kD50Low || D50 > kD50High; });
      warnIf(RatioLowCao, {A0m, Aj}, [&] { return A0m / Aj < kRatioLowCao; });
      warnIf(RatioHigh, {A0m, Aj}, [&] { return A0m / Aj > kRatioHigh; });
      break;
    }
    case MethodId::LiFujun: {
      const double Q = in[0], Aj = in[1], A0m = in[2];
      warnIf(FlowNotPositive, {Q}, [&] { return Q <= 0; });
      warnIf(AreaNotPositive, {Aj, A0m}, [&] { return Aj <= 0 || A0m <= 0; });
      warnIf(RatioLowLi, {A0m, Aj}, [&] { return A0m / Aj < kRatioLowLi; });
      warnIf(RatioHigh, {A0m, Aj}, [&] { return A0m / Aj > kRatioHigh; });
      break;
    }
  }
  // −∞ is below 0; a NaN is not.
  if (deltaZ < 0) out.push_back(&checks[NegativeDz]);
  if (!std::isfinite(deltaZ)) out.push_back(&checks[DzNotFinite]);
}

}  // namespace orvandel::cli
