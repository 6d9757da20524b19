// SPDX-License-Identifier: MIT
#include "ui/calculators/hydraulics_window.h"

#include "core/formulas/hydraulics_rise.h"
#include "ui/calculators/calculator_boxes.h"

namespace orvandel::hydraulics {

namespace {

// Lays out the practical-hydraulics window and works out ΔZ on a click. Seven texts are read, six
// of them go to hydraulicsRise as singles, and the one result goes to the result box. The handler
// shows no refusal of its own, which agrees with the empty refusal texts in this calculator's row.
constexpr WindowKey kKey = kBoxes.key;

// g is shown for reference only: the formula always divides by 19.62.
constexpr ControlDefinition gravityBox() {
  // A local copy, so the flag set below affects this control alone.
  ControlDefinition box = editBox("编辑框7", 304, 280, 64, 24, "9.81");
  box.readOnly = true;
  return box;
}

// α, ξ and g start with a text, so a user who keeps those values fills in just B, V, h and ∑b.
const ControlDefinition kControls[] = {
    button("按钮1", 162, 336, 70, 25, "计算", onCalculateClicked),
    resultBox(editBox("编辑框8", 304, 304, 64, 24)),
    label("标签9", 8, 272, 280, 32, "7、g-重力加速度(m/s^2)取9.81；"),
    gravityBox(),
    editBox("编辑框6", 304, 256, 64, 24),
    editBox("编辑框5", 304, 232, 64, 24),
    editBox("编辑框4", 304, 208, 64, 24),
    editBox("编辑框3", 304, 184, 64, 24),
    editBox("编辑框2", 304, 160, 64, 24, "0.85"),
    editBox("编辑框1", 304, 134, 64, 24, "1.1"),
    label("标签8", 8, 248, 280, 32, "6、∑b-建桥后过水断面总宽(m)；"),
    label("标签7", 8, 296, 280, 32, "计算结果：ΔZ-最大壅水高度(m)："),
    label("标签6", 8, 224, 280, 32, "5、h-建桥前断面平均水深(m)；"),
    label("标签5", 8, 200, 280, 32, "4、V-建桥前断面平均流速(m/s)；"),
    label("标签4", 7, 176, 280, 32, "3、B-无桥墩时水面宽度(m)；"),
    label("标签3", 7, 152, 280, 32, "2、ξ-过水面积收缩系数(取0.85～0.95)；"),
    label("标签2", 7, 128, 280, 32, "1、α-动能修正系数(建议一般取1.1)；"),
    label("标签1", 127, 2, 139, 24, "实用水力学公式", 16),
    pictureBox("图片框1", 41, 32, 312, 72, &HydraulicsFormulaPicture),
};

}  // namespace

const WindowDefinition HydraulicsWindow{
    .key = kKey,
    .title = "实用水力学公式法",
    .width = 400,
    .height = 400,
    .controls = kControls,
};

void onCalculateClicked(WindowOperations& ui) {
  // 编辑框7 must be filled like the others but is never read as a number.
  const auto texts = readRequiredBoxes(ui, kKey, kInputBoxes);
  // Leaves before anything is calculated or written, so an earlier result stays.
  if (!texts) return;
  // A structured binding must name each element, so gText appears although the formula does not
  // take it.
  const auto& [alphaText, xiText, bText, vText, hText, sumBText, gText] = *texts;
  // ΔZ stands on both sides of the equation, so the function reaches it by trial and not in one
  // step.
  const single deltaZ = hydraulicsRise(inputSingle(alphaText), inputSingle(xiText),
                                       inputSingle(bText), inputSingle(vText), inputSingle(hText),
                                       inputSingle(sumBText), ui.formulaSteps());
  writeResults(ui, kKey, kOutputBoxes, {deltaZ});
}

}  // namespace orvandel::hydraulics
