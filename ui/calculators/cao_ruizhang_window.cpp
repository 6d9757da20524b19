// SPDX-License-Identifier: MIT
#include "ui/calculators/cao_ruizhang_window.h"

#include "core/formulas/cao_ruizhang_rise.h"
#include "ui/calculators/area_check.h"
#include "ui/calculators/calculator_boxes.h"

namespace orvandel::cao_ruizhang {

namespace {

// Lays out Cao Ruizhang's window and runs its calculation on a click. The handler reads four
// texts, checks the areas, narrows the numbers to singles, calls caoRuizhangRise and writes six
// values back. It reaches the boxes through WindowOperations and keeps no state of its own.
constexpr WindowKey kKey = kBoxes.key;

// The box names must agree with kInputBoxes and kOutputBoxes. 编辑框9 holds A0m, which is both read
// and written, so it is a plain edit box and not a derived one.
const ControlDefinition kControls[] = {
    editBox("编辑框9", 305, 288, 64, 24),
    label("标签10", 8, 280, 280, 32, "8、A0m-天然状态下无桥过水面积(㎡)；"),
    label("标签1", 149, 8, 96, 24, "曹瑞章公式法", 16),
    pictureBox("图片框1", 41, 38, 312, 72, &CaoRuizhangFormulaPicture),
    label("标签2", 8, 112, 280, 32, "1、K-壅水系数(计算可得)；"),
    label("标签3", 8, 136, 280, 32, "2、Kp-流速折减系数(计算可得)；"),
    label("标签4", 8, 160, 280, 32, "3、Qp-设计流量(m3/s)；"),
    label("标签5", 9, 184, 280, 32, "4、Aj-桥下净过水面积(㎡)；"),
    label("标签6", 9, 208, 280, 32, "5、D50-桥下河床中值粒径(mm)；"),
    label("标签8", 9, 232, 280, 32, "6、Vm-桥下平均流速(m/s)（考虑折损计算）；"),
    label("标签9", 9, 256, 280, 32, "7、V0m-天然状态下的平均流速(m/s)；"),
    label("标签7", 9, 306, 280, 32, "计算结果：ΔZ-最大壅水高度(m)"),
    button("按钮1", 163, 342, 70, 25, "计算", onCalculateClicked),
    resultBox(editBox("编辑框8", 305, 314, 64, 24)),
    derivedBox(editBox("编辑框7", 305, 264, 64, 24)),
    derivedBox(editBox("编辑框6", 305, 240, 64, 24)),
    editBox("编辑框5", 305, 216, 64, 24),
    editBox("编辑框4", 305, 192, 64, 24),
    editBox("编辑框3", 305, 168, 64, 24),
    derivedBox(editBox("编辑框2", 305, 144, 64, 24)),
    derivedBox(editBox("编辑框1", 305, 118, 64, 24)),
};

}  // namespace

const WindowDefinition CaoRuizhangWindow{
    .key = kKey,
    .title = "曹瑞章公式法",
    .width = 400,
    .height = 400,
    .controls = kControls,
};

void onCalculateClicked(WindowOperations& ui) {
  const auto texts = readRequiredBoxes(ui, kKey, kInputBoxes);
  if (!texts) return;
  // The names follow the order of kInputBoxes; reordering that array would silently swap
  // quantities here.
  const auto& [qpText, ajText, d50Text, a0mText] = *texts;
  // Has to come before the formula: Vm / V0m equals A0m / Aj, and K divides by √(A0m / Aj − 1).
  // Areas of 125 and 100 give K = 2 / √0.25 = 4, while equal areas would divide by zero.
  if (!checkAreasOrShowError(ui, kKey, a0mText, ajText)) return;
  const single a0m = inputSingle(a0mText);
  const CaoRuizhangResult result = caoRuizhangRise(inputSingle(qpText), inputSingle(ajText),
                                                   inputSingle(d50Text), a0m, ui.formulaSteps());
  // A0m is rewritten with its rounded value, so the next click reads that.
  writeResults(ui, kKey, kOutputBoxes,
               {result.K, result.Kp, result.Vm, result.V0m, result.deltaZ, a0m});
}

}  // namespace orvandel::cao_ruizhang
