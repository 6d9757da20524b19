// SPDX-License-Identifier: MIT
// The embedded pictures with the sizes their files declare.
#include "ui/model/picture_asset.h"

#include <array>
#include <cstddef>

#define ORVANDEL_EMBEDDED(symbol)                  \
  namespace orvandel::embedded {                   \
  extern const unsigned char symbol[];             \
  extern const std::size_t symbol##_size;          \
  }
ORVANDEL_EMBEDDED(hydraulics_formula_jpg)
ORVANDEL_EMBEDDED(daubuisson_formula_jpg)
ORVANDEL_EMBEDDED(eta_table_jpg)
ORVANDEL_EMBEDDED(cao_ruizhang_formula_jpg)
ORVANDEL_EMBEDDED(li_fujun_formula_jpg)
ORVANDEL_EMBEDDED(main_background_jpg)
ORVANDEL_EMBEDDED(formula_notes_jpg)
ORVANDEL_EMBEDDED(program_icon_16_png)
ORVANDEL_EMBEDDED(program_icon_32_png)
ORVANDEL_EMBEDDED(program_icon_48_png)
ORVANDEL_EMBEDDED(program_icon_64_png)
ORVANDEL_EMBEDDED(program_icon_128_png)
#undef ORVANDEL_EMBEDDED

namespace orvandel {

namespace {
std::span<const unsigned char> bytes(const unsigned char* data, std::size_t size) {
  return {data, size};
}
}  // namespace

using namespace embedded;

const PictureAsset HydraulicsFormulaPicture{
    "HydraulicsFormulaPicture", bytes(hydraulics_formula_jpg, hydraulics_formula_jpg_size), 379, 118};
const PictureAsset DaubuissonFormulaPicture{
    "DaubuissonFormulaPicture", bytes(daubuisson_formula_jpg, daubuisson_formula_jpg_size), 296, 72};
const PictureAsset EtaTablePicture{"EtaTablePicture", bytes(eta_table_jpg, eta_table_jpg_size),
                                   645, 76};
const PictureAsset CaoRuizhangFormulaPicture{
    "CaoRuizhangFormulaPicture", bytes(cao_ruizhang_formula_jpg, cao_ruizhang_formula_jpg_size),
    278, 90};
const PictureAsset LiFujunFormulaPicture{
    "LiFujunFormulaPicture", bytes(li_fujun_formula_jpg, li_fujun_formula_jpg_size), 262, 65};
const PictureAsset MainBackgroundPicture{
    "MainBackgroundPicture", bytes(main_background_jpg, main_background_jpg_size), 582, 460};
const PictureAsset FormulaNotesPicture{
    "FormulaNotesPicture", bytes(formula_notes_jpg, formula_notes_jpg_size), 550, 842};

namespace {
const IconImage kIconImages[] = {
    {16, bytes(program_icon_16_png, program_icon_16_png_size)},
    {32, bytes(program_icon_32_png, program_icon_32_png_size)},
    {48, bytes(program_icon_48_png, program_icon_48_png_size)},
    {64, bytes(program_icon_64_png, program_icon_64_png_size)},
    {128, bytes(program_icon_128_png, program_icon_128_png_size)},
};
const PictureAsset* const kAllPictures[] = {
    &HydraulicsFormulaPicture, &DaubuissonFormulaPicture, &EtaTablePicture,
    &CaoRuizhangFormulaPicture, &LiFujunFormulaPicture,  &MainBackgroundPicture,
    &FormulaNotesPicture,
};
}  // namespace

const ProgramIconAsset ProgramIcon{kIconImages};

std::span<const PictureAsset* const> allPictureAssets() { return kAllPictures; }

}  // namespace orvandel
