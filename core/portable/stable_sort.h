// SPDX-License-Identifier: MIT
// std::ranges::stable_sort where the standard library has the ranges
// algorithms; elsewhere std::stable_sort over the same range. A stable sort
// by the same order has one result, so both give the same sequence.
#pragma once

#include <version>

#include <algorithm>
#include <iterator>

namespace orvandel {

namespace fallback {

template <typename Range, typename Less>
void stableSort(Range& range, Less less) {
  std::stable_sort(std::begin(range), std::end(range), less);
}

}  // namespace fallback

template <typename Range, typename Less>
void stableSort(Range& range, Less less) {
#if defined(__cpp_lib_ranges)
  std::ranges::stable_sort(range, less);
#else
  fallback::stableSort(range, less);
#endif
}

}  // namespace orvandel
