// SPDX-License-Identifier: MIT
// How the columns of a table feed the calculators: which column fills which
// input of which method, and which output columns each row gets. One case
// on the command line is a table of one row.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/case_run.h"
#include "cli/derived_inputs.h"
#include "cli/methods.h"

namespace orvandel::cli {

enum class MethodMode {
  Fixed,   // every row by one method (--method NAME)
  PerRow,  // the row's `method` column names it
  All,     // every method whose inputs the row has, side by side
};

struct MethodRun {
  const MethodDefinition* method = nullptr;
  // Per input: absent, the cell, or the derived text (in `derivedTexts`).
  std::vector<std::optional<std::string_view>> values;
  std::vector<const Derivation*> derivedBy;  // per input: how it was derived, or null
  std::array<std::string, kMostInputs> derivedTexts;
  CaseOutcome outcome;
  std::string message;  // "title: text" of the window, or the input error; empty when computed
  int badColumn = -1;   // the column whose value is not a number
};

// A method that did not run, and why.
struct LeftOut {
  const MethodDefinition* method;
  std::string reason;
};

// The spread of the adopted values over the methods that ran (All).
struct Spread {
  double lowest = 0, highest = 0;
  const MethodDefinition *lowestBy = nullptr, *highestBy = nullptr;
};

struct RowResult {
  std::vector<MethodRun> runs;
  std::vector<LeftOut> leftOut;  // All: the methods whose inputs the row lacks
  std::vector<MethodRun> spare;  // runs of earlier rows, kept for their storage
  bool notANumber = false;       // some value is not wholly a number
  bool windowMessage = false;    // some window showed a message
  bool unknownMethod = false;
  std::string fatal;               // the header lacks an input of the row's method
  std::vector<std::string> cells;  // one per output column
  // Over the finite adopted values rounded to three decimals (All).
  std::optional<Spread> spread;
};

class RowPlan {
 public:
  // Nothing, with the error, when the header cannot feed the mode.
  static std::optional<RowPlan> make(std::span<const std::string> header, MethodMode mode,
                                     const MethodDefinition* fixed, std::string& error);

  // The output columns of a row, one per cell of RowResult::cells: first
  // the defaults a method takes for an absent input (α, ξ, η), under the
  // input's own name, so that a second run reads them as inputs; then the
  // results.
  const std::vector<std::string>& outputColumns() const { return outputs_; }
  // The columns as read, their names trimmed of spaces.
  std::span<const std::string> header() const { return header_; }
  // How many of the first output columns are defaults (see outputColumns).
  std::size_t defaultCount() const { return defaultCount_; }

  // Where the cells go when a row is written after its fields: a column of
  // the input that has an output's name holds that output in its place
  // (every such column, should the name repeat); the other outputs follow
  // the input's columns in order.
  std::span<const int> cellInPlace() const { return inPlace_; }  // per input column, or -1
  std::span<const int> addedCells() const { return added_; }
  // The names of the input's columns that the outputs replace, once each.
  const std::vector<std::string>& replacedColumns() const { return replaced_; }
  MethodMode mode() const { return mode_; }
  void setAdopt(Adopt adopt) { adopt_ = adopt; }
  Adopt adopt() const { return adopt_; }

  // Runs one row of fields, as many as the header has.
  void run(std::span<const std::string> fields, CaseWindowSystem& ui, RowResult& result) const;

  // The option or column an input is named by in messages.
  static std::string notANumberMessage(std::string_view column, std::string_view value);

 private:
  struct Source {
    const Derivation* derivation;
    std::array<int, 3> columns;  // of its sources
  };
  struct Slot {
    const MethodDefinition* method = nullptr;
    std::vector<int> inputColumn;                // -1: absent, the box keeps its initial text
    std::vector<std::vector<Source>> derivable;  // per input, whose source columns exist
    std::string missing;  // an input that has neither column, derivation nor initial text
    // An absent input's initial text, recorded as the value used: the input
    // and the output cell under the input's own name.
    std::vector<std::pair<int, int>> defaultCells;
    std::vector<int> outputCell;
    int checksCell = -1, messageCell = -1, derivedCell = -1;
  };

  // The row's values for the slot. Missing (with the reason) when an input
  // without initial text is neither given nor derivable; the values are
  // filled all the same, so that the window can warn.
  enum class Fill { Complete, Missing, NotANumber };
  Fill fill(const Slot& slot, std::span<const std::string> fields, MethodRun& run,
            std::string& reason) const;

  void runSlot(const Slot& slot, std::span<const std::string> fields, CaseWindowSystem& ui,
               RowResult& result) const;

  MethodMode mode_ = MethodMode::Fixed;
  std::vector<std::string> header_;
  int methodColumn_ = -1;
  std::vector<Slot> slots_;
  std::vector<std::string> outputs_;
  std::vector<int> inPlace_, added_;
  std::size_t defaultCount_ = 0;
  std::vector<std::string> replaced_;
  int lowestCell_ = -1, highestCell_ = -1, spreadCell_ = -1;
  int lowestByCell_ = -1, highestByCell_ = -1, flaggedCell_ = -1;
  std::vector<LeftOut> leftOut_;  // All: the methods the header cannot feed
  Adopt adopt_ = Adopt::Root;
};

// A header name without the spaces at either end.
std::string_view trimmedName(std::string_view name);

// "V=3.3333333;Vm=5": the derived inputs of a run.
std::string derivedList(const MethodRun& run);

// The codes of the checks joined by ";".
std::string checkCodes(const CaseOutcome& outcome);
// The same into `codes`.
void appendCheckCodes(const CaseOutcome& outcome, std::string& codes);

}  // namespace orvandel::cli
