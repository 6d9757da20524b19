// SPDX-License-Identifier: MIT
#include "cli/range_checks.h"

#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "core/format_number.h"
#include "ui/calculators/range_limits.h"
#include "ui/calculators/report_numbers.h"

namespace orvandel::cli {

namespace {

using namespace range_limits;
using Check = RangeCheckId;
// Turns a method's range rules and its single ΔZ into warnings. One table pairs a code with a
// Chinese text for each RangeCheckId; it is built on first use, and the functions hand out spans,
// references or pointers into it, or copies whose views still refer to its strings. The texts are
// composed from the same limit constants that range_limits provides, so a changed limit shows in
// the message too.
constexpr std::size_t kCheckCount = static_cast<std::size_t>(Check::Count);

// Entry k is paired with text k, so the order must follow RangeCheckId; the assertion below proves
// only the count. Two checks share "ratio-low" and differ in their text alone, so a code does not
// identify a single check.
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
static_assert(std::size(kCodes) == kCheckCount);

std::string n(double x) { return formatDouble(x); }

// The views in checks point into the strings in text of the same object. A copy would keep views
// into the object it was copied from, which is why the one instance is only reached by reference.
struct Texts {
  std::array<std::string, kCheckCount> text;
  std::array<RangeCheck, kCheckCount> checks;
  std::string& operator[](Check check) { return text[static_cast<std::size_t>(check)]; }
  Texts() {
    Texts& t = *this;
    t[Check::FlowNotPositive] = "流量不大于 0：设计流量必须为正";
    t[Check::WidthNotPositive] = "B 或 ∑b 不大于 0：宽度必须为正";
    t[Check::AreaNotPositive] = "Aj 或 A0m 不大于 0：过水面积必须为正";
    t[Check::VelocityNotPositive] = "流速不大于 0：流速必须为正";
    t[Check::DepthNotPositive] = "h 不大于 0：水深必须为正";
    t[Check::XiRange] = "ξ 不在 " + withPlaces(kXiLow, 2) + "～" + withPlaces(kXiHigh, 1) + " 之内";
    t[Check::AlphaRange] =
        "α 不在 " + withPlaces(kAlphaLow, 1) + "～" + withPlaces(kAlphaHigh, 1) + " 之内";
    t[Check::SumBNotBelowB] = "∑b 不小于 B：建桥后过水断面总宽应小于无桥墩时水面宽度";
    t[Check::Froude] = "弗劳德数 V/√(" + n(kG) + "·h) 不小于 " + n(kFroudeLimit) + "：水流接近急流";
    t[Check::EtaTable] = "η 不是表中的取值 " + etaTableText();
    t[Check::D50Range] = "D50 不在 " + n(kD50Low) + "～" + n(kD50High) + " mm 之内";
    t[Check::RatioLowCao] = "A0m/Aj 小于 " + n(kRatioLowCao) + "：压缩很小，公式不宜使用";
    t[Check::RatioLowLi] = "A0m/Aj 小于 " + n(kRatioLowLi) + "：约 1.054 以下李付军公式的 ΔZ 为负";
    t[Check::RatioHigh] = "A0m/Aj 大于 " + n(kRatioHigh) + "：压缩过大，超出公式的适用范围";
    t[Check::NegativeDz] = "ΔZ 为负值";
    t[Check::DzNotFinite] = "ΔZ 不是有限数（1.#INF、-1.#INF 或 -1.#IND）：这组输入算不出壅水高度";
    t[Check::NoRoot] = "方程没有收敛解：采用窗口试算值";
    // Runs after the last assignment: changing a text later could move its characters and leave
    // the view dangling.
    for (std::size_t k = 0; k < kCheckCount; ++k) checks[k] = {kCodes[k], text[k]};
  }
};

// Built on the first call and kept until the program ends, so pointers to its checks stay valid
// across rows.
const Texts& texts() {
  static const Texts instance;
  return instance;
}

const RangeCheck& checkOf(Check check) { return texts().checks[static_cast<std::size_t>(check)]; }

// The two ΔZ checks look at the result and so apply to every method. NoRoot needs a method with a
// converged root to search for; the rest must appear among the method's own rules.
bool belongsTo(const MethodDefinition& method, Check check) {
  if (check == Check::NegativeDz || check == Check::DzNotFinite) return true;
  if (check == Check::NoRoot) return method.convergedRoot != nullptr;
  for (const RangeRule& rule : method.rangeRules) {
    if (rule.check == check) return true;
  }
  return false;
}

// A negative index names no input and is passed over.
bool finiteValues(const RangeRule& rule, std::span<const double> in) {
  for (const int k : rule.finite) {
    if (k >= 0 && !std::isfinite(in[static_cast<std::size_t>(k)])) return false;
  }
  return true;
}

}  // namespace

std::span<const RangeCheck> allRangeChecks() { return texts().checks; }

std::vector<RangeCheck> rangeChecksOf(const MethodDefinition& method) {
  std::vector<RangeCheck> out;
  for (std::size_t k = 0; k < kCheckCount; ++k) {
    if (belongsTo(method, static_cast<Check>(k))) out.push_back(texts().checks[k]);
  }
  return out;
}

const RangeCheck& noRootWarning() { return checkOf(Check::NoRoot); }

std::string rangeGuidance(const MethodDefinition& method) { return method.rangeGuidance(); }

std::vector<const RangeCheck*> rangeWarnings(const MethodDefinition& method,
                                             std::span<const double> in, single deltaZ) {
  std::vector<const RangeCheck*> out;
  rangeWarnings(method, in, deltaZ, out);
  return out;
}

// finiteValues comes first, so a rule's warns is not called when an input it lists is NaN or
// infinite. Clearing keeps the vector's capacity, so a caller may reuse it from row to row.
void rangeWarnings(const MethodDefinition& method, std::span<const double> in, single deltaZ,
                   std::vector<const RangeCheck*>& out) {
  out.clear();
  for (const RangeRule& rule : method.rangeRules) {
    if (finiteValues(rule, in) && rule.warns(in)) out.push_back(&checkOf(rule.check));
  }
  // −∞ is below 0; a NaN is not.
  if (deltaZ < 0) out.push_back(&checkOf(Check::NegativeDz));
  // Not an alternative to the test above: −∞ reports both codes, +∞ and NaN only this one.
  if (!std::isfinite(deltaZ)) out.push_back(&checkOf(Check::DzNotFinite));
}

}  // namespace orvandel::cli
