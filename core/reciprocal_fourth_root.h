// SPDX-License-Identifier: MIT
// x^−1/4 correctly rounded, computed from IEEE square roots and integer
// arithmetic alone, so that every platform gives the same double whatever
// its C library's pow does in the last bit.
#pragma once

namespace orvandel {

// For a finite x > 0 (subnormals included): the double nearest to x^−1/4.
// The result always lies between 2^−256 and 2^269, so it is never
// subnormal and never overflows.
double reciprocalFourthRoot(double x);

}  // namespace orvandel
