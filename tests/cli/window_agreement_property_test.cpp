// SPDX-License-Identifier: MIT
// On the fixed random input stream, the command line gives for every value it
// accepts (numbers of every kind, empty and absent values) exactly what the
// window shows: the same message box, or the same text in every output box.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/case_run.h"
#include "cli/command_line.h"
#include "tests/cli/cli_run.h"
#include "tests/cli/json_grammar.h"
#include "tests/cli/method_named.h"
#include "cli/number_grammar.h"
#include "core/portable/double_chars.h"
#include "tests/support/random_inputs.h"
#include "ui/memory/memory_window_system.h"

namespace orvandel::cli {
namespace {

using orvandel::testing::RandomInputs;

// Sends random input texts along two routes and requires the same result from both. checkMethod
// picks a worked example, lets numberText make a text near each of its numbers, hands the texts to
// runCase and types the same ones into an in-memory window, then compares the message or the
// outputs. Branches counts the kinds of result, so a stream that never reaches a required kind
// fails its test instead of passing with nothing compared. A separate test runs the command line
// twice on the same arguments and holds its JSON against its CSV. The seeds are fixed, so a
// failure can be repeated.
constexpr int kCasesPerMethod = 20'000;

// Inputs of the worked examples, by method, in input order.
const std::map<std::string_view, std::vector<std::vector<double>>> kExamples = {
    {M::Hydraulics,
     {{1.1, 0.85, 100, 2, 3, 90},
      {1.1, 0.85, 100, 0.5, 2, 100},
      {1.1, 0.95, 150, 2.5, 4, 140},
      {1.1, 0.85, 80, 2, 3, 100}}},
    {M::Daubuisson, {{0.05, 2.5, 2.0}, {0.07, 2.5, 2}, {0.1, 3.2, 2.4}, {0.05, 2, 2}}},
    {M::CaoRuizhang,
     {{1500, 300, 2, 450}, {850, 180, 0.5, 260}, {100, 50, 1, 60}, {1500, 300, 2, 300.0000002}}},
    {M::LiFujun, {{1500, 300, 450}, {850, 180, 260}, {100, 50, 60}, {1500, 300, 300.01}}},
};

// The string is cut at the returned ptr, so the buffer needs no terminating zero.
std::string shortest(double x) {
  char buffer[64];
  return std::string(buffer, shortestChars(buffer, buffer + sizeof buffer, x).ptr);
}

// Takes printable ASCII above the blank only, because the offset starts at 0x21. For example '1'
// (0x31) becomes U+FF11, the bytes EF BC 91.
std::string fullWidth(std::string_view ascii) {
  std::string out;
  for (char c : ascii) {
    if (c == 'e') {
      out += "\xEF\xBD\x85";
    } else {
      // U+FF01 + (c − 0x21): digits, full stop, plus, minus.
      const unsigned cp = 0xFF01u + static_cast<unsigned>(c - 0x21);
      // Three-byte UTF-8 with 4, 6 and 6 bits of the code point, which is enough for the whole
      // U+FFxx block.
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// A number text of some kind, near `base` most of the time.
std::string numberText(RandomInputs& random, double base) {
  static constexpr std::string_view kEdges[] = {"0",  "-0",  "1e400", "-1e400", "1e-400",   ".5",
                                                "5.", "1D2", "+3",    "2E-3",   "0.0000001"};
  // Five of the ten draws reach the default branch; zeros, overflow, blanks, full-width digits and
  // wrong signs share the other five.
  switch (random.below(10)) {
    case 0: return std::string(kEdges[random.below(std::size(kEdges))]);
    case 1: {
      const double x = random.anyDouble();
      // Infinities and NaNs have no digits to write, so a text beyond the range of a double stands
      // in, with the sign kept.
      return std::isfinite(x) ? shortest(x) : (std::signbit(x) ? "-1e999" : "1e999");
    }
    case 2: return fullWidth(shortest(base * random.uniform(0.5, 1.5)));
    case 3: return " \t" + shortest(base) + "\xE3\x80\x80 ";  // blanks and an ideographic space
    case 4: return shortest(-base * random.uniform(0.5, 1.5));
    default: {
      // Mostly close to the example, so that ordinary branches dominate.
      const double x = base * (random.below(3) == 0 ? 1.0 : random.uniform(0.9, 1.1));
      // Half of these texts carry a value already rounded to a single and widened again: 1.1 is
      // then written as 1.100000023841858.
      return random.below(2) ? shortest(x) : shortest(static_cast<float>(x));
    }
  }
}

// A case that runs to its end adds one to exactly one of the first four counts. The pass counts
// come on top, only for methods with two values and only when there was no message.
struct Branches {
  int warning = 0, plausibility = 0, finite = 0, nonFinite = 0, onePass = 0, morePasses = 0;
};

// The id must be a key of kExamples, since at() throws otherwise. A failed ASSERT leaves only this
// function, so the calling test still goes on to check its counts.
void checkMethod(std::string_view id, std::uint64_t seed, Branches& seen) {
  const MethodDefinition& m = methodNamed(id);
  RandomInputs random(seed);
  // One object serves all cases while the window is built anew for each, so anything a case left
  // behind here would show up as a disagreement.
  CaseWindowSystem cliUi;
  for (int n = 0; n < kCasesPerMethod; ++n) {
    const auto& examples = kExamples.at(id);
    const auto& base = examples[static_cast<std::size_t>(random.below(examples.size()))];
    std::vector<std::string> texts(m.inputs.size());
    // These views point into texts, which therefore must not be resized, nor an element changed
    // once its view is taken.
    std::vector<std::optional<std::string_view>> values(m.inputs.size());
    for (std::size_t k = 0; k < m.inputs.size(); ++k) {
      // One case in 40 empties the box and one in 40 leaves the value out. Without an initial text
      // to fall back on, the second roll gets a number instead.
      const auto roll = random.below(40);
      if (roll == 0) {
        texts[k].clear();  // an emptied box
      } else if (roll == 1 && initialText(m, m.inputs[k])) {
        continue;  // absent: the box keeps its initial text
      } else {
        texts[k] = numberText(random, base[k]);
        // Guards the generator itself: the check against NotANumber further down means something
        // only if each text made here is a number by the grammar.
        ASSERT_TRUE(isWholeNumber(texts[k])) << texts[k];
      }
      // An emptied box gives a present but empty value, which is not the same as an absent one.
      values[k] = texts[k];
    }

    const CaseOutcome outcome = runCase(m, values, cliUi);

    MemoryWindowSystem window;
    ASSERT_TRUE(window.openWindow(m.key));
    for (std::size_t k = 0; k < m.inputs.size(); ++k) {
      // An empty value is typed as well, so it replaces the initial text; an absent one leaves
      // that text standing.
      if (values[k]) {
        ASSERT_TRUE(window.type(m.key, m.inputs[k].box, *values[k]));
      }
    }
    ASSERT_TRUE(window.click(m.key, "按钮1"));

    std::string described;
    for (std::size_t k = 0; k < m.inputs.size(); ++k) {
      described += " --" + std::string(m.inputs[k].option) + "=" +
                   (values[k] ? "\"" + texts[k] + "\"" : "(absent)");
    }
    ASSERT_NE(outcome.status, CaseStatus::NotANumber) << m.name << described;
    if (outcome.status == CaseStatus::WindowMessage) {
      // Must stop here on a wrong count, because the next lines read messages()[0].
      ASSERT_EQ(window.messages().size(), 1u) << m.name << described;
      EXPECT_EQ(window.messages()[0].title, outcome.message->title) << described;
      EXPECT_EQ(window.messages()[0].text, outcome.message->text) << described;
      (outcome.message->title == "警告！！！" ? seen.warning : seen.plausibility)++;
      continue;
    }
    ASSERT_TRUE(window.messages().empty()) << m.name << described;
    for (std::size_t k = 0; k < m.outputs.size(); ++k) {
      // An output without a box has no counterpart in the window to compare with.
      if (m.outputs[k].box.empty()) continue;
      ASSERT_EQ(outcome.outputs[k], window.readText(m.key, m.outputs[k].box))
          << m.name << " " << m.outputs[k].column << described;
    }
    (std::isfinite(outcome.deltaZ) ? seen.finite : seen.nonFinite)++;
    if (hasTwoValues(m)) (outcome.outputs[1] == "1" ? seen.onePass : seen.morePasses)++;
  }
}

// On the same stream, the JSON output is valid JSON, and each output is the
// CSV's text: a JSON number where the text is one, otherwise null with the
// text beside it.
TEST(WindowAgreement, JsonOutputsAreTheCsvTextsAsNumbers) {
  RandomInputs random(165);
  int numbers = 0, others = 0;
  for (int n = 0; n < 4000; ++n) {
    const MethodDefinition& m =
        allMethods()[static_cast<std::size_t>(random.below(allMethods().size()))];
    // Checked before at(), so that a method without examples fails with its name rather than with
    // an exception.
    ASSERT_TRUE(kExamples.contains(m.name)) << "no example inputs for " << m.name;
    const auto& examples = kExamples.at(m.name);
    const auto& base = examples[static_cast<std::size_t>(random.below(examples.size()))];
    std::vector<std::string> args = {std::string(m.name)};
    for (std::size_t k = 0; k < m.inputs.size(); ++k) {
      args.push_back("--" + std::string(m.inputs[k].option));
      args.push_back(numberText(random, base[k]));
    }
    // The format goes last, so that replacing args.back() switches to CSV and leaves the inputs
    // untouched.
    args.insert(args.end(), {"--format", "json"});
    const auto json = testing::runCli(args);
    // Comes before the status is looked at, so the JSON has to be valid for cases that give no
    // result too.
    ASSERT_TRUE(testing::JsonGrammar::isDocument(json.out)) << json.out;
    args.back() = "csv";
    const auto csv = testing::runCli(args);
    if (csv.status != kComputed) continue;
    // Skips the header line. The split below is at plain commas, so it relies on cells that
    // contain none.
    const std::string row = csv.out.substr(csv.out.find('\n') + 1);
    // The outputs follow "method", the inputs and the defaults (none here).
    std::vector<std::string> cells;
    std::size_t pos = 0;
    for (std::size_t k = 0; k <= m.inputs.size() + m.outputs.size(); ++k) {
      const std::size_t comma = row.find(',', pos);
      cells.push_back(row.substr(pos, comma - pos));
      pos = comma + 1;
    }
    for (std::size_t k = 0; k < m.outputs.size(); ++k) {
      // Cell 0 is the method; with six inputs the first output is therefore cell 7.
      const std::string& text = cells[1 + m.inputs.size() + k];
      // The closing quote and colon keep a column from matching its own "_text" companion. The
      // search also expects no blank after the colon.
      const std::string name = "\"" + std::string(m.outputs[k].column) + "\":";
      // The adopted value's kind is a word.
      const std::string expected =
          m.outputs[k].column == kAdoptedKindColumn ? name + "\"" + text + "\""
          : isJsonNumber(text)                      ? name + text
                               : name + "null," + "\"" + std::string(m.outputs[k].column) +
                                     "_text\":\"" + text + "\"";
      ASSERT_NE(json.out.find(expected), std::string::npos) << expected << "\n" << json.out;
      (isJsonNumber(text) ? numbers : others)++;
    }
  }
  // Both forms must have occurred, or one half of the comparison was never tried.
  EXPECT_GT(numbers, 0);
  EXPECT_GT(others, 0);
}

// The only method here whose pass counts are required: the stream must hold cases that end after
// one pass and cases that need more.
TEST(WindowAgreement, HydraulicsGivesTheWindowsTexts) {
  Branches seen;
  checkMethod(M::Hydraulics, 161, seen);
  EXPECT_GT(seen.warning, 0);
  EXPECT_GT(seen.finite, 0);
  EXPECT_GT(seen.nonFinite, 0);
  EXPECT_GT(seen.onePass, 0);
  EXPECT_GT(seen.morePasses, 0);
}

// Each method has its own seed, so changing the draws for one leaves the streams of the others as
// they were.
TEST(WindowAgreement, DaubuissonGivesTheWindowsTexts) {
  Branches seen;
  checkMethod(M::Daubuisson, 162, seen);
  EXPECT_GT(seen.warning, 0);
  EXPECT_GT(seen.plausibility, 0);
  EXPECT_GT(seen.finite, 0);
  EXPECT_GT(seen.nonFinite, 0);
}

TEST(WindowAgreement, CaoRuizhangGivesTheWindowsTexts) {
  Branches seen;
  checkMethod(M::CaoRuizhang, 163, seen);
  EXPECT_GT(seen.warning, 0);
  EXPECT_GT(seen.plausibility, 0);
  EXPECT_GT(seen.finite, 0);
  EXPECT_GT(seen.nonFinite, 0);
}

TEST(WindowAgreement, LiFujunGivesTheWindowsTexts) {
  Branches seen;
  checkMethod(M::LiFujun, 164, seen);
  EXPECT_GT(seen.warning, 0);
  EXPECT_GT(seen.plausibility, 0);
  EXPECT_GT(seen.finite, 0);
  EXPECT_GT(seen.nonFinite, 0);
}

}  // namespace
}  // namespace orvandel::cli
