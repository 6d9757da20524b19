// SPDX-License-Identifier: MIT
#include "cao_ruizhang_rise.h"

#include "stored_single.h"

namespace orvandel {

CaoRuizhangResult caoRuizhangRise(single Qp, single Aj, single D50, single A0m) {
  using detail::storeSingle;
  CaoRuizhangResult r{};

  const double p = power(static_cast<double>(D50), -0.25);
  const double t1 = p * 0.1;
  const double t2 = t1 + 1.0;
  const double t3 = 1.0 / t2;
  r.Kp = storeSingle(t3);

  const double q = static_cast<double>(Qp) * static_cast<double>(r.Kp);
  r.Vm = storeSingle(q / static_cast<double>(Aj));
  r.V0m = storeSingle(q / static_cast<double>(A0m));

  const double ratio = static_cast<double>(r.Vm) / static_cast<double>(r.V0m);
  const double d = ratio - 1.0;
  const double s = squareRoot(d);
  r.K = storeSingle(2.0 / s);

  const double u = static_cast<double>(r.K) / detail::kTwoG;
  const double w1 = power(static_cast<double>(r.Vm), 2.0);
  const double w2 = power(static_cast<double>(r.V0m), 2.0);
  const double x = w1 - w2;
  r.deltaZ = storeSingle(u * x);
  return r;
}

}  // namespace orvandel
