// SPDX-License-Identifier: MIT
// One bridge through four formulas: what each method gets when the row
// gives the quantities of the crossing, given inputs against derived ones.
#include "cli/derived_inputs.h"

#include <gtest/gtest.h>

#include "cli/row_plan.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/method_named.h"

namespace orvandel::cli {
namespace {

// Runs a row of text cells through a RowPlan for all methods and checks what one method receives.
// A Case gives the header, the cells and the method; the test finds that method among the result's
// runs or among those left out, then compares each input's text and the formula it was derived by.
// The later tests cover refused quotients, the wording for a missing input and the JSON report.
// Values are compared as text, so digits and character forms count.
struct Case {
  const char* name;
  std::vector<std::string> header, fields;
  std::string_view method;
  // Per input of the method: the text its box gets ("-" absent) and, when
  // derived, the formula it came from.
  std::vector<std::pair<std::string, std::string>> inputs;
  std::string leftOut;  // the reason the method did not run, or ""
};

class DerivedInputs : public ::testing::TestWithParam<Case> {};

TEST_P(DerivedInputs, GivenWinsAndTheDerivedSayWhereTheyCameFrom) {
  const Case& c = GetParam();
  std::string error;
  const auto plan = RowPlan::make(c.header, MethodMode::All, nullptr, error);
  ASSERT_TRUE(plan) << error;
  CaseWindowSystem ui;
  RowResult result;
  plan->run(c.fields, ui, result);
  // Stays null when the method has no run, which is what a left-out case expects.
  const MethodRun* run = nullptr;
  for (const MethodRun& r : result.runs) {
    if (r.method->name == c.method) run = &r;
  }
  std::string reason;
  for (const LeftOut& left : result.leftOut) {
    if (left.method->name == c.method) reason = left.reason;
  }
  // Compared for every case, so a method that should run but was left out shows its reason here
  // before the null run stops the test.
  EXPECT_EQ(reason, c.leftOut);
  if (!c.leftOut.empty()) {
    EXPECT_EQ(run, nullptr);
    return;
  }
  ASSERT_NE(run, nullptr);
  // The loop indexes both lists by the same k, so their lengths have to agree first.
  ASSERT_EQ(run->values.size(), c.inputs.size());
  for (std::size_t k = 0; k < c.inputs.size(); ++k) {
    const std::string option(run->method->inputs[k].option);
    // An absent input is written "-", which sets it apart from one whose text is empty.
    EXPECT_EQ(run->values[k] ? std::string(*run->values[k]) : std::string("-"), c.inputs[k].first)
        << option;
    EXPECT_EQ(run->derivedBy[k] ? std::string(run->derivedBy[k]->formula) : std::string(),
              c.inputs[k].second)
        << option;
  }
}

// With Q = 1500, Aj = 300 and A0m = 450, Vm is 1500/300 = 5 and V is 1500/450, written 3.3333333.
// A given V of 2 displaces the quotient, but an empty cell does not count as given. For hydraulics
// Q / A0m is preferred to Q / (B·h), which would give 1500/(100·3) = 5. A Qp taken from Q keeps
// the cell's text unchanged, full-width digits included.
INSTANTIATE_TEST_SUITE_P(
    Crossing, DerivedInputs,
    ::testing::Values(
        Case{"daubuisson_both_velocities",
             {"Q", "Aj", "A0m"},
             {"1500", "300", "450"},
             M::Daubuisson,
             {{"-", ""}, {"5", "Q / Aj"}, {"3.3333333", "Q / A0m"}},
             ""},
        Case{"daubuisson_given_v_wins",
             {"Q", "Aj", "A0m", "V", "eta"},
             {"1500", "300", "450", "2", "0.07"},
             M::Daubuisson,
             {{"0.07", ""}, {"5", "Q / Aj"}, {"2", ""}},
             ""},
        Case{"an_empty_cell_is_not_given",
             {"Q", "Aj", "A0m", "Vm", "V"},
             {"1500", "300", "450", "", "2"},
             M::Daubuisson,
             {{"-", ""}, {"5", "Q / Aj"}, {"2", ""}},
             ""},
        Case{"cao_ruizhang_qp_from_q",
             {"Q", "Aj", "A0m", "D50"},
             {"１５００", "300", "450", "2"},
             M::CaoRuizhang,
             {{"１５００", "Q"}, {"300", ""}, {"2", ""}, {"450", ""}},
             ""},
        Case{"cao_ruizhang_given_qp_wins",
             {"Q", "Qp", "Aj", "A0m", "D50"},
             {"1500", "1400", "300", "450", "2"},
             M::CaoRuizhang,
             {{"1400", ""}, {"300", ""}, {"2", ""}, {"450", ""}},
             ""},
        Case{"hydraulics_a0m_wins_over_b_h",
             {"Q", "A0m", "B", "h", "sum-b"},
             {"1500", "450", "100", "3", "90"},
             M::Hydraulics,
             {{"-", ""}, {"-", ""}, {"100", ""}, {"3.3333333", "Q / A0m"}, {"3", ""}, {"90", ""}},
             ""},
        Case{"hydraulics_b_h_without_a0m",
             {"Q", "B", "h", "sum-b"},
             {"1500", "100", "3", "90"},
             M::Hydraulics,
             {{"-", ""}, {"-", ""}, {"100", ""}, {"5", "Q / (B·h)"}, {"3", ""}, {"90", ""}},
             ""},
        Case{"hydraulics_given_v_wins",
             {"Q", "A0m", "B", "V", "h", "sum-b"},
             {"1500", "450", "100", "2", "3", "90"},
             M::Hydraulics,
             {{"-", ""}, {"-", ""}, {"100", ""}, {"2", ""}, {"3", ""}, {"90", ""}},
             ""},
        Case{"daubuisson_left_out_without_a0m",
             {"Q", "Aj", "A0m"},
             {"1500", "300", ""},
             M::Daubuisson,
             {},
             "缺少 V（或 Q 与 A0m）"},
        Case{"hydraulics_left_out_by_an_empty_cell",
             {"Q", "A0m", "B", "h", "sum-b"},
             {"", "450", "100", "3", "90"},
             M::Hydraulics,
             {},
             "缺少 V（或 Q 与 A0m，或 Q、B 与 h）"},
        Case{"li_fujun_takes_nothing_derived",
             {"Q", "Aj", "A0m", "V"},
             {"1500", "300", "450", "2"},
             M::LiFujun,
             {{"1500", ""}, {"300", ""}, {"450", ""}},
             ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DerivedInputs, AQuotientThatIsNoNumberOrASourceThatIsNoneRefusesTheMethod) {
  std::string error;
  const std::vector<std::string> header = {"Q", "Aj", "A0m"};
  const auto plan = RowPlan::make(header, MethodMode::All, nullptr, error);
  ASSERT_TRUE(plan) << error;
  CaseWindowSystem ui;
  RowResult result;
  // Aj is 0, so Vm = 1500/0 is not finite. The method is not left out, since its sources are
  // there; it stays among the runs and carries a message.
  plan->run(std::vector<std::string>{"1500", "0", "450"}, ui, result);
  ASSERT_FALSE(result.runs.empty());
  EXPECT_EQ(result.runs.front().method->name, M::Daubuisson);
  EXPECT_EQ(result.runs.front().message, "Vm = Q / Aj 不是有限数");
  // The same result object is used again, and its first run now belongs to this row. The message
  // names Q, the cell at fault, and not the Vm that would have come from it.
  plan->run(std::vector<std::string>{"1,5", "300", "450"}, ui, result);
  EXPECT_EQ(result.runs.front().message, "Q 的值不是数字：“1,5”");
  EXPECT_TRUE(result.notANumber);
}

TEST(DerivedInputs, OneCaseNamesWhatAMissingInputCanBeDerivedFrom) {
  // The third argument goes before each option named, sources included; without it the bare names
  // are given. An input with no derivation, such as Q of li-fujun, yields its name alone.
  EXPECT_EQ(neededFor(methodNamed(M::Hydraulics), "V", "--"),
            "--V（或 --Q 与 --A0m，或 --Q、--B 与 --h）");
  EXPECT_EQ(neededFor(methodNamed(M::CaoRuizhang), "Qp"), "Qp（或 Q）");
  EXPECT_EQ(neededFor(methodNamed(M::LiFujun), "Q"), "Q");
}

TEST(DerivedInputs, JsonSaysWhatWasDerivedAndWhichMethodsWereLeftOut) {
  const auto run =
      testing::runCli({"all", "--Q", "1500", "--Aj", "300", "--A0m", "450", "--format", "json"});
  // Methods left out for want of inputs do not make the command fail as long as others ran.
  EXPECT_EQ(run.status, 0) << run.err;
  // The closing braces end the whole "derived" object after daubuisson, so li-fujun, which ran on
  // given values alone, has no entry. The reason for hydraulics names only B, although h and sum-b
  // are absent too.
  for (const char* expected :
       {"\"derived\":{\"daubuisson\":{\"Vm\":{\"value\":\"5\",\"from\":\"Q / Aj\"},"
        "\"V\":{\"value\":\"3.3333333\",\"from\":\"Q / A0m\"}}}",
        "\"left_out\":[{\"method\":\"hydraulics\",\"reason\":\"缺少 B\"},"
        "{\"method\":\"cao-ruizhang\",\"reason\":\"缺少 D50\"}]"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
}

}  // namespace
}  // namespace orvandel::cli
