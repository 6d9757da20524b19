// SPDX-License-Identifier: MIT
// Every picture decodes cleanly, and the facts the windows rely on hold.
#include <gtest/gtest.h>

#include "tests/assets/asset_files.h"
#include "tests/assets/jpeg_decode.h"

namespace orvandel::asset_tests {
namespace {

constexpr double kWhite = 235;  // luma above which a pixel counts as white ground
constexpr double kInk = 110;    // luma below which a pixel counts as ink

RgbImage decodeAsset(const char* name) {
  const DecodeResult result = decodeJpeg(readFile(assetPath(name)));
  EXPECT_TRUE(result.image) << name << ": " << result.error;
  EXPECT_EQ(result.warnings, 0) << name << ": " << result.error;
  return result.image.value_or(RgbImage{});
}

// Share of pixels in [x0, x1) x [y0, y1) whose luma passes the test.
template <typename Test>
double share(const RgbImage& image, int x0, int y0, int x1, int y1, Test test) {
  int hits = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) hits += test(image.luma(x, y)) ? 1 : 0;
  return static_cast<double>(hits) / ((x1 - x0) * (y1 - y0));
}

bool white(double luma) { return luma > kWhite; }
bool ink(double luma) { return luma < kInk; }

TEST(PictureContent, EveryPictureDecodesToItsStatedSize) {
  for (const auto& file : pictureFiles()) {
    const RgbImage image = decodeAsset(file.name);
    EXPECT_EQ(image.width, file.width) << file.name;
    EXPECT_EQ(image.height, file.height) << file.name;
  }
}

TEST(PictureContent, FormulaPicturesAreDarkMathematicsOnWhite) {
  for (const auto& file : pictureFiles()) {
    if (file.kind != PictureKind::Formula) continue;
    const RgbImage image = decodeAsset(file.name);
    if (image.pixels.empty()) continue;
    const double inked = share(image, 0, 0, image.width, image.height, ink);
    const double ground = share(image, 0, 0, image.width, image.height, white);
    // A blank or placeholder picture has no ink; a muddy one has no white ground.
    EXPECT_GT(inked, 0.02) << file.name;
    EXPECT_LT(inked, 0.35) << file.name;
    EXPECT_GT(ground, 0.6) << file.name;
  }
}

TEST(PictureContent, NotesPageLeavesItsMarginsAndFootBlank) {
  const RgbImage page = decodeAsset("formula_notes.jpg");
  ASSERT_EQ(page.width, 550);
  ASSERT_EQ(page.height, 842);
  // The window tiles the page, so its left margin shows again at the right
  // edge; it is lower than the page, so the rows past the text are cut off.
  // (A faint ringing of the JPEG blocks next to the text is allowed; ink is not.)
  EXPECT_EQ(share(page, 0, 0, 58, page.height, ink), 0.0) << "left margin";
  EXPECT_GT(share(page, 0, 0, 58, page.height, white), 0.999) << "left margin";
  EXPECT_EQ(share(page, 0, 743, page.width, page.height, ink), 0.0) << "foot of the page";
  EXPECT_EQ(share(page, 0, 0, page.width, 15, ink), 0.0) << "top margin";
  EXPECT_GT(share(page, 58, 16, 540, 60, ink), 0.01) << "text starts near the top";
  EXPECT_GT(share(page, 58, 700, 540, 743, ink), 0.01) << "text runs down to row 742";
}

TEST(PictureContent, MainPageHasANightBandAboveAWhitePage) {
  const RgbImage page = decodeAsset("main_background.jpg");
  ASSERT_EQ(page.width, 582);
  ASSERT_EQ(page.height, 460);
  // The photograph band is dark but not black, with bright lights in it.
  EXPECT_GT(share(page, 0, 0, page.width, 50, [](double l) { return l < 120; }), 0.7);
  EXPECT_GT(share(page, 0, 0, page.width, 104, [](double l) { return l > 200; }), 0.001);
  EXPECT_LT(share(page, 0, 0, page.width, 104, [](double l) { return l < 3; }), 0.05);
  // White ground below the band, on both sides of the title.
  EXPECT_GT(share(page, 0, 106, 90, 190, white), 0.97);
  EXPECT_GT(share(page, 500, 106, page.width, 190, white), 0.97);
  // The title's heavy strokes below the band's lower edge.
  EXPECT_GT(share(page, 100, 105, 490, 150, ink), 0.2);
  // The guide's ten lines start at column 24 and end by row 436.
  EXPECT_EQ(share(page, 0, 195, 22, page.height, white), 1.0);
  for (int line = 0; line < 10; ++line) {
    const int top = 199 + 24 * line;
    // The first three characters' width: the last line may hold only those.
    EXPECT_GT(share(page, 24, top, 90, top + 21, ink), 0.03) << "guide line " << line + 1;
  }
  EXPECT_EQ(share(page, 0, 440, page.width, page.height, white), 1.0);
}

}  // namespace
}  // namespace orvandel::asset_tests
