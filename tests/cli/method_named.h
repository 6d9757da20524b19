// SPDX-License-Identifier: MIT
// A method by its command-line name, for the tables of cases that name one.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "cli/methods.h"

namespace orvandel::cli {

struct M {
  static constexpr std::string_view Hydraulics = "hydraulics";
  static constexpr std::string_view Daubuisson = "daubuisson";
  static constexpr std::string_view CaoRuizhang = "cao-ruizhang";
  static constexpr std::string_view LiFujun = "li-fujun";
};

// The method of that name; the test stops when there is none.
inline const MethodDefinition& methodNamed(std::string_view name) {
  const MethodDefinition* m = findMethod(name);
  if (m == nullptr) {
    ADD_FAILURE() << "no method named " << name;
    return allMethods().front();
  }
  return *m;
}

}  // namespace orvandel::cli
