// SPDX-License-Identifier: MIT
#include "ui/win32/picture_image.h"

#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace orvandel::win32 {

namespace {

// Turns an encoded picture into a GDI bitmap of a chosen size. decodedPicture runs the decoder
// once per asset and caches the pixels, scaled resamples them by way of per-axis weights from
// spansOf, and bitmapOf copies the result into a bitmap. The steps share one layout: 32-bit
// pixels, top row first, without padding between rows.
template <typename T>
struct Released {
  T* p = nullptr;
  // Releases the COM reference on every return path; members declared later in decode go first, so
  // the factory outlives what it made.
  ~Released() {
    if (p) p->Release();
  }
  T** out() { return &p; }
  T* operator->() const { return p; }
};

std::unique_ptr<Pixels> decode(const PictureAsset& picture) {
  Released<IWICImagingFactory> factory;
  // COM must already be initialised on the calling thread, or this fails and the picture counts as
  // undecodable.
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())))) {
    return nullptr;
  }
  Released<IWICStream> stream;
  // The stream reads the encoded bytes in place, so they must stay alive until decoding ends; here
  // both the stream and its readers go before the function returns.
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(picture.encoded.data()),
                                          static_cast<DWORD>(picture.encoded.size())))) {
    return nullptr;
  }
  Released<IWICBitmapDecoder> decoder;
  Released<IWICBitmapFrameDecode> frame;
  Released<IWICBitmapSource> converted;
  if (FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) ||
      FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.p, converted.out()))) {
    return nullptr;
  }
  UINT width = 0, height = 0;
  if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0) return nullptr;
  auto pixels = std::make_unique<Pixels>();
  pixels->width = static_cast<int>(width);
  pixels->height = static_cast<int>(height);
  pixels->bgrx.resize(std::size_t{width} * height);
  // The stride is four bytes per pixel with no padding, matching the packed vector.
  if (FAILED(converted->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels->bgrx.size() * 4),
                                   reinterpret_cast<BYTE*>(pixels->bgrx.data())))) {
    return nullptr;
  }
  return pixels;
}

// For each target index along one axis: the source indices it covers and
// their weights, summing to one.
struct Span {
  int first;
  std::vector<double> weights;
};

// Each target pixel covers source/target source pixels, and a source pixel's weight is its covered
// share of that stretch. From 3 pixels to 2 the ratio is 1.5: target 0 takes pixel 0 at 2/3 and
// pixel 1 at 1/3, target 1 takes pixel 1 at 1/3 and pixel 2 at 2/3. From 2 to 4 each target lies
// within one source pixel and takes it at weight 1, which repeats pixels.
std::vector<Span> spansOf(int source, int target) {
  std::vector<Span> spans(static_cast<std::size_t>(target));
  const double ratio = static_cast<double>(source) / target;
  for (int t = 0; t < target; ++t) {
    const double from = t * ratio;
    const double to = (t + 1) * ratio;
    Span& span = spans[static_cast<std::size_t>(t)];
    // The bound keeps rounding in the product from pointing past the last source pixel.
    span.first = std::min(static_cast<int>(from), source - 1);
    for (int s = span.first; s < source && s < to; ++s) {
      const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
      span.weights.push_back(covered / ratio);
    }
  }
  return spans;
}

}  // namespace

// The key is the asset's address, so an asset must stay where it is while the program uses it. A
// failed decode is cached as null and not tried again. Entries are never removed, which keeps the
// returned pointer valid.
const Pixels* decodedPicture(const PictureAsset& picture) {
  static std::map<const PictureAsset*, std::unique_ptr<Pixels>> decoded;
  auto it = decoded.find(&picture);
  if (it == decoded.end()) it = decoded.emplace(&picture, decode(picture)).first;
  return it->second.get();
}

Pixels scaled(const Pixels& source, int width, int height) {
  Pixels out;
  // A size of zero or less gives empty Pixels and keeps spansOf from dividing by zero.
  if (width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.bgrx.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::vector<Span> columns = spansOf(source.width, width);
  const std::vector<Span> rows = spansOf(source.height, height);
  // Rows first into three channels of doubles, then columns.
  std::vector<double> across(static_cast<std::size_t>(width) * source.height * 3);
  for (int y = 0; y < source.height; ++y) {
    const std::uint32_t* row = &source.bgrx[static_cast<std::size_t>(y) * source.width];
    for (int x = 0; x < width; ++x) {
      const Span& span = columns[static_cast<std::size_t>(x)];
      double sum[3] = {0, 0, 0};
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const std::uint32_t p = row[span.first + static_cast<int>(k)];
        // Shifts of 0, 8 and 16 take out blue, green and red; the top byte is ignored.
        for (int c = 0; c < 3; ++c) sum[c] += span.weights[k] * ((p >> (8 * c)) & 0xFF);
      }
      double* cell = &across[(static_cast<std::size_t>(y) * width + x) * 3];
      std::copy(sum, sum + 3, cell);
    }
  }
  for (int y = 0; y < height; ++y) {
    const Span& span = rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      double sum[3] = {0, 0, 0};
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const double* cell =
            &across[(static_cast<std::size_t>(span.first + static_cast<int>(k)) * width + x) * 3];
        for (int c = 0; c < 3; ++c) sum[c] += span.weights[k] * cell[c];
      }
      std::uint32_t p = 0;
      for (int c = 0; c < 3; ++c) {
        // Adding 0.5 before the cut to an integer rounds to nearest, so 127.5 becomes 128; the
        // clamp keeps 255.5 from spilling into the next channel.
        const auto v = static_cast<std::uint32_t>(std::clamp(sum[c] + 0.5, 0.0, 255.0));
        p |= v << (8 * c);
      }
      out.bgrx[static_cast<std::size_t>(y) * width + x] = p;
    }
  }
  return out;
}

HBITMAP bitmapOf(const Pixels& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Rows of 32-bit pixels already end on the four-byte boundary GDI wants, so one copy fills the
  // whole bitmap.
  if (bitmap && bits) std::memcpy(bits, pixels.bgrx.data(), pixels.bgrx.size() * 4);
  return bitmap;
}

}  // namespace orvandel::win32
