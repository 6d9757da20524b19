// SPDX-License-Identifier: MIT
#include "methods.h"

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
    {"alpha", "编辑框1", "α", "动能修正系数", ""},
    {"xi", "编辑框2", "ξ", "过水面积收缩系数", ""},
    {"B", "编辑框3", "B", "无桥墩时水面宽度", kMetre},
    {"V", "编辑框4", "V", "建桥前断面平均流速", kVelocity},
    {"h", "编辑框5", "h", "建桥前断面平均水深", kMetre},
    {"sum-b", "编辑框6", "∑b", "建桥后过水断面总宽", kMetre},
};
constexpr OutputDefinition kHydraulicsOutputs[] = {
    {"dZ", "编辑框8", "ΔZ", "最大壅水高度（窗口试算值）", kMetre},
    {kPassesColumn, "", "n", "试算次数", ""},
    {kRootColumn, "", "ΔZ", "最大壅水高度（方程收敛解）", kMetre},
};

constexpr InputDefinition kDaubuissonInputs[] = {
    {"eta", "编辑框1", "η", "阻水系数", ""},
    {"Vm", "编辑框2", "Vm", "桥下断面平均流速", kVelocity},
    {"V", "编辑框3", "V", "桥前断面平均流速", kVelocity},
};
constexpr OutputDefinition kDaubuissonOutputs[] = {
    {"dZ", "编辑框8", "ΔZ", kRise, kMetre},
};

constexpr InputDefinition kCaoRuizhangInputs[] = {
    {"Qp", "编辑框3", "Qp", "设计流量", kFlow},
    {"Aj", "编辑框4", "Aj", "桥下净过水面积", kArea},
    {"D50", "编辑框5", "D50", "桥下河床中值粒径", "mm"},
    {"A0m", "编辑框9", "A0m", "天然状态下无桥过水面积", kArea},
};
constexpr OutputDefinition kCaoRuizhangOutputs[] = {
    {"dZ", "编辑框8", "ΔZ", kRise, kMetre},
    {"K", "编辑框1", "K", "壅水系数", ""},
    {"Kp", "编辑框2", "Kp", "流速折减系数", ""},
    {"Vm_calc", "编辑框6", "Vm", "桥下平均流速（考虑折损）", kVelocity},
    {"V0m", "编辑框7", "V0m", "天然状态下的平均流速", kVelocity},
    {"A0m_rounded", "编辑框9", "A0m", "无桥过水面积（取三位小数）", kArea},
};

constexpr InputDefinition kLiFujunInputs[] = {
    {"Q", "编辑框3", "Q", "设计流量", kFlow},
    {"Aj", "编辑框4", "Aj", "桥扣除桥墩净过水面积", kArea},
    {"A0m", "编辑框9", "A0m", "天然状态下无桥过水面积", kArea},
};
constexpr OutputDefinition kLiFujunOutputs[] = {
    {"dZ", "编辑框8", "ΔZ", kRise, kMetre},
    {"R", "编辑框1", "R", "考虑桥墩影响桥孔压缩系数", ""},
    {"K_fixed", "编辑框2", "K", "考虑冲刷影响流速折减系数", ""},
    {"Vm_calc", "编辑框6", "Vm", "桥下平均流速", kVelocity},
    {"V0m", "编辑框7", "V0m", "天然状态下的平均流速", kVelocity},
    {"A0m_rounded", "编辑框9", "A0m", "无桥过水面积（取三位小数）", kArea},
};

const MethodDefinition kMethods[] = {
    {MethodId::Hydraulics, "hydraulics", "实用水力学公式法", WindowKey::HydraulicsWindow,
     hydraulics::onCalculateClicked, kHydraulicsInputs, kHydraulicsOutputs},
    {MethodId::Daubuisson, "daubuisson", "道不松公式法", WindowKey::DaubuissonWindow,
     daubuisson::onCalculateClicked, kDaubuissonInputs, kDaubuissonOutputs},
    {MethodId::CaoRuizhang, "cao-ruizhang", "曹瑞章公式法", WindowKey::CaoRuizhangWindow,
     cao_ruizhang::onCalculateClicked, kCaoRuizhangInputs, kCaoRuizhangOutputs},
    {MethodId::LiFujun, "li-fujun", "李付军公式法", WindowKey::LiFujunWindow,
     li_fujun::onCalculateClicked, kLiFujunInputs, kLiFujunOutputs},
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
