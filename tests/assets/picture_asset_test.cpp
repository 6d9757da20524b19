// SPDX-License-Identifier: MIT
// The asset library against the committed files: every embedded picture and
// icon image is its file byte for byte, and every picture says in words what
// it shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "assets/picture_asset.h"
#include "assets/program_icon_asset.h"
#include "tests/assets/asset_files.h"

namespace orvandel::asset_tests {
namespace {

std::vector<std::uint8_t> bytesOf(std::span<const unsigned char> data) {
  return {data.begin(), data.end()};
}

TEST(PictureAssets, EachIsItsCommittedFileWithTheFilesSize) {
  const auto pictures = allPictureAssets();
  ASSERT_EQ(pictures.size(), pictureFiles().size());
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    const PictureFile& file = pictureFiles()[k];
    SCOPED_TRACE(file.name);
    EXPECT_EQ(bytesOf(pictures[k]->encoded), readFile(assetPath(file.name)));
    EXPECT_EQ(pictures[k]->width, file.width);
    EXPECT_EQ(pictures[k]->height, file.height);
  }
}

TEST(PictureAssets, EachSaysWhatItShowsInItsOwnWords) {
  std::set<std::string_view> seen;
  for (const PictureAsset* picture : allPictureAssets()) {
    EXPECT_FALSE(picture->description.empty()) << picture->name;
    EXPECT_TRUE(seen.insert(picture->description).second) << picture->name;
  }
}

TEST(ProgramIconAsset, EachSizeIsItsCommittedFile) {
  constexpr int kSizes[] = {16, 32, 48, 64, 128};
  ASSERT_EQ(ProgramIcon.images.size(), std::size(kSizes));
  for (std::size_t k = 0; k < std::size(kSizes); ++k) {
    const std::string name = "icon/program_icon_" + std::to_string(kSizes[k]) + ".png";
    EXPECT_EQ(bytesOf(ProgramIcon.images[k].png), readFile(assetPath(name))) << name;
  }
}

}  // namespace
}  // namespace orvandel::asset_tests
