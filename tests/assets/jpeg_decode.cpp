// SPDX-License-Identifier: MIT
#include "tests/assets/jpeg_decode.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace orvandel::asset_tests {

namespace {

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    DecodeResult* result;
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    manager->result->error = message;
    std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    manager->result->error = message;
    ++manager->result->warnings;  // corrupt data that libjpeg papered over
}

// Decodes into `image`; kept apart from the setjmp frame so no C++ object
// is created between setjmp and a longjmp back to it.
bool decodeInto(jpeg_decompress_struct& info, const std::vector<std::uint8_t>& file, RgbImage& image) {
    jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &image.pixels[static_cast<std::size_t>(info.output_scanline) * image.width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

double RgbImage::luma(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

DecodeResult decodeJpeg(const std::vector<std::uint8_t>& file) {
    DecodeResult result;
    RgbImage image;
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    manager.result = &result;
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
    jpeg_create_decompress(&info);
    if (setjmp(manager.jump) == 0 && decodeInto(info, file, image)) {
        result.image = std::move(image);
    }
    jpeg_destroy_decompress(&info);
    return result;
}

}  // namespace orvandel::asset_tests
