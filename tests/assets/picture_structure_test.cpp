// SPDX-License-Identifier: MIT
// Frame and JFIF facts of every committed picture, as libjpeg reads its header.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/assets/asset_files.h"
#include "tests/assets/jpeg_decode.h"

namespace orvandel::asset_tests {
namespace {

class PictureStructure : public ::testing::TestWithParam<PictureFile> {
 protected:
  void SetUp() override {
    const auto file = readFile(assetPath(GetParam().name));
    ASSERT_FALSE(file.empty()) << "missing " << GetParam().name;
    // libjpeg refuses a stream without a frame header or with two.
    HeaderResult read = readJpegHeader(file);
    ASSERT_TRUE(read.header) << "not a well-formed JPEG stream: " << read.error;
    frame = std::move(*read.header);
  }

  JpegHeader frame;
};

TEST_P(PictureStructure, IsAProgressiveEightBitThreeComponentFrameOfItsStatedSize) {
  EXPECT_TRUE(frame.progressive && !frame.arithmeticCoding) << "not progressive Huffman DCT";
  EXPECT_EQ(frame.precision, 8);
  EXPECT_EQ(frame.width, GetParam().width);
  EXPECT_EQ(frame.height, GetParam().height);
  EXPECT_EQ(frame.components.size(), 3u);
}

TEST_P(PictureStructure, SamplesChromaAsItsKindRequires) {
  ASSERT_EQ(frame.components.size(), 3u);
  // Formula pictures halve the chroma both ways; the backgrounds keep it whole.
  const int luma = GetParam().kind == PictureKind::Formula ? 2 : 1;
  EXPECT_EQ(frame.components[0].horizontalSampling, luma);
  EXPECT_EQ(frame.components[0].verticalSampling, luma);
  for (int c = 1; c < 3; ++c) {
    EXPECT_EQ(frame.components[c].horizontalSampling, 1) << "component " << c;
    EXPECT_EQ(frame.components[c].verticalSampling, 1) << "component " << c;
  }
}

// The formula pictures are plain JFIF files; the backgrounds carry editing metadata instead.
class FormulaPictureHeader : public PictureStructure {};

TEST_P(FormulaPictureHeader, IsJfif101At96Dpi) {
  ASSERT_FALSE(frame.segments.empty());
  const JpegSegment& first = frame.segments.front();
  ASSERT_EQ(first.marker, 0xE0) << "JFIF must be the first segment";
  ASSERT_FALSE(first.afterOtherSegments) << "JFIF must be the first segment";
  ASSERT_TRUE(first.startsWith(std::string_view("JFIF\0", 5)));
  ASSERT_GE(first.payload.size(), 14u);
  EXPECT_EQ(first.payload[5], 1);  // major version
  EXPECT_EQ(first.payload[6], 1);  // minor version
  EXPECT_EQ(first.payload[7], 1) << "density unit must be dots per inch";
  EXPECT_EQ((first.payload[8] << 8) | first.payload[9], 96);
  EXPECT_EQ((first.payload[10] << 8) | first.payload[11], 96);
}

std::string caseName(const ::testing::TestParamInfo<PictureFile>& test) {
  return fileStem(test.param);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureStructure, ::testing::ValuesIn(pictureFiles()), caseName);
INSTANTIATE_TEST_SUITE_P(Pictures, FormulaPictureHeader,
                         ::testing::ValuesIn(picturesOfKind(PictureKind::Formula)), caseName);

}  // namespace
}  // namespace orvandel::asset_tests
