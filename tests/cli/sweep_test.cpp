// SPDX-License-Identifier: MIT
// --vary over one case and over each row of a batch, and --method all.
#include <gtest/gtest.h>

#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::runCli;

// Checks the commands that turn one input into several results: --vary, which computes a method at
// evenly spaced values of one input, and the method all, which sets the methods side by side on
// one row. Both are run from options and from batch rows on standard input. The expected outputs
// fix the column order, the rounding and the exit status, which is 1 as soon as one row or method
// carries a message.
TEST(Sweep, GivesStepsPlusOneRowsWithTheShortestTexts) {
  // The form is name=from:to:steps. Four steps from 2.1 to 2.5 are 0.1 wide and give five rows,
  // whose texts must read 2.2 or 2.3 without trailing binary digits.
  const auto run = runCli({"daubuisson", "--V", "2", "--vary", "Vm=2.1:2.5:4", "--format", "csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "method,Vm,V,eta,dZ,checks,message\n"
            "daubuisson,2.1,2,0.05,0.02,,\n"
            "daubuisson,2.2,2,0.05,0.042,,\n"
            "daubuisson,2.3,2,0.05,0.064,,\n"
            "daubuisson,2.4,2,0.05,0.088,,\n"
            "daubuisson,2.5,2,0.05,0.113,,\n");
}

TEST(Sweep, ARowWithAMessageMakesStatusOneAndTheOthersAreComputed) {
  const auto run = runCli(
      {"li-fujun", "--Q", "1500", "--Aj", "300", "--vary", "A0m=300:600:3", "--format", "csv"});
  // At 300 A0m equals Aj, so the first row carries the message and empty outputs, and the sweep
  // still goes on to 400, 500 and 600.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "method,Q,Aj,A0m,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n"
            "li-fujun,1500,300,300,,,,,,,,错误！: 无桥天然断面过流面积必定大于有桥时的过流面积\n"
            "li-fujun,1500,300,400,1.356,1.333,0.9,5,3.75,400,,\n"
            "li-fujun,1500,300,500,1.534,1.667,0.9,5,3,500,,\n"
            "li-fujun,1500,300,600,1.507,2,0.9,5,2.5,600,,\n");
}

// The --Vm 9 is overridden rather than refused as a repeated option. The end needs care because
// adding in doubles can miss it: 0.1 + 0.2 gives 0.30000000000000004, not 0.3.
TEST(Sweep, ReplacesAGivenValueAndEndsExactlyAtTo) {
  const auto run =
      runCli({"daubuisson", "--Vm", "9", "--V", "0", "--vary", "Vm=0.1:0.3:2", "--format", "json"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("\"Vm\":\"0.2\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"Vm\":\"0.3\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\"Vm\":\"9\""), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.starts_with("[\n{") && run.out.ends_with("}\n]\n")) << run.out;
}

TEST(Sweep, WorksOnEachRowOfABatch) {
  const auto run = runCli({"batch", "-", "--method", "li-fujun", "--vary", "Q=100:200:1"},
                          "bridge,Aj,A0m\na,300,450\nb,50,60\n");
  EXPECT_EQ(run.status, 0);
  // Q is not a column of the input, so it is added after the input's own columns, and bridge is
  // carried through untouched. Two rows of two values each give four rows, grouped by input row.
  // Doubling Q makes the rise about four times as large, 0.171 to 0.682.
  EXPECT_EQ(run.out,
            "bridge,Aj,A0m,Q,dZ,R,K_fixed,Vm_calc,V0m,A0m_rounded,checks,message\n"
            "a,300,450,100,0.007,1.5,0.9,0.333,0.222,450,,\n"
            "a,300,450,200,0.027,1.5,0.9,0.667,0.444,450,,\n"
            "b,50,60,100,0.171,1.2,0.9,2,1.667,60,,\n"
            "b,50,60,200,0.682,1.2,0.9,4,3.333,60,,\n");
}

struct Malformed {
  const char* name;
  const char* vary;
};

class MalformedSweep : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedSweep, IsAUsageError) {
  // Without --vary this command line is complete and computes, so the refusal can only come from
  // the argument under test.
  const auto run = runCli({"daubuisson", "--Vm", "3", "--V", "2", "--vary", GetParam().vary});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("orvandel-cli: --vary")) << run.err;
}

// The step count must be plain digits, at least 1: 2.5 and +2 are refused, and so is 100001 as too
// many. 1e400 counts as a number elsewhere but cannot end a sweep, and D50 is refused because
// daubuisson has no such input.
INSTANTIATE_TEST_SUITE_P(
    Arguments, MalformedSweep,
    ::testing::Values(Malformed{"two_parts", "Vm=1:2"}, Malformed{"four_parts", "Vm=1:2:3:4"},
                      Malformed{"no_name", "=1:2:3"}, Malformed{"no_equals", "Vm"},
                      Malformed{"zero_steps", "Vm=1:2:0"},
                      Malformed{"too_many_steps", "Vm=1:2:100001"},
                      Malformed{"fractional_steps", "Vm=1:2:2.5"},
                      Malformed{"signed_steps", "Vm=1:2:+2"}, Malformed{"not_a_number", "Vm=a:2:3"},
                      Malformed{"infinite_end", "Vm=1:1e400:3"},
                      Malformed{"other_methods_input", "D50=1:2:3"}),
    [](const auto& row) { return std::string(row.param.name); });

// One bridge: D'Aubuisson's velocities come from Q, Aj and A0m, Cao
// Ruizhang's Qp from Q; the spread names its methods.
TEST(SideBySide, PrefixesEachMethodAndGivesTheSpread) {
  const auto run = runCli(
      {"all", "--Q", "1500", "--Aj", "300", "--A0m", "450", "--D50", "2", "--format", "csv"});
  EXPECT_EQ(run.status, 0);
  // No hydraulics columns appear, since B, h and sum-b are not given. The derived column shows Vm
  // = 1500 / 300 = 5 and V = 1500 / 450 = 3.3333333, and the spread is 1.704 - 0.694 = 1.01.
  EXPECT_EQ(
      run.out,
      "Q,Aj,A0m,D50,eta,daubuisson.dZ,daubuisson.derived,daubuisson.checks,daubuisson.message,"
      "cao-ruizhang.dZ,cao-ruizhang.K,cao-ruizhang.Kp,cao-ruizhang.Vm_calc,cao-ruizhang.V0m,"
      "cao-ruizhang.A0m_rounded,cao-ruizhang.derived,cao-ruizhang.checks,"
      "cao-ruizhang.message,"
      "li-fujun.dZ,li-fujun.R,li-fujun.K_fixed,li-fujun.Vm_calc,li-fujun.V0m,"
      "li-fujun.A0m_rounded,li-fujun.checks,li-fujun.message,dZ_min,dZ_max,dZ_spread,"
      "dZ_min_method,dZ_max_method,dZ_flagged\n"
      "1500,300,450,2,0.05,0.694,Vm=5;V=3.3333333,,,1.704,2.828,0.922,4.612,3.075,450,Qp=1500,,,"
      "1.494,1.5,0.9,5,3.333,450,,,0.694,1.704,1.01,daubuisson,cao-ruizhang,\n");
}

TEST(SideBySide, TheTextNamesTheMethodsLeftOutAndThoseOfTheSpread) {
  const auto run = runCli({"all", "--Q", "1500", "--Aj", "300", "--A0m", "310"});
  EXPECT_EQ(run.status, 0);
  for (const char* expected :
       {"实用水力学公式法（hydraulics）：未计算，缺少 B",
        "曹瑞章公式法（cao-ruizhang）：未计算，缺少 D50",
        "Vm 桥下断面平均流速：5 m/s（推算：Vm = Q / Aj）",
        "各方法 ΔZ 采用值的最小值：-0.464 m（李付军公式法），最大值：0.079 m（道不松公式法）",
        "其中有检查警告的：李付军公式法"}) {
    EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
  }
}

TEST(SideBySide, RunsOnlyTheMethodsWhoseInputsTheRowHas) {
  const auto run = runCli({"batch", "-", "--method", "all"},
                          "name,Q,Aj,A0m,Qp,D50,Vm,V,B,h,sum-b\n"
                          "a,1500,300,450,1400,2,,,,,\n"
                          "b,,,,,,2.5,2,100,3,90\n"
                          "c,1500,300,300,,,,,,,\n");
  // Row c alone causes the 1; rows a and b are computed in full.
  EXPECT_EQ(run.status, 1);
  const std::string out = run.out;
  const auto row = [&](int k) {
    std::size_t pos = 0;
    for (int n = 0; n < k; ++n) pos = out.find('\n', pos) + 1;
    return out.substr(pos, out.find('\n', pos) - pos);
  };
  // Qp is given, so Q does not stand for it; D'Aubuisson's velocities are
  // derived; no hydraulics without its inputs.
  EXPECT_EQ(row(1),
            "a,1500,300,450,1400,2,,,,,,,,0.05,,,,,,,,,0.694,Vm=5;V=3.3333333,,,1.484,2.828,0.922,"
            "4.305,"
            "2.87,450,,,,1.494,1.5,0.9,5,3.333,450,,,0.694,1.494,0.8,daubuisson,li-fujun,");
  // V is one column for both methods that take it; the spread is from the
  // converged root that hydraulics adopts.
  EXPECT_EQ(
      row(2),
      "b,,,,,,2.5,2,100,3,90,1.1,0.85,0.05,0.16,1,0.184,0.184,root,,,,0.113,,,,,,,,,,,,,,,,,,,,,"
      "0.113,0.184,0.071,daubuisson,hydraulics,");
  // With Aj equal to A0m both derived velocities are 5, so daubuisson and li-fujun each give their
  // message. No rise is left, and the spread columns stay empty.
  EXPECT_EQ(row(3),
            "c,1500,300,300,,,,,,,,,,0.05,,,,,,,,,,Vm=5;V=5,,"
            "错误: 有桥墩过流面积减小桥梁下流速肯定会大于桥前流速，请重新输入！,,,,,,,,,,,,,,,,,"
            "错误！: 无桥天然断面过流面积必定大于有桥时的过流面积,,,,,,");
}

TEST(SideBySide, TheWindowsValueWhenAsked) {
  const auto run = runCli({"batch", "-", "--method", "all", "--adopt", "window"},
                          "Vm,V,B,h,sum-b\n2.5,2,100,3,90\n");
  EXPECT_EQ(run.status, 0);
  // The root 0.184 is still printed, but 0.16 is adopted, and the spread follows it: 0.16 - 0.113
  // = 0.047.
  EXPECT_NE(run.out.find(",0.16,1,0.184,0.16,window,"), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with(",0.113,0.16,0.047,daubuisson,hydraulics,\n")) << run.out;
}

}  // namespace
}  // namespace orvandel::cli
