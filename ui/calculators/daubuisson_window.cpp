// SPDX-License-Identifier: MIT
#include "ui/calculators/daubuisson_window.h"

#include "core/formulas/daubuisson_rise.h"
#include "ui/calculators/calculator_boxes.h"

namespace orvandel::daubuisson {

namespace {

// Lays out D'Aubuisson's window and works out ΔZ on a click. The handler reads η, Vm and V,
// refuses a Vm that does not exceed V by the margin, then hands singles to daubuissonRise and
// writes the one result.
constexpr WindowKey kKey = kBoxes.key;

const ControlDefinition kControls[] = {
    pictureBox("图片框2", 0, 208, 392, 88, &EtaTablePicture),
    button("按钮1", 162, 336, 70, 25, "计算", onCalculateClicked),
    resultBox(editBox("编辑框8", 304, 304, 64, 24)),
    editBox("编辑框3", 304, 184, 64, 24),
    editBox("编辑框2", 304, 160, 64, 24),
    editBox("编辑框1", 304, 134, 64, 24, "0.05"),
    label("标签7", 8, 296, 280, 32, "计算结果：ΔZ-最大壅水高度(m)"),
    label("标签4", 7, 176, 280, 32, "3、V-桥前断面平均流速(m/s)；"),
    label("标签3", 7, 152, 280, 32, "2、Vm-桥下断面平均流速(m/s)；"),
    label("标签2", 7, 128, 280, 32, "1、η-阻水系数(0.05、0.07、0.1、0.15)；"),
    label("标签1", 156, 2, 81, 24, "道不松公式", 16),
    pictureBox("图片框1", 41, 32, 312, 72, &DaubuissonFormulaPicture),
};

}  // namespace

const WindowDefinition DaubuissonWindow{
    .key = kKey,
    .title = "道不松公式法",
    .width = 400,
    .height = 400,
    .controls = kControls,
};

void onCalculateClicked(WindowOperations& ui) {
  const auto texts = readRequiredBoxes(ui, kKey, kInputBoxes);
  if (!texts) return;
  const auto& [etaText, vmText, vText] = *texts;
  // The test works on the unnarrowed doubles, the formula on singles.
  if (!exceedsByMargin(vmText, vText)) {
    // Refused because the rise would not be positive: η 0.05, Vm 2 and V 3 would give 0.05 × (4 −
    // 9) = −0.25. Returning here leaves the result box as it was.
    ui.showMessage(kVelocityError, kVelocityErrorTitle, kKey);
    return;
  }
  // With η 0.05, Vm 3 and V 2 the rise is 0.05 × (9 − 4) = 0.25.
  const single deltaZ = daubuissonRise(inputSingle(etaText), inputSingle(vmText),
                                       inputSingle(vText), ui.formulaSteps());
  writeResults(ui, kKey, kOutputBoxes, {deltaZ});
}

}  // namespace orvandel::daubuisson
