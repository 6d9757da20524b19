// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace orvandel::detail {

// Lead bytes 0x81–0xFE; trail bytes 0x40–0x7E and 0x80–0xFE.
inline constexpr int kGbkLeadCount = 126;
inline constexpr int kGbkTrailCount = 190;

// The code point of each two-byte GBK character; 0 where none is defined.
extern const std::uint16_t kGbkCodePoints[kGbkLeadCount][kGbkTrailCount];

}  // namespace orvandel::detail
