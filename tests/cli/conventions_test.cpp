// SPDX-License-Identifier: MIT
// --help, --version, the manual page and the bash completion name every
// method, option and check that the program knows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/methods.h"
#include "cli/range_checks.h"
#include "cli/report_fields.h"
#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::runCli;

std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(ORVANDEL_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The manual page writes a minus as "\-".
std::string manualOption(std::string_view option) {
  std::string out = "\\-\\-";
  for (char c : option) {
    if (c == '-') out += '\\';
    out += c;
  }
  return out;
}

TEST(Conventions, VersionIsTheProjectsVersion) {
  const auto run = runCli({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("orvandel-cli ") + ORVANDEL_PROJECT_VERSION + "\n");
}

TEST(Conventions, HelpIsChineseAndNamesEveryMethodOptionAndCheck) {
  const auto run = runCli({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("用法："), std::string::npos);
  const std::string manual = sourceFile("packaging/orvandel-cli.1");
  const std::string completion = sourceFile("packaging/orvandel-cli.bash-completion");
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(completion.empty());
  for (const MethodDefinition& m : allMethods()) {
    EXPECT_NE(run.out.find(std::string(m.name)), std::string::npos) << m.name;
    EXPECT_NE(manual.find(".B " + std::string(m.name)), std::string::npos) << m.name;
    EXPECT_NE(completion.find(std::string(m.name)), std::string::npos) << m.name;
    for (const InputDefinition& in : m.inputs) {
      const std::string option = "--" + std::string(in.option);
      EXPECT_NE(run.out.find(option + " "), std::string::npos) << option;
      EXPECT_NE(manual.find(manualOption(in.option)), std::string::npos) << option;
      EXPECT_TRUE(completion.find(option + " ") != std::string::npos ||
                  completion.find(option + "\"") != std::string::npos)
          << option;
    }
  }
  for (const char* option :
       {"format", "vary", "method", "excel", "help", "version", "adopt", "chart", "sheet"}) {
    EXPECT_NE(run.out.find("--" + std::string(option)), std::string::npos) << option;
    EXPECT_NE(manual.find(manualOption(option)), std::string::npos) << option;
  }
  for (const ReportField& field : allReportFields()) {
    const std::string option = "--" + std::string(field.option);
    EXPECT_NE(run.out.find(option + "  " + std::string(field.name)), std::string::npos) << option;
    EXPECT_NE(manual.find(manualOption(field.option)), std::string::npos) << option;
    EXPECT_NE(completion.find(option), std::string::npos) << option;
  }
  for (const RangeCheck& check : allRangeChecks()) {
    EXPECT_NE(run.out.find(std::string(check.code)), std::string::npos) << check.code;
    EXPECT_NE(manual.find(std::string(check.code)), std::string::npos) << check.code;
  }
}

}  // namespace
}  // namespace orvandel::cli
