// SPDX-License-Identifier: MIT
#include "li_fujun_rise.h"

#include "stored_single.h"

namespace orvandel {

LiFujunResult liFujunRise(single Q, single Aj, single A0m) {
  using detail::storeSingle;
  LiFujunResult r{};
  r.K = kLiFujunK;
  r.Vm = storeSingle(static_cast<double>(Q) / static_cast<double>(Aj));
  r.V0m = storeSingle(static_cast<double>(Q) / static_cast<double>(A0m));
  r.R = storeSingle(static_cast<double>(r.Vm) / static_cast<double>(r.V0m));

  const double d = static_cast<double>(r.R) - 1.0;
  const double s = squareRoot(d);
  const double f = 1.82 / s;

  const double w1 = power(static_cast<double>(r.Vm), 2.0);
  const double k1 = static_cast<double>(r.K) * w1;
  const double w2 = power(static_cast<double>(r.V0m), 2.0);
  const double x = k1 - w2;
  const double y = f * x;
  r.deltaZ = storeSingle(y / detail::kTwoG);
  return r;
}

}  // namespace orvandel
