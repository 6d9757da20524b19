// SPDX-License-Identifier: MIT
#include "cli/methods.h"

#include "ui/calculators/cao_ruizhang_window.h"
#include "ui/calculators/daubuisson_window.h"
#include "ui/calculators/hydraulics_window.h"
#include "ui/calculators/li_fujun_window.h"
#include "ui/model/window_definition.h"

namespace orvandel::cli {

namespace {

constexpr std::string_view kRise = "最大壅水高度";
constexpr std::string_view kMetre = "m";
constexpr std::string_view kVelocity = "m/s";
constexpr std::string_view kArea = "m²";
constexpr std::string_view kFlow = "m³/s";

constexpr InputDefinition kHydraulicsInputs[] = {
    {"alpha", hydraulics::kInputBoxes[0], "α", "动能修正系数", ""},
    {"xi", hydraulics::kInputBoxes[1], "ξ", "过水面积收缩系数", ""},
    {"B", hydraulics::kInputBoxes[2], "B", "无桥墩时水面宽度", kMetre},
    {"V", hydraulics::kInputBoxes[3], "V", "建桥前断面平均流速", kVelocity},
    {"h", hydraulics::kInputBoxes[4], "h", "建桥前断面平均水深", kMetre},
    {"sum-b", hydraulics::kInputBoxes[5], "∑b", "建桥后过水断面总宽", kMetre},
};
constexpr OutputDefinition kHydraulicsOutputs[] = {
    {"dZ", hydraulics::kOutputBoxes[0], "ΔZ", "最大壅水高度（窗口试算值）", kMetre},
    {kPassesColumn, "", "n", "试算次数", ""},
    {kRootColumn, "", "ΔZ", "最大壅水高度（方程收敛解）", kMetre},
    {kAdoptedColumn, "", "ΔZ", "最大壅水高度（采用值）", kMetre},
    {kAdoptedKindColumn, "", "", "采用（window 窗口试算值，root 方程收敛解）", ""},
};

constexpr InputDefinition kDaubuissonInputs[] = {
    {"eta", daubuisson::kInputBoxes[0], "η", "阻水系数", ""},
    {"Vm", daubuisson::kInputBoxes[1], "Vm", "桥下断面平均流速", kVelocity},
    {"V", daubuisson::kInputBoxes[2], "V", "桥前断面平均流速", kVelocity},
};
constexpr OutputDefinition kDaubuissonOutputs[] = {
    {"dZ", daubuisson::kOutputBoxes[0], "ΔZ", kRise, kMetre},
};

constexpr InputDefinition kCaoRuizhangInputs[] = {
    {"Qp", cao_ruizhang::kInputBoxes[0], "Qp", "设计流量", kFlow},
    {"Aj", cao_ruizhang::kInputBoxes[1], "Aj", "桥下净过水面积", kArea},
    {"D50", cao_ruizhang::kInputBoxes[2], "D50", "桥下河床中值粒径", "mm"},
    {"A0m", cao_ruizhang::kInputBoxes[3], "A0m", "天然状态下无桥过水面积", kArea},
};
constexpr OutputDefinition kCaoRuizhangOutputs[] = {
    {"dZ", cao_ruizhang::kOutputBoxes[4], "ΔZ", kRise, kMetre},
    {"K", cao_ruizhang::kOutputBoxes[0], "K", "壅水系数", ""},
    {"Kp", cao_ruizhang::kOutputBoxes[1], "Kp", "流速折减系数", ""},
    {"Vm_calc", cao_ruizhang::kOutputBoxes[2], "Vm", "桥下平均流速（考虑折损）", kVelocity},
    {"V0m", cao_ruizhang::kOutputBoxes[3], "V0m", "天然状态下的平均流速", kVelocity},
    {"A0m_rounded", cao_ruizhang::kOutputBoxes[5], "A0m", "无桥过水面积（取三位小数）", kArea},
};

constexpr InputDefinition kLiFujunInputs[] = {
    {"Q", li_fujun::kInputBoxes[0], "Q", "设计流量", kFlow},
    {"Aj", li_fujun::kInputBoxes[1], "Aj", "桥扣除桥墩净过水面积", kArea},
    {"A0m", li_fujun::kInputBoxes[2], "A0m", "天然状态下无桥过水面积", kArea},
};
constexpr OutputDefinition kLiFujunOutputs[] = {
    {"dZ", li_fujun::kOutputBoxes[4], "ΔZ", kRise, kMetre},
    {"R", li_fujun::kOutputBoxes[0], "R", "考虑桥墩影响桥孔压缩系数", ""},
    {"K_fixed", li_fujun::kOutputBoxes[1], "K", "考虑冲刷影响流速折减系数", ""},
    {"Vm_calc", li_fujun::kOutputBoxes[2], "Vm", "桥下平均流速", kVelocity},
    {"V0m", li_fujun::kOutputBoxes[3], "V0m", "天然状态下的平均流速", kVelocity},
    {"A0m_rounded", li_fujun::kOutputBoxes[5], "A0m", "无桥过水面积（取三位小数）", kArea},
};

const MethodDefinition kMethods[] = {
    {MethodId::Hydraulics, "hydraulics", "实用水力学公式法", hydraulics::kBoxes.key,
     hydraulics::onCalculateClicked, &hydraulics::kBoxes, kHydraulicsInputs, kHydraulicsOutputs},
    {MethodId::Daubuisson, "daubuisson", "道不松公式法", daubuisson::kBoxes.key,
     daubuisson::onCalculateClicked, &daubuisson::kBoxes, kDaubuissonInputs, kDaubuissonOutputs},
    {MethodId::CaoRuizhang, "cao-ruizhang", "曹瑞章公式法", cao_ruizhang::kBoxes.key,
     cao_ruizhang::onCalculateClicked, &cao_ruizhang::kBoxes, kCaoRuizhangInputs,
     kCaoRuizhangOutputs},
    {MethodId::LiFujun, "li-fujun", "李付军公式法", li_fujun::kBoxes.key,
     li_fujun::onCalculateClicked, &li_fujun::kBoxes, kLiFujunInputs, kLiFujunOutputs},
};

}  // namespace

std::span<const MethodDefinition> allMethods() { return kMethods; }

const MethodDefinition& method(MethodId id) { return kMethods[static_cast<int>(id)]; }

const MethodDefinition* findMethod(std::string_view name) {
  for (const MethodDefinition& m : kMethods) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

std::optional<std::string_view> initialText(const MethodDefinition& method,
                                            const InputDefinition& input) {
  const ControlDefinition* box = findControl(windowDefinition(method.window), input.box);
  if (box == nullptr || box->text.empty()) return std::nullopt;
  return box->text;
}

int inputIndex(const MethodDefinition& method, std::string_view option) {
  for (std::size_t k = 0; k < method.inputs.size(); ++k) {
    if (method.inputs[k].option == option) return static_cast<int>(k);
  }
  return -1;
}

}  // namespace orvandel::cli
