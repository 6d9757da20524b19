// SPDX-License-Identifier: MIT
// The embedded pictures with the sizes their files declare and what they show.
#include "assets/picture_asset.h"

#include "assets/embedded_file.h"

// Builds the picture table: each asset joins a span over a generated byte array to its name, pixel
// size and description, and a list of pointers lets callers walk them all. The spans refer to the
// arrays without copying them. The declaring macro opens its own namespace, so it must stand
// outside namespace orvandel.
ORVANDEL_EMBEDDED(hydraulics_formula_jpg)
ORVANDEL_EMBEDDED(daubuisson_formula_jpg)
ORVANDEL_EMBEDDED(cao_ruizhang_formula_jpg)
ORVANDEL_EMBEDDED(li_fujun_formula_jpg)

// The pictures that only windows show, left out of the command line's build
// of this table (orvandel::sheet_pictures): no bytes there.
#ifdef ORVANDEL_WINDOW_PICTURES_LEFT_OUT
#define ORVANDEL_WINDOW_PICTURE(symbol) std::span<const unsigned char>()
#else
ORVANDEL_EMBEDDED(eta_table_jpg)
ORVANDEL_EMBEDDED(main_background_jpg)
ORVANDEL_EMBEDDED(formula_notes_jpg)
#define ORVANDEL_WINDOW_PICTURE(symbol) bytes(symbol, symbol##_size)
#endif

namespace orvandel {

using namespace embedded;

// The header's extern declaration gives these constants external linkage; without it, const would
// keep them local to this source file.
const PictureAsset HydraulicsFormulaPicture{
    "HydraulicsFormulaPicture", bytes(hydraulics_formula_jpg, hydraulics_formula_jpg_size), 379,
    118, "实用水力学公式：ΔZ = αV²/2g · [(B/(ξ·∑b))² − (h/(h+ΔZ))²]"};
const PictureAsset DaubuissonFormulaPicture{
    "DaubuissonFormulaPicture", bytes(daubuisson_formula_jpg, daubuisson_formula_jpg_size), 296, 72,
    "道不松公式：ΔZ = η(Vm² − V²)"};
// Where window pictures are left out, the macro drops its argument and only the span is empty: 645
// by 76 and the text remain, so test the bytes, not the size.
const PictureAsset EtaTablePicture{
    "EtaTablePicture", ORVANDEL_WINDOW_PICTURE(eta_table_jpg), 645, 76,
    "阻水系数η取值表：河滩路堤阻断流量与设计流量的比值（%）小于10取0.05，"
    "11~30取0.07，31~50取0.1，大于50取0.15"};
const PictureAsset CaoRuizhangFormulaPicture{
    "CaoRuizhangFormulaPicture", bytes(cao_ruizhang_formula_jpg, cao_ruizhang_formula_jpg_size),
    278, 90, "曹瑞章公式：ΔZ = K/2g · (Vm² − V0m²)"};
const PictureAsset LiFujunFormulaPicture{
    "LiFujunFormulaPicture", bytes(li_fujun_formula_jpg, li_fujun_formula_jpg_size), 262, 65,
    "李付军公式：ΔZ = 1.82/√(R − 1) · (K·Vm² − V0m²) · 1/2g"};
const PictureAsset MainBackgroundPicture{"MainBackgroundPicture",
                                         ORVANDEL_WINDOW_PICTURE(main_background_jpg), 582, 460,
                                         "桥梁壅水计算：四种公式及其适用范围"};
const PictureAsset FormulaNotesPicture{"FormulaNotesPicture",
                                       ORVANDEL_WINDOW_PICTURE(formula_notes_jpg), 550, 842,
                                       "四种壅水计算公式及其符号说明"};

namespace {
// Holds addresses, so an entry is the named object itself. A new picture must be added here by
// hand, or walks over the list miss it.
const PictureAsset* const kAllPictures[] = {
    &HydraulicsFormulaPicture,  &DaubuissonFormulaPicture, &EtaTablePicture,
    &CaoRuizhangFormulaPicture, &LiFujunFormulaPicture,    &MainBackgroundPicture,
    &FormulaNotesPicture,
};
}  // namespace

// The span takes its length, 7, from the array.
std::span<const PictureAsset* const> allPictureAssets() { return kAllPictures; }

}  // namespace orvandel
