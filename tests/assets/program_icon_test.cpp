// SPDX-License-Identifier: MIT
// The program icon files: size, RGBA form and transparency outside the tile.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <QImage>

#include "tests/assets/asset_files.h"
#include "tests/assets/png_header.h"

namespace orvandel::asset_tests {
namespace {

// Checks the program icon files. The test parameter is the edge length in pixels: it selects the
// file and is also the size expected of it. One test reads the stored form from the raw header,
// another has Qt decode the pixels and probes their alpha, and a separate one searches the SVG's
// text.
class ProgramIconFile : public ::testing::TestWithParam<int> {
 protected:
  std::vector<std::uint8_t> file() const {
    return readFile(assetPath("icon/program_icon_" + std::to_string(GetParam()) + ".png"));
  }
};

TEST_P(ProgramIconFile, IsASquare32BitRgbaPngOfItsSize) {
  const auto header = readPngHeader(file());
  // Fatal, because the lines below dereference the header.
  ASSERT_TRUE(header) << "not a PNG";
  EXPECT_EQ(header->width, GetParam());
  EXPECT_EQ(header->height, GetParam());
  EXPECT_EQ(header->bitDepth, 8);
  EXPECT_EQ(header->colourType, 6) << "RGB with alpha";
  EXPECT_EQ(header->interlace, 0);
}

TEST_P(ProgramIconFile, IsTransparentOutsideTheRoundedTileAndOpaqueInside) {
  const auto bytes = file();
  QImage image;
  ASSERT_TRUE(image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG"))
      << "cannot decode";
  // Fatal, so that the points below lie inside the image.
  ASSERT_EQ(image.size(), QSize(GetParam(), GetParam()));
  const int n = GetParam(), last = n - 1;
  for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
    EXPECT_EQ(image.pixelColor(x, y).alpha(), 0) << "corner " << x << "," << y;
  }
  // For n = 16 the points are (8,8), (8,2), (2,8) and (8,13): the centre, and an eighth of the
  // edge in from the top, left and bottom.
  for (const auto& [x, y] :
       {std::pair{n / 2, n / 2}, {n / 2, n / 8}, {n / 8, n / 2}, {n / 2, last - n / 8}}) {
    EXPECT_EQ(image.pixelColor(x, y).alpha(), 255) << "inside " << x << "," << y;
  }
}

// The suffix names each case by its size, such as px16.
INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIconFile, ::testing::Values(16, 32, 48, 64, 128),
                         [](const auto& test) { return "px" + std::to_string(test.param); });

TEST(ProgramIconDrawing, SvgOfTheSameDrawingIsThere) {
  const auto svg = readFile(assetPath("icon/program_icon.svg"));
  const std::string text(svg.begin(), svg.end());
  // The text is only searched, not parsed or drawn.
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("viewBox=\"0 0 128 128\""), std::string::npos);
}

}  // namespace
}  // namespace orvandel::asset_tests
