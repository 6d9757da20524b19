// SPDX-License-Identifier: MIT
#include "core/portable/stable_sort.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/support/random_inputs.h"

namespace orvandel {
namespace {

using Item = std::pair<int, int>;  // a key and where the item started
// Ignores the second member, so items with equal keys are equivalent and only stability fixes
// their order.
bool byKey(const Item& a, const Item& b) { return a.first < b.first; }

TEST(StableSort, EqualKeysKeepTheirOrder) {
  std::vector<Item> items = {{2, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}};
  // Key 1 started at places 1 and 4 and key 2 at 0 and 2, so each pair must come out in that
  // order.
  const std::vector<Item> expected = {{0, 3}, {1, 1}, {1, 4}, {2, 0}, {2, 2}};
  std::vector<Item> replaced = items;
  stableSort(items, byKey);
  fallback::stableSort(replaced, byKey);
  EXPECT_EQ(items, expected);
  EXPECT_EQ(replaced, expected);
}

#if defined(__cpp_lib_ranges)

std::vector<Item> randomItems(testing::RandomInputs& random) {
  std::vector<Item> items(random.below(40));
  for (std::size_t k = 0; k < items.size(); ++k) {
    // Six keys for up to 39 items: a list of seven or more must repeat a key.
    items[k] = {static_cast<int>(random.below(6)), static_cast<int>(k)};  // many equal keys
  }
  return items;
}

TEST(StableSort, ReplacementMatchesRangesStableSort) {
  testing::RandomInputs random(265);
  for (int k = 0; k < 10'000; ++k) {
    std::vector<Item> items = randomItems(random);
    std::vector<Item> replaced = items;
    std::ranges::stable_sort(items, byKey);
    fallback::stableSort(replaced, byKey);
    // Pair equality covers the starting place too, so two equal keys in swapped order would fail
    // here.
    ASSERT_EQ(replaced, items);
  }
}

#else

TEST(StableSort, ReplacementMatchesRangesStableSort) {
  GTEST_SKIP() << "this standard library has no std::ranges::stable_sort to compare with";
}

#endif

}  // namespace
}  // namespace orvandel
