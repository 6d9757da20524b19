// SPDX-License-Identifier: MIT
// The command line fills and reads exactly the boxes each window declares.
#include "cli/methods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/model/window_definition.h"

namespace orvandel::cli {
namespace {

TEST(Methods, FillEveryInputBoxInReadingOrderAndReadEveryOutputBox) {
  for (const MethodDefinition& m : allMethods()) {
    const WindowDefinition& window = windowDefinition(m.key);
    EXPECT_EQ(m.definition, &window) << m.name;
    EXPECT_EQ(window.key, m.key) << m.name;
    // Read-only boxes (g) keep the text of their definition.
    std::vector<std::string_view> typed;
    for (std::string_view box : m.boxes.inputs) {
      if (!findControl(window, box)->readOnly) typed.push_back(box);
    }
    std::vector<std::string_view> filled;
    for (const InputDefinition& in : m.inputs) filled.push_back(in.box);
    EXPECT_EQ(filled, typed) << m.name;

    std::vector<std::string_view> read;
    for (const OutputDefinition& out : m.outputs) {
      if (!out.box.empty()) read.push_back(out.box);
    }
    std::vector<std::string_view> written(m.boxes.outputs.begin(), m.boxes.outputs.end());
    std::sort(read.begin(), read.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(read, written) << m.name;
    EXPECT_EQ(m.outputs.front().column, "dZ") << m.name;
  }
}

}  // namespace
}  // namespace orvandel::cli
