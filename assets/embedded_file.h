// SPDX-License-Identifier: MIT
// The byte arrays that cmake/EmbedAssets.cmake generates from the files of
// this folder, declared for the asset tables.
#pragma once

#include <cstddef>
#include <span>

#define ORVANDEL_EMBEDDED(symbol)         \
  namespace orvandel::embedded {          \
  extern const unsigned char symbol[];    \
  extern const std::size_t symbol##_size; \
  }

namespace orvandel::embedded {

inline std::span<const unsigned char> bytes(const unsigned char* data, std::size_t size) {
  return {data, size};
}

}  // namespace orvandel::embedded
