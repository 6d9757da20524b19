// SPDX-License-Identifier: MIT
// The embedded PNG files of the program icon.
#include "assets/program_icon_asset.h"

#include "assets/embedded_file.h"

// Gathers the five embedded PNG files into one icon: an array of spans over the generated bytes,
// and ProgramIcon as a span over that array, with no bytes copied.
ORVANDEL_EMBEDDED(program_icon_16_png)
ORVANDEL_EMBEDDED(program_icon_32_png)
ORVANDEL_EMBEDDED(program_icon_48_png)
ORVANDEL_EMBEDDED(program_icon_64_png)
ORVANDEL_EMBEDDED(program_icon_128_png)

namespace orvandel {

using namespace embedded;

namespace {
// Entries carry no pixel size, so only their order, smallest first, tells them apart.
const IconImage kIconImages[] = {
    {bytes(program_icon_16_png, program_icon_16_png_size)},
    {bytes(program_icon_32_png, program_icon_32_png_size)},
    {bytes(program_icon_48_png, program_icon_48_png_size)},
    {bytes(program_icon_64_png, program_icon_64_png_size)},
    {bytes(program_icon_128_png, program_icon_128_png_size)},
};
}  // namespace

const ProgramIconAsset ProgramIcon{kIconImages};

}  // namespace orvandel
