// SPDX-License-Identifier: MIT
#include "ui/qt/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace orvandel {

namespace {

// libjpeg reports errors by calling error_exit, which by default ends the
// process. Ours jumps back to decodeInto instead; nothing between the jump
// and its target is a C++ frame, so no destructor is skipped.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

[[noreturn]] void leave(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

// Warnings (level −1) mean damaged data, such as a truncated file that libjpeg
// would otherwise pad with grey: refuse the picture.
void onMessage(j_common_ptr info, int level) {
  if (level < 0) leave(info);
}

void quiet(j_common_ptr) {}

// A progressive file can hold any number of scans, each a full pass over
// the coefficients; a bound stops a file built to keep the decoder busy.
void watchScans(j_common_ptr info) {
  if (!info->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxProgressiveScans) {
    leave(info);
  }
}

bool withinLimits(long width, long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// Holds the setjmp; `out` lives in the caller's frame, so its contents are
// well defined after a jump.
bool decodeInto(const unsigned char* data, unsigned long size, DecodedPicture* out) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  jpeg_progress_mgr progress{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = leave;
  errors.base.emit_message = onMessage;
  errors.base.output_message = quiet;
  progress.progress_monitor = watchScans;

  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  // The pictures are small; no decode needs more than this.
  info.mem->max_memory_to_use = 512L * 1024 * 1024;
  jpeg_mem_src(&info, data, size);
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  if (!withinLimits(static_cast<long>(info.image_width), static_cast<long>(info.image_height))) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 ||
      !withinLimits(static_cast<long>(info.output_width), static_cast<long>(info.output_height))) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  out->width = static_cast<int>(info.output_width);
  out->height = static_cast<int>(info.output_height);
  const std::size_t stride = static_cast<std::size_t>(out->width) * 3;
  out->rgb.assign(stride * static_cast<std::size_t>(out->height), 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->rgb.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<DecodedPicture> decodeJpeg(std::span<const unsigned char> encoded) {
  if (encoded.empty()) return std::nullopt;
  DecodedPicture picture;
  if (!decodeInto(encoded.data(), static_cast<unsigned long>(encoded.size()), &picture)) {
    return std::nullopt;
  }
  return picture;
}

}  // namespace orvandel
