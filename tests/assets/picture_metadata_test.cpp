// SPDX-License-Identifier: MIT
// The editing metadata and colour profile of the two window backgrounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/assets/asset_files.h"
#include "tests/assets/jpeg_decode.h"

namespace orvandel::asset_tests {
namespace {

// Tests the metadata segments of each background picture. SetUp reads the file's header and keeps
// its segments, find picks those with a given marker and signature, and the tests then look into
// the payload, whose contents begin right after the signature. Reads at a fixed or computed offset
// come after a fatal size assertion, so a short payload ends the test before the read.
constexpr std::string_view kGenerator = "Orvandel picture generator";
// The explicit length keeps the trailing NULs, which a string_view made from the bare literal
// would drop. Here it puts the TIFF data at payload index 6.
constexpr std::string_view kExif{"Exif\0\0", 6};
constexpr std::string_view kXmp{"http://ns.adobe.com/xap/1.0/\0", 29};
constexpr std::string_view kImageResources{"Photoshop 3.0\0", 14};
constexpr std::string_view kIcc{"ICC_PROFILE\0", 12};

// The pattern's chars are cast because char may be signed: byte 0xE9 would otherwise never equal
// the same char.
bool contains(const std::vector<std::uint8_t>& bytes, std::string_view text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                     [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }) !=
         bytes.end();
}

// Needs four readable bytes at p. Each byte is widened before its shift; 0, 0, 1, 2 gives 258.
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

class BackgroundMetadata : public ::testing::TestWithParam<PictureFile> {
 protected:
  void SetUp() override {
    HeaderResult read = readJpegHeader(readFile(assetPath(GetParam().name)));
    // A fatal failure in SetUp keeps the test body from running on empty segments.
    ASSERT_TRUE(read.header) << "not a well-formed JPEG stream: " << read.error;
    segments = std::move(read.header->segments);
  }

  // The pointers lead into segments, so they hold only while that vector is unchanged.
  std::vector<const JpegSegment*> find(std::uint8_t marker, std::string_view signature) const {
    std::vector<const JpegSegment*> found;
    for (const auto& s : segments)
      if (s.marker == marker && s.startsWith(signature)) found.push_back(&s);
    return found;
  }

  std::vector<JpegSegment> segments;
};

TEST_P(BackgroundMetadata, ExifNamesTheGeneratorAsSoftware) {
  const auto exif = find(0xE1, kExif);
  ASSERT_EQ(exif.size(), 1u);
  const auto& tiff = exif[0]->payload;
  // Six signature bytes and the eight of a TIFF header.
  ASSERT_GE(tiff.size(), 14u);
  const bool byteOrderMark =
      (tiff[6] == 'I' && tiff[7] == 'I') || (tiff[6] == 'M' && tiff[7] == 'M');
  EXPECT_TRUE(byteOrderMark) << "Exif payload is not a TIFF structure";
  EXPECT_TRUE(contains(tiff, kGenerator));
}

TEST_P(BackgroundMetadata, XmpPacketNamesTheGeneratorAsCreatorTool) {
  const auto xmp = find(0xE1, kXmp);
  ASSERT_EQ(xmp.size(), 1u);
  EXPECT_TRUE(contains(xmp[0]->payload, "<x:xmpmeta"));
  EXPECT_TRUE(contains(xmp[0]->payload,
                       std::string("xmp:CreatorTool=\"") + std::string(kGenerator) + "\""));
  EXPECT_TRUE(contains(xmp[0]->payload, "<?xpacket end="));
}

TEST_P(BackgroundMetadata, ImageResourceBlockHoldsOnlyWellFormed8bimResources) {
  const auto block = find(0xED, kImageResources);
  ASSERT_EQ(block.size(), 1u);
  const auto& p = block[0]->payload;
  std::size_t pos = kImageResources.size();
  int resources = 0;
  while (pos < p.size()) {
    // Twelve is the smallest resource: tag 4, id 2, empty padded name 2, size 4.
    ASSERT_LE(pos + 12, p.size()) << "truncated resource at " << pos;
    ASSERT_TRUE(std::equal(p.begin() + pos, p.begin() + pos + 4, "8BIM"))
        << "bad resource at " << pos;
    std::size_t namePos = pos + 6;
    // Counts the length byte too: an empty name takes 1 + 1 padding, a three-letter name 4 with
    // none.
    const std::size_t nameLength = 1 + p[namePos];
    namePos += nameLength + (nameLength % 2);  // Pascal name padded to even length
    // A long name moves the size field beyond the twelve bytes checked above.
    ASSERT_LE(namePos + 4, p.size());
    const std::size_t size = bigEndian32(&p[namePos]);
    // Data is padded to even length as well, so 5 bytes take 6.
    pos = namePos + 4 + size + (size % 2);
    ASSERT_LE(pos, p.size()) << "resource runs past the block";
    ++resources;
  }
  EXPECT_GT(resources, 0);
}

TEST_P(BackgroundMetadata, EmbedsOneCompleteSrgbProfile) {
  const auto chunks = find(0xE2, kIcc);
  ASSERT_EQ(chunks.size(), 1u) << "the profile is small enough for one segment";
  const auto& p = chunks[0]->payload;
  // Two bytes of chunk numbering and the 128-byte ICC header.
  ASSERT_GE(p.size(), kIcc.size() + 2 + 128);
  EXPECT_EQ(p[kIcc.size()], 1);      // chunk 1
  EXPECT_EQ(p[kIcc.size() + 1], 1);  // of 1
  const std::uint8_t* profile = &p[kIcc.size() + 2];
  const std::size_t profileSize = p.size() - kIcc.size() - 2;
  // Equality shows that the profile is neither cut short nor followed by other bytes.
  EXPECT_EQ(bigEndian32(profile), profileSize) << "declared profile size";
  EXPECT_TRUE(std::equal(profile + 16, profile + 20, "RGB "));
  EXPECT_TRUE(std::equal(profile + 36, profile + 40, "acsp"));
  EXPECT_TRUE(contains(p, "sRGB IEC61966-2.1"));
}

TEST_P(BackgroundMetadata, MetadataPrecedesTheFrame) {
  ASSERT_FALSE(segments.empty());
  for (const JpegSegment& s : segments) {
    // Markers 0xE0 to 0xEF are APP0 to APP15.
    if (s.marker >= 0xE0 && s.marker <= 0xEF) {
      EXPECT_FALSE(s.afterFrame) << "APP" << s.marker - 0xE0;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, BackgroundMetadata,
                         ::testing::ValuesIn(picturesOfKind(PictureKind::Background)),
                         [](const auto& test) { return fileStem(test.param); });

}  // namespace
}  // namespace orvandel::asset_tests
