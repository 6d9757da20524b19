// SPDX-License-Identifier: MIT
// The decoder on every embedded picture and on damaged or hostile data.
#include "ui/qt/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "assets/picture_asset.h"

namespace orvandel {
namespace {

using Bytes = std::vector<unsigned char>;

Bytes bytesOf(const PictureAsset& picture) {
  return Bytes(picture.encoded.begin(), picture.encoded.end());
}

// A small valid progressive file: one DC scan, then every AC coefficient of
// every component on its own in `passes` successive-approximation passes;
// 1 pass gives 190 scans, 3 give 568.
Bytes progressiveWithScans(int passes) {
  std::vector<jpeg_scan_info> script;
  // The DC coefficients of all three components may share a scan; a progressive AC scan may hold
  // one component only, hence the loops below.
  script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  for (int component = 0; component < 3; ++component) {
    for (int k = 1; k < 64; ++k) {
      for (int pass = 0; pass < passes; ++pass) {
        // Each pass after the first adds one bit, and its high position must equal the low
        // position of the pass before. With 3 passes the (high, low) pairs are (0, 2), (2, 1), (1,
        // 0), and the script has 1 + 3 × 63 × 3 = 568 scans.
        const int al = passes - 1 - pass;
        script.push_back({1, {component, 0, 0, 0}, k, k, pass == 0 ? 0 : al + 1, al});
      }
    }
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  // Given null and 0, libjpeg allocates the buffer itself with malloc; both variables are final
  // only after jpeg_finish_compress.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = 16;
  info.image_height = 16;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // Set after jpeg_set_defaults, which clears any scan script. The library keeps the pointer, so
  // script must outlive the compression; progressive mode follows from the script itself.
  info.scan_info = script.data();
  info.num_scans = static_cast<int>(script.size());
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(16 * 3);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 48; ++x) row[x] = static_cast<unsigned char>((x * 5 + y * 13) & 0xff);
    JSAMPROW pointer = row.data();
    jpeg_write_scanlines(&info, &pointer, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes file(out, out + size);
  std::free(out);
  return file;
}

// The file with its frame header claiming another size.
Bytes withDeclaredSize(Bytes file, int width, int height) {
  for (std::size_t i = 0; i + 8 < file.size(); ++i) {
    // After the two marker bytes come a two-byte segment length and one precision byte, so the
    // height starts at offset 5 and the width at 7, high byte first: 20000 is 0x4E20, stored as 4E
    // 20.
    if (file[i] == 0xFF && (file[i + 1] == 0xC0 || file[i + 1] == 0xC2)) {
      file[i + 5] = static_cast<unsigned char>(height >> 8);
      file[i + 6] = static_cast<unsigned char>(height & 0xFF);
      file[i + 7] = static_cast<unsigned char>(width >> 8);
      file[i + 8] = static_cast<unsigned char>(width & 0xFF);
      return file;
    }
  }
  ADD_FAILURE() << "no frame header";
  return file;
}

TEST(JpegDecoderTest, DecodesEveryEmbeddedPictureAtItsDeclaredSize) {
  for (const PictureAsset* picture : allPictureAssets()) {
    const auto decoded = decodeJpeg(picture->encoded);
    ASSERT_TRUE(decoded.has_value()) << picture->name;
    EXPECT_EQ(decoded->width, picture->width) << picture->name;
    EXPECT_EQ(decoded->height, picture->height) << picture->name;
    // Three bytes per pixel, with no padding at row ends.
    EXPECT_EQ(decoded->rgb.size(), static_cast<std::size_t>(picture->width * picture->height * 3));
  }
}

TEST(JpegDecoderTest, RefusesDamagedAndHostileData) {
  const Bytes good = bytesOf(EtaTablePicture);
  struct Case {
    const char* what;
    Bytes data;
  };
  const Case cases[] = {
      {"empty", {}},
      {"garbage", Bytes(4096, 0x5A)},
      {"only the start-of-image marker", {0xFF, 0xD8}},
      {"cut in half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"end-of-image marker missing", Bytes(good.begin(), good.end() - 2)},
      {"declares 20000 × 20 pixels", withDeclaredSize(good, 20000, 20)},
      {"declares 9000 × 9000 pixels", withDeclaredSize(good, 9000, 9000)},
      {"declares zero height", withDeclaredSize(good, 645, 0)},
      {"568 progressive scans", progressiveWithScans(3)},
  };
  // Getting through the rows also shows that none runs into libjpeg's default error exit, which
  // would end the process.
  for (const Case& c : cases) EXPECT_FALSE(decodeJpeg(c.data).has_value()) << c.what;
}

// One pass gives 1 + 3 × 63 = 190 scans from the same generator, which shows that files of this
// kind can be decoded when the scans are fewer.
TEST(JpegDecoderTest, AcceptsManyScansBelowTheBound) {
  const auto decoded = decodeJpeg(progressiveWithScans(1));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 16);
}

}  // namespace
}  // namespace orvandel
