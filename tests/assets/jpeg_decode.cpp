// SPDX-License-Identifier: MIT
#include "tests/assets/jpeg_decode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace orvandel::asset_tests {

namespace {

// Both entry points set up a decompressor whose error manager is this struct, arm setjmp, and run
// a helper that makes the libjpeg calls which read the file. A fatal error stores its message and
// jumps back, so the result stays without a value; a warning is counted and reading goes on. While
// a header is read, keepSegment also collects the APPn and COM segments through client_data.
struct ErrorManager {
  // Must stay the first member: the callbacks get a pointer to it and cast that to ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  std::string* error;
  int* warnings;
};

// libjpeg requires that error_exit does not return. The message is copied out before the jump,
// while the decompressor's state still exists.
void onError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  *manager->error = message;
  std::longjmp(manager->jump, 1);
}

// Each warning overwrites the message, so the last one is kept.
void onMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  *manager->error = message;
  ++*manager->warnings;  // corrupt data that libjpeg papered over
}

int nextByte(j_decompress_ptr info) {
  jpeg_source_mgr* source = info->src;
  // At the end of the data libjpeg's memory source warns and supplies an end-of-image marker, so a
  // segment cut short ends in made-up bytes and a raised warning count.
  if (source->bytes_in_buffer == 0) source->fill_input_buffer(info);
  --source->bytes_in_buffer;
  return *source->next_input_byte++;
}

// libjpeg allocates a table slot when it first reads that table, so a non-null pointer means a
// table segment has passed.
bool tablesSeen(const jpeg_decompress_struct& info) {
  const auto any = [](const auto& tables) {
    return std::any_of(std::begin(tables), std::end(tables),
                       [](const auto* t) { return t != nullptr; });
  };
  return any(info.quant_tbl_ptrs) || any(info.dc_huff_tbl_ptrs) || any(info.ac_huff_tbl_ptrs) ||
         info.restart_interval != 0;
}

// libjpeg's processor for the APPn and COM markers: it finds each marker and
// hands it over with the source at its length field.
boolean keepSegment(j_decompress_ptr info) {
  const int high = nextByte(info);
  const int length = (high << 8) | nextByte(info);
  // The length counts its own two bytes: 0x00 0x10 is 16 and leaves 14 bytes of payload. Below 2
  // the subtraction further down would go negative.
  if (length < 2) ERREXIT(info, JERR_BAD_LENGTH);
  auto* segments = static_cast<std::vector<JpegSegment>*>(info->client_data);
  JpegSegment& segment = segments->emplace_back();
  segment.marker = static_cast<std::uint8_t>(info->unread_marker);
  // The width stays 0 until libjpeg has read a frame header.
  segment.afterFrame = info->image_width != 0;
  segment.afterOtherSegments = segment.afterFrame || tablesSeen(*info);
  segment.payload.resize(static_cast<std::size_t>(length - 2));
  for (std::uint8_t& byte : segment.payload) byte = static_cast<std::uint8_t>(nextByte(info));
  return TRUE;
}

// Reads the header into `header`; kept apart from the setjmp frame so that
// no C++ object is created between setjmp and a longjmp back to it.
bool readHeaderInto(jpeg_decompress_struct& info, const std::vector<std::uint8_t>& file,
                    JpegHeader& header) {
  info.client_data = &header.segments;
  jpeg_set_marker_processor(&info, JPEG_COM, keepSegment);
  // These replace libjpeg's own handlers for APP0 and APP14 too, so it does not interpret the JFIF
  // or Adobe segments on this path; decodeInto leaves those handlers in place.
  for (int n = 0; n < 16; ++n) jpeg_set_marker_processor(&info, JPEG_APP0 + n, keepSegment);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  // Stops at the first scan, so later segments are not collected. TRUE makes a stream with tables
  // but no image an error.
  jpeg_read_header(&info, TRUE);
  header.progressive = info.progressive_mode != 0;
  header.arithmeticCoding = info.arith_code != 0;
  header.precision = info.data_precision;
  header.width = static_cast<int>(info.image_width);
  header.height = static_cast<int>(info.image_height);
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    header.components.push_back(
        {component.component_id, component.h_samp_factor, component.v_samp_factor});
  }
  return true;
}

// Decodes into `image`; kept apart from the setjmp frame so no C++ object
// is created between setjmp and a longjmp back to it.
bool decodeInto(jpeg_decompress_struct& info, const std::vector<std::uint8_t>& file,
                RgbImage& image) {
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  // Must come after jpeg_read_header, which sets the default, and before jpeg_start_decompress,
  // which fixes the conversion.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  // The cast comes first so that the whole product is computed in size_t; 379 by 118 pixels need
  // 134166 bytes.
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out afresh each
    // time; at width 379, row 2 starts at byte 2274.
    JSAMPROW row = &image.pixels[static_cast<std::size_t>(info.output_scanline) * image.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

bool JpegSegment::startsWith(std::string_view signature) const {
  return payload.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), payload.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

HeaderResult readJpegHeader(const std::vector<std::uint8_t>& file) {
  HeaderResult result;
  int warnings = 0;
  JpegHeader header;
  jpeg_decompress_struct info{};
  ErrorManager manager{};
  manager.error = &result.error;
  manager.warnings = &warnings;
  info.err = jpeg_std_error(&manager.base);
  // Set after jpeg_std_error, which fills in default handlers; the default error_exit ends the
  // process.
  manager.base.error_exit = onError;
  manager.base.emit_message = onMessage;
  jpeg_create_decompress(&info);
  // Any warning also rejects the header, and result.error then holds its message.
  if (setjmp(manager.jump) == 0 && readHeaderInto(info, file, header) && warnings == 0) {
    result.header = std::move(header);
  }
  jpeg_destroy_decompress(&info);
  return result;
}

// The weights add up to 1, so white gives 255 and pure red about 76.2. The caller must keep x and
// y inside the picture.
double RgbImage::luma(int x, int y) const {
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
  return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

DecodeResult decodeJpeg(const std::vector<std::uint8_t>& file) {
  DecodeResult result;
  RgbImage image;
  jpeg_decompress_struct info{};
  ErrorManager manager{};
  manager.error = &result.error;
  manager.warnings = &result.warnings;
  info.err = jpeg_std_error(&manager.base);
  manager.base.error_exit = onError;
  manager.base.emit_message = onMessage;
  jpeg_create_decompress(&info);
  // Unlike readJpegHeader, this keeps an image decoded with warnings; callers that need a clean
  // decode must check the count.
  if (setjmp(manager.jump) == 0 && decodeInto(info, file, image)) {
    result.image = std::move(image);
  }
  jpeg_destroy_decompress(&info);
  return result;
}

}  // namespace orvandel::asset_tests
