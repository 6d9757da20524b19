// SPDX-License-Identifier: MIT
#include "picture_descriptions.h"

#include "qt_text.h"

namespace orvandel {

// Finds a picture's description by comparing its address with a fixed table, and falls back to the
// asset's own name for a picture the table lacks.
QString pictureDescription(const PictureAsset* picture) {
  // Null leaves here, because the fallback at the end reads the picture's name.
  if (picture == nullptr) return {};
  struct Entry {
    const PictureAsset* picture;
    const char* description;
  };
  static const Entry kEntries[] = {
      {&HydraulicsFormulaPicture,
       "实用水力学公式：ΔZ = αV²/2g · [(B/(ξ·∑b))² − (h/(h+ΔZ))²]"},
      {&DaubuissonFormulaPicture, "道不松公式：ΔZ = η(Vm² − V²)"},
      {&EtaTablePicture,
       "阻水系数η取值表：河滩路堤阻断流量与设计流量的比值（%）小于10取0.05，"
       "11~30取0.07，31~50取0.1，大于50取0.15"},
      {&CaoRuizhangFormulaPicture, "曹瑞章公式：ΔZ = K/2g · (Vm² − V0m²)"},
      {&LiFujunFormulaPicture, "李付军公式：ΔZ = 1.82/√(R − 1) · (K·Vm² − V0m²) · 1/2g"},
      {&MainBackgroundPicture, "桥梁壅水计算：四种公式及其适用范围"},
      {&FormulaNotesPicture, "四种壅水计算公式及其符号说明"},
  };
  // A copy of a listed asset has another address, so it matches no entry.
  for (const Entry& entry : kEntries) {
    if (entry.picture == picture) return QString::fromUtf8(entry.description);
  }
  return toQString(picture->name);
}

}  // namespace orvandel
