// SPDX-License-Identifier: MIT
#include "ui/calculators/li_fujun_window.h"

#include "core/formulas/li_fujun_rise.h"
#include "ui/calculators/area_check.h"
#include "ui/calculators/calculator_boxes.h"

namespace orvandel::li_fujun {

namespace {

// Lays out Li Fujun's window and runs its calculation on a click. The handler reads Q, Aj and A0m,
// checks the two areas, calls liFujunRise with singles and writes six values back, among them the
// A0m it has just read.
constexpr WindowKey kKey = kBoxes.key;

const ControlDefinition kControls[] = {
    editBox("编辑框9", 305, 224, 64, 24),
    label("标签10", 9, 218, 280, 32, "5、A0m-天然状态下无桥过水面积(㎡)；"),
    label("标签1", 149, 8, 96, 24, "李付军公式法", 16),
    pictureBox("图片框1", 41, 38, 312, 72, &LiFujunFormulaPicture),
    label("标签2", 8, 122, 280, 32, "1、R-考虑桥墩影响桥孔压缩系数(计算可得)；"),
    label("标签3", 8, 146, 280, 32, "2、K-考虑冲刷影响流速折减系数(建议取0.9)；"),
    label("标签4", 8, 170, 280, 32, "3、Q-设计流量(m3/s)；"),
    label("标签5", 8, 194, 280, 32, "4、Aj-桥扣除桥墩净过水面积(㎡)；"),
    label("标签8", 9, 242, 280, 32, "6、Vm-桥下平均流速(m/s)；"),
    label("标签9", 9, 266, 280, 32, "7、V0m-天然状态下的平均流速(m/s)；"),
    label("标签7", 9, 306, 280, 32, "计算结果：ΔZ-最大壅水高度(m)"),
    button("按钮1", 163, 342, 70, 25, "计算", onCalculateClicked),
    resultBox(editBox("编辑框8", 305, 314, 64, 24)),
    derivedBox(editBox("编辑框7", 305, 272, 64, 24)),
    derivedBox(editBox("编辑框6", 305, 248, 64, 24)),
    editBox("编辑框4", 305, 200, 64, 24),
    editBox("编辑框3", 305, 176, 64, 24),
    // K is fixed; the box shows "0.90" until the first result replaces it.
    derivedBox(editBox("编辑框2", 305, 152, 64, 24, "0.90")),
    derivedBox(editBox("编辑框1", 305, 128, 64, 24)),
};

}  // namespace

const WindowDefinition LiFujunWindow{
    .key = kKey,
    .title = "新正交桥雍水计算公式（李付军公式）",
    .width = 400,
    .height = 400,
    .controls = kControls,
};

void onCalculateClicked(WindowOperations& ui) {
  const auto texts = readRequiredBoxes(ui, kKey, kInputBoxes);
  // Ends the click with the result boxes unchanged.
  if (!texts) return;
  const auto& [qText, ajText, a0mText] = *texts;
  // A0m goes in before Aj, the reverse of the reading order. The check must precede the formula,
  // because R equals A0m / Aj and the formula divides by √(R − 1): areas of 125 and 100 give 1.82
  // / 0.5 = 3.64, equal areas a division by zero.
  if (!checkAreasOrShowError(ui, kKey, a0mText, ajText)) return;
  const single a0m = inputSingle(a0mText);
  const LiFujunResult result =
      liFujunRise(inputSingle(qText), inputSingle(ajText), a0m, ui.formulaSteps());
  // The list must keep the order of kOutputBoxes, since values and boxes are matched by position.
  writeResults(ui, kKey, kOutputBoxes,
               {result.R, result.K, result.Vm, result.V0m, result.deltaZ, a0m});
}

}  // namespace orvandel::li_fujun
