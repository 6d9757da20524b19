// SPDX-License-Identifier: MIT
// --help, --version, the manual page and the bash completion name every
// method, option and check that the program knows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cli/derived_inputs.h"
#include "cli/methods.h"
#include "cli/range_checks.h"
#include "cli/report_fields.h"
#include "tests/cli/cli_run.h"

namespace orvandel::cli {
namespace {

using testing::runCli;

// Holds the program's public texts against the tables the program itself runs on. The tests walk
// the method, report field and range check rows, build the wording each row should give, and look
// for it in the output of --help or in a file read from the source tree. The helpers below turn a
// row into the notation of one text: roff escapes for the manual, shell variables and option lists
// for the completion, a Chinese numeral for the count of calculators. A changed row therefore
// fails here until the texts follow it.
std::string sourceFile(const std::string& path) {
  std::ifstream in(std::string(ORVANDEL_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The manual page writes a minus as "\-".
std::string manualOption(std::string_view option) {
  // Each hyphen inside the name is escaped as well as the leading two, so "sum-b" gives
  // "\-\-sum\-b".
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
  // sourceFile gives an empty string for a file it cannot open. Stopping here reports that once
  // instead of as a failed search for each name below.
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(completion.empty());
  for (const MethodDefinition& m : allMethods()) {
    EXPECT_NE(run.out.find(std::string(m.name)), std::string::npos) << m.name;
    EXPECT_NE(manual.find(".B " + std::string(m.name)), std::string::npos) << m.name;
    EXPECT_NE(completion.find(std::string(m.name)), std::string::npos) << m.name;
    for (const InputDefinition& in : m.inputs) {
      const std::string option = "--" + std::string(in.option);
      // The space after the option keeps a longer one from standing in for it: "--V " is not found
      // in "--Vm ".
      EXPECT_NE(run.out.find(option + " "), std::string::npos) << option;
      EXPECT_NE(manual.find(manualOption(in.option)), std::string::npos) << option;
      // In the completion an option stands in a quoted list, so the last one is followed by the
      // closing quote and the others by a space.
      EXPECT_TRUE(completion.find(option + " ") != std::string::npos ||
                  completion.find(option + "\"") != std::string::npos)
          << option;
    }
  }
  // These options come from no table, so a new one is checked only once it is added to this list.
  for (const char* option :
       {"format", "vary", "method", "excel", "help", "version", "adopt", "chart", "sheet"}) {
    EXPECT_NE(run.out.find("--" + std::string(option)), std::string::npos) << option;
    EXPECT_NE(manual.find(manualOption(option)), std::string::npos) << option;
  }
  for (const ReportField& field : allReportFields()) {
    const std::string option = "--" + std::string(field.option);
    // The two spaces are the gap between the option and its description in the help, so this also
    // ties the field's name to its option.
    EXPECT_NE(run.out.find(option + "  " + std::string(field.name)), std::string::npos) << option;
    EXPECT_NE(manual.find(manualOption(field.option)), std::string::npos) << option;
    EXPECT_NE(completion.find(option), std::string::npos) << option;
  }
  for (const RangeCheck& check : allRangeChecks()) {
    EXPECT_NE(run.out.find(std::string(check.code)), std::string::npos) << check.code;
    EXPECT_NE(manual.find(std::string(check.code)), std::string::npos) << check.code;
  }
}

// The words a text uses for the number of calculators ("四种公式").
std::string calculatorCountWord() {
  static constexpr std::string_view kWords[] = {"一", "二", "三", "四", "五",
                                                "六", "七", "八", "九"};
  // The words start at one, hence the index less 1: a count of 4 gives "四". A count above nine
  // gives "?", which makes the searches built on it fail rather than read past the array.
  return kCalculatorCount <= std::size(kWords) ? std::string(kWords[kCalculatorCount - 1]) : "?";
}

// The text between a line "HEADING" and the next line starting with ".SH".
std::string manualSection(const std::string& manual, const std::string& heading) {
  const std::size_t start = manual.find(".SH " + heading + "\n");
  if (start == std::string::npos) return {};
  // The 5 is the four characters of ".SH " and the line break after the heading.
  const std::size_t body = start + heading.size() + 5;
  // The added 1 keeps the line break that ends the section's last line. For the last section find
  // gives npos, npos + 1 wraps to 0, and the count becomes so large that substr takes the rest of
  // the page.
  return manual.substr(body, manual.find("\n.SH ", body) + 1 - body);
}

// The manual page's section of methods as the rows give it: each method, its
// title and each input, its symbol when that differs from the option, its
// unit and the window's initial text.
std::string expectedManualMethods() {
  std::string out;
  for (const MethodDefinition& m : allMethods()) {
    out += ".TP\n.B " + std::string(m.name) + "\n" + std::string(m.title) + "：\n";
    for (std::size_t k = 0; k < m.inputs.size(); ++k) {
      const InputDefinition& in = m.inputs[k];
      out += ".B " + manualOption(in.option) + "\n";
      if (in.symbol != in.option) out += std::string(in.symbol) + " ";
      out += std::string(in.name);
      if (!in.unit.empty()) out += " (" + std::string(in.unit) + ")";
      if (const auto initial = initialText(m, in))
        out += "（不给出时取 " + std::string(*initial) + "）";
      // The inputs form one sentence: a full stop closes the last, a comma the others.
      out += k + 1 == m.inputs.size() ? "。\n" : "，\n";
    }
  }
  return out;
}

// "hydraulics" gives "hydraulics", as a shell variable "cao_ruizhang".
std::string shellName(std::string_view name) {
  std::string out(name);
  // A shell variable's name cannot hold a hyphen: "cao-ruizhang" becomes "cao_ruizhang".
  for (char& c : out) c = c == '-' ? '_' : c;
  return out;
}

// A method's options as the completion offers them: its inputs, then the
// quantities of the crossing it derives what it lacks from.
std::string completionOptions(const MethodDefinition& m) {
  std::vector<std::string_view> options;
  for (const InputDefinition& in : m.inputs) options.push_back(in.option);
  for (const Derivation& d : m.derivations) {
    for (std::string_view from : d.from) {
      // A derivation can have unused, empty places among its sources. The search keeps each option
      // single: hydraulics derives V from B and h, which are already inputs of its own, and Q may
      // serve several derivations.
      if (!from.empty() && std::find(options.begin(), options.end(), from) == options.end()) {
        options.push_back(from);
      }
    }
  }
  std::string out;
  for (std::string_view option : options) out += (out.empty() ? "--" : " --") + std::string(option);
  return out;
}

TEST(Conventions, ManualPageListsTheMethodsAsTheirRowsGiveThem) {
  const std::string manual = sourceFile("packaging/orvandel-cli.1");
  // The whole section is compared, so order, punctuation and line breaks in the manual must match
  // the rows exactly.
  EXPECT_EQ(manualSection(manual, "计算方法与输入"), expectedManualMethods());
  // The heading itself holds the count, so a stale number leaves the section unfound and the text
  // empty.
  const std::string crossing = manualSection(manual, "一座桥，" + calculatorCountWord() + "种公式");
  ASSERT_FALSE(crossing.empty())
      << "the manual's section on one crossing names the number of methods";
  for (const MethodDefinition& m : allMethods()) {
    for (const Derivation& d : m.derivations) {
      // Gives, for example, "Vm = Q / Aj", as the manual has to write it.
      const std::string derived = std::string(d.input) + " = " + std::string(d.formula);
      EXPECT_NE(crossing.find(derived), std::string::npos) << m.name << ": " << derived;
    }
  }
  EXPECT_NE(manual.find("按" + calculatorCountWord() + "种公式"), std::string::npos);
  EXPECT_NE(manual.find("运行" + calculatorCountWord() + "个计算窗口"), std::string::npos);
}

TEST(Conventions, CompletionOffersEachMethodWithTheOptionsOfItsRow) {
  const std::string completion = sourceFile("packaging/orvandel-cli.bash-completion");
  std::string names;
  for (const MethodDefinition& m : allMethods())
    names += (names.empty() ? "" : " ") + std::string(m.name);
  // The quotes on both sides make this the complete list in the rows' order; an extra, missing or
  // moved name fails.
  EXPECT_NE(completion.find("local methods=\"" + names + "\"\n"), std::string::npos) << names;
  const std::size_t all = completion.find("    all) inputs=\"");
  ASSERT_NE(all, std::string::npos);
  // The line of all, each method's variable replaced by its options.
  std::string allLine = completion.substr(all, completion.find('\n', all) - all) + " ";
  // With the quotes turned into blanks, and one more added at the end, the first and last words of
  // the list also have a space on each side, which the searches below depend on.
  std::replace(allLine.begin(), allLine.end(), '"', ' ');
  for (const MethodDefinition& m : allMethods()) {
    const std::string variable = "$" + shellName(m.name) + " ";
    // Replaces each use of the variable until none is left. The loop ends because the options put
    // in its place contain no "$". The space that belongs to the variable keeps a name from
    // matching the start of a longer one.
    for (std::size_t at; (at = allLine.find(variable)) != std::string::npos;) {
      allLine.replace(at, variable.size(), completionOptions(m) + " ");
    }
  }
  for (const MethodDefinition& m : allMethods()) {
    const std::string variable = shellName(m.name);
    const std::string options = completionOptions(m);
    EXPECT_NE(completion.find("local " + variable + "=\"" + options + "\"\n"), std::string::npos)
        << "local " << variable << "=\"" << options << "\"";
    // The case label keeps the method's hyphen while the variable has the underscore:
    // "cao-ruizhang) inputs=$cao_ruizhang ;;".
    EXPECT_NE(completion.find("    " + std::string(m.name) + ") inputs=$" + variable + " ;;\n"),
              std::string::npos)
        << m.name;
    for (const InputDefinition& in : m.inputs) {
      EXPECT_NE(allLine.find(" --" + std::string(in.option) + " "), std::string::npos)
          << "all offers --" << in.option;
    }
  }
}

TEST(Conventions, HelpNamesEachMethodsOwnOutputsAndTheNumberOfMethods) {
  const auto run = runCli({"--help"});
  EXPECT_NE(run.out.find("按" + calculatorCountWord() + "种公式"), std::string::npos);
  EXPECT_NE(run.out.find("一座桥，" + calculatorCountWord() + "种公式"), std::string::npos);
  const std::size_t columns = run.out.find("输出列：");
  ASSERT_NE(columns, std::string::npos);
  // The list of output columns ends at the first blank line; without one, the count wraps and the
  // rest of the help is taken.
  const std::string paragraph = run.out.substr(columns, run.out.find("\n\n", columns) - columns);
  for (const MethodDefinition& m : allMethods()) {
    // A method's first output is left out of this check, so a method with just one needs no "另有"
    // entry, and for the others subspan(1) starts at the second.
    if (m.outputs.size() == 1) continue;
    const std::size_t own = paragraph.find(std::string(m.name) + " 另有");
    ASSERT_NE(own, std::string::npos) << m.name;
    for (const OutputDefinition& o : m.outputs.subspan(1)) {
      EXPECT_NE(paragraph.find(std::string(o.column), own), std::string::npos)
          << m.name << " " << o.column;
    }
  }
}

// The desktop entry, the AppStream file and the program's manual page speak
// of the calculators by their number; the AppStream file also names each.
TEST(Conventions, PackagingTextsCountTheCalculators) {
  static constexpr std::string_view kEnglish[] = {"one", "two",   "three", "four", "five",
                                                  "six", "seven", "eight", "nine"};
  const std::string count = "按" + calculatorCountWord() + "种公式";
  EXPECT_NE(sourceFile("packaging/org.orvandel.Orvandel.desktop").find(count), std::string::npos);
  const std::string metainfo = sourceFile("packaging/org.orvandel.Orvandel.metainfo.xml.in");
  EXPECT_NE(metainfo.find(count), std::string::npos);
  const std::string lead = "每种公式各有一个窗口：";
  const std::size_t list = metainfo.find(lead);
  ASSERT_NE(list, std::string::npos);
  // The names run from the end of the lead to the next full stop.
  const std::string names =
      metainfo.substr(list + lead.size(), metainfo.find("。", list) - list - lead.size());
  std::size_t separators = 0;
  for (const std::string_view separator : {"、", "和"}) {
    for (std::size_t at = names.find(separator); at != std::string::npos;
         at = names.find(separator, at + 1)) {
      ++separators;
    }
  }
  // Names are counted by what stands between them: "A、B、C和D" has three separators and so four
  // names. A name that itself contained "和" would be counted as two.
  EXPECT_EQ(separators + 1, kCalculatorCount) << "the AppStream file names: " << names;
  // Guards the index into kEnglish on the next line, so a tenth calculator stops the test here.
  ASSERT_LE(kCalculatorCount, std::size(kEnglish));
  EXPECT_NE(sourceFile("packaging/orvandel.1")
                .find(std::string(kEnglish[kCalculatorCount - 1]) + " calculators"),
            std::string::npos);
}

// The browser's batch view offers every method by its name and title, in
// the rows' order, and all of them side by side.
TEST(Conventions, BrowserBatchViewOffersTheMethodsOfTheRows) {
  const std::string view = sourceFile("web/batch/batch_view.js");
  ASSERT_FALSE(view.empty());
  std::size_t after = 0;
  for (const MethodDefinition& m : allMethods()) {
    const std::string entry = "['" + std::string(m.name) + "', '" + std::string(m.title) + "'],";
    const std::size_t at = view.find(entry);
    EXPECT_NE(at, std::string::npos) << entry;
    // A missing entry must not set the mark: npos is the largest position, and every later method
    // would then be reported as out of order.
    if (at == std::string::npos) continue;
    EXPECT_GT(at, after) << m.name << " is out of the rows' order";
    after = at;
  }
  EXPECT_NE(view.find("['all', '" + calculatorCountWord() + "种公式并列（all）'],"),
            std::string::npos);
}

}  // namespace
}  // namespace orvandel::cli
