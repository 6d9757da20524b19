// SPDX-License-Identifier: MIT
#include "cli/row_plan.h"

#include <algorithm>
#include <cmath>

#include "cli/number_grammar.h"
#include "core/format_number.h"

namespace orvandel::cli {

namespace {

// Plans once from the header how each batch row feeds the calculation methods, then runs rows by
// that plan. make resolves names to column numbers, settles which methods can run and lays out the
// output cells; run, which is const, picks the slots for the mode and has runSlot fill the inputs,
// call runCase and write the cells. What changes per row lives in the caller's RowResult, whose
// runs and strings are reused for the next row. Cells are addressed by index into outputs_, so the
// layout must not change after make.
constexpr std::string_view kMethodColumn = "method";

// Gives the first match, or −1, which the plan uses throughout for "no such column".
int columnOf(std::span<const std::string> header, std::string_view name) {
  const auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

// An existing name gives its old index, so methods with an output of the same name share one cell.
int addColumn(std::vector<std::string>& columns, std::string name) {
  const auto it = std::find(columns.begin(), columns.end(), name);
  if (it != columns.end()) return static_cast<int>(it - columns.begin());
  columns.push_back(std::move(name));
  return static_cast<int>(columns.size() - 1);
}

std::string windowMessageText(const ShownMessage& message) {
  return message.title + ": " + message.text;
}

}  // namespace

// Strips spaces only, not tabs; a name made of spaces becomes empty.
std::string_view trimmedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Appends without clearing, so the target cell must be empty beforehand; run clears it for each
// row.
void appendCheckCodes(const CaseOutcome& outcome, std::string& codes) {
  for (std::size_t k = 0; k < outcome.checks.size(); ++k) {
    if (k > 0) codes += ';';
    codes += outcome.checks[k]->code;
  }
}

std::string checkCodes(const CaseOutcome& outcome) {
  std::string codes;
  appendCheckCodes(outcome, codes);
  return codes;
}

std::string RowPlan::notANumberMessage(std::string_view column, std::string_view value) {
  return std::string(column) + " 的值不是数字：“" + std::string(value) + "”";
}

// Lists only inputs whose value was derived, as option=value: if the second of two inputs was
// derived as 3.5 and its option is h, the text is "h=3.5".
std::string derivedList(const MethodRun& run) {
  std::string out;
  for (std::size_t k = 0; k < run.derivedBy.size(); ++k) {
    if (run.derivedBy[k] == nullptr) continue;
    if (!out.empty()) out += ';';
    out += std::string(run.method->inputs[k].option) + "=" + std::string(*run.values[k]);
  }
  return out;
}

// Works in a fixed order: trim and check the names, build a slot per method, reject or drop what
// cannot run, then number the output cells. Cells for default values come first, then the methods'
// outputs, then the shared or summary columns. The last step matches these against the header.
std::optional<RowPlan> RowPlan::make(std::span<const std::string> header, MethodMode mode,
                                     const MethodDefinition* fixed, std::string& error) {
  RowPlan plan;
  plan.mode_ = mode;
  for (const std::string& name : header) plan.header_.emplace_back(trimmedName(name));
  // From here on header means the trimmed copies. No name is dropped, so the indices still fit the
  // cells of a row.
  header = plan.header_;
  plan.methodColumn_ = columnOf(header, kMethodColumn);
  // A name that feeds the calculation must be unambiguous; other columns,
  // outputs of an earlier run among them, are copied whatever their names.
  const auto feeds = [](const std::string& name) {
    if (name == kMethodColumn) return true;
    for (const MethodDefinition& m : allMethods()) {
      if (inputIndex(m, name) >= 0 || isDerivationSource(m, name)) return true;
    }
    return false;
  };
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (!feeds(header[k])) continue;
    // Looks only to the right of k; an earlier twin would already have found this one.
    if (std::find(header.begin() + static_cast<std::ptrdiff_t>(k) + 1, header.end(), header[k]) !=
        header.end()) {
      error = "表头中的列名重复：" + header[k];
      return std::nullopt;
    }
  }
  for (const MethodDefinition& m : allMethods()) {
    // Compared by address, so fixed must point into allMethods(). The single slot left is what
    // front() relies on, here and in run.
    if (mode == MethodMode::Fixed && &m != fixed) continue;
    Slot slot;
    slot.method = &m;
    for (const InputDefinition& input : m.inputs) {
      const int column = columnOf(header, input.option);
      std::vector<Source> sources;
      for (const Derivation& d : derivationsOf(m, input.option)) {
        // Unused places stay −1 and end the list when fill reads it: a derivation from columns 4
        // and 7 is stored as {4, 7, −1}. One with an absent column is not kept, so −1 cannot occur
        // in the middle.
        Source source{&d, {-1, -1, -1}};
        bool complete = true;
        for (std::size_t j = 0; j < d.from.size() && !d.from[j].empty(); ++j) {
          source.columns[j] = columnOf(header, d.from[j]);
          complete = complete && source.columns[j] >= 0;
        }
        if (complete) sources.push_back(source);
      }
      // An input is missing only if it has no column, no complete derivation and no initial text.
      // The first such input is the one named.
      if (column < 0 && sources.empty() && !initialText(m, input) && slot.missing.empty()) {
        slot.missing = neededFor(m, input.option);
      }
      slot.inputColumn.push_back(column);
      slot.derivable.push_back(std::move(sources));
    }
    plan.slots_.push_back(std::move(slot));
  }
  if (mode == MethodMode::PerRow && plan.methodColumn_ < 0) {
    error = "表头没有 method 列，也没有给出 --method";
    return std::nullopt;
  }
  if (mode == MethodMode::Fixed && !plan.slots_.front().missing.empty()) {
    error = "表头缺少 " + std::string(fixed->name) + " 的输入列 " + plan.slots_.front().missing;
    return std::nullopt;
  }
  if (mode == MethodMode::All) {
    for (const Slot& s : plan.slots_) {
      // Recorded before the slots are erased, since run copies this list into each row's result.
      if (!s.missing.empty()) plan.leftOut_.push_back({s.method, "缺少 " + s.missing});
    }
    // Only for All. PerRow keeps incomplete slots, so that a row naming such a method can be told
    // which column the header lacks.
    std::erase_if(plan.slots_, [](const Slot& s) { return !s.missing.empty(); });
  }
  // Also true for an empty list, which covers All after every slot has been erased.
  if (std::none_of(plan.slots_.begin(), plan.slots_.end(),
                   [](const Slot& s) { return s.missing.empty(); })) {
    error = "表头缺少每一种方法的输入列";
    return std::nullopt;
  }
  const auto derives = [](const Slot& s) {
    return std::any_of(s.derivable.begin(), s.derivable.end(),
                       [](const auto& sources) { return !sources.empty(); });
  };
  for (Slot& slot : plan.slots_) {
    if (!slot.missing.empty()) continue;
    for (std::size_t k = 0; k < slot.inputColumn.size(); ++k) {
      const InputDefinition& input = slot.method->inputs[k];
      // An input with no column that has an initial text gets an output column under its option
      // name. Methods with the same option share that column.
      if (slot.inputColumn[k] >= 0 || !initialText(*slot.method, input)) continue;
      slot.defaultCells.emplace_back(static_cast<int>(k),
                                     addColumn(plan.outputs_, std::string(input.option)));
    }
  }
  // Taken before other columns are added, so cells below this index are the default values.
  plan.defaultCount_ = plan.outputs_.size();
  for (Slot& slot : plan.slots_) {
    if (!slot.missing.empty()) continue;
    // In All the method's name keeps equal output names apart; in the other modes only one method
    // fills a row, so sharing cells does no harm.
    const std::string prefix =
        mode == MethodMode::All ? std::string(slot.method->name) + "." : std::string();
    for (const OutputDefinition& output : slot.method->outputs) {
      slot.outputCell.push_back(addColumn(plan.outputs_, prefix + std::string(output.column)));
    }
    if (mode == MethodMode::All) {
      if (derives(slot)) slot.derivedCell = addColumn(plan.outputs_, prefix + "derived");
      slot.checksCell = addColumn(plan.outputs_, prefix + "checks");
      slot.messageCell = addColumn(plan.outputs_, prefix + "message");
    }
  }
  if (mode == MethodMode::All) {
    plan.lowestCell_ = addColumn(plan.outputs_, "dZ_min");
    plan.highestCell_ = addColumn(plan.outputs_, "dZ_max");
    plan.spreadCell_ = addColumn(plan.outputs_, "dZ_spread");
    plan.lowestByCell_ = addColumn(plan.outputs_, "dZ_min_method");
    plan.highestByCell_ = addColumn(plan.outputs_, "dZ_max_method");
    plan.flaggedCell_ = addColumn(plan.outputs_, "dZ_flagged");
  } else {
    // One set of columns serves every slot here. −1 leaves the derived column out altogether, and
    // runSlot tests for it before writing.
    const bool anyDerives = std::any_of(plan.slots_.begin(), plan.slots_.end(), derives);
    const int derived = anyDerives ? addColumn(plan.outputs_, "derived") : -1;
    const int checks = addColumn(plan.outputs_, "checks");
    const int message = addColumn(plan.outputs_, "message");
    for (Slot& slot : plan.slots_) {
      slot.derivedCell = derived;
      slot.checksCell = checks;
      slot.messageCell = message;
    }
  }
  // Decides for each output whether it overwrites a header column or is appended. With header {Q,
  // checks} and outputs {checks, message}, inPlace_ becomes {−1, 0}, replaced_ {checks} and added_
  // {1}.
  plan.inPlace_.assign(header.size(), -1);
  for (std::size_t cell = 0; cell < plan.outputs_.size(); ++cell) {
    bool inPlace = false;
    for (std::size_t k = 0; k < header.size(); ++k) {
      // The loop goes on after a match, so each header column of that name receives the cell.
      if (header[k] != plan.outputs_[cell]) continue;
      plan.inPlace_[k] = static_cast<int>(cell);
      inPlace = true;
    }
    if (inPlace) {
      plan.replaced_.push_back(plan.outputs_[cell]);
    } else {
      plan.added_.push_back(static_cast<int>(cell));
    }
  }
  return plan;
}

// Collects the input texts as views into fields or into the run's derived texts, so both must
// outlive the use of run.values. A missing input does not end the loop: later inputs are still
// read, and a bad number among them replaces the Missing status and its reason. fields needs a
// cell for each header column, as the indices are not checked.
RowPlan::Fill RowPlan::fill(const Slot& slot, std::span<const std::string> fields, MethodRun& run,
                            std::string& reason) const {
  const MethodDefinition& m = *slot.method;
  // Each value is set where it stays: one made aside and copied in is
  // stored in pieces and read back whole, which the processor cannot
  // forward.
  run.values.resize(m.inputs.size());
  run.derivedBy.resize(m.inputs.size());
  // A value that is not a number ends the values before its input.
  const auto stopAt = [&](std::size_t k) {
    run.values.resize(k);
    run.derivedBy.resize(k);
    return Fill::NotANumber;
  };
  Fill status = Fill::Complete;
  for (std::size_t k = 0; k < m.inputs.size(); ++k) {
    const int column = slot.inputColumn[k];
    std::optional<std::string_view>& value = run.values[k];
    value.reset();
    if (column >= 0) value.emplace(fields[column]);
    const Derivation*& derivedBy = run.derivedBy[k];
    derivedBy = nullptr;
    // An empty cell counts like an absent column: both fall back to a derivation.
    if (!value || value->empty()) {
      for (const Source& source : slot.derivable[k]) {
        std::array<std::string_view, 3> texts;
        bool given = true;
        for (std::size_t j = 0; j < texts.size() && source.columns[j] >= 0; ++j) {
          texts[j] = fields[source.columns[j]];
          given = given && !texts[j].empty();
        }
        // The first derivation whose cells are all filled is used; a partly filled one gives way
        // to the next.
        if (!given) continue;
        for (std::size_t j = 0; j < texts.size() && source.columns[j] >= 0; ++j) {
          if (!isWholeNumber(texts[j])) {
            // Names the column the derivation read, not the input it was meant to give.
            run.badColumn = source.columns[j];
            reason = notANumberMessage(header_[run.badColumn], texts[j]);
            return stopAt(k);
          }
        }
        const auto text = derivedText(*source.derivation, texts);
        // The parts are numbers but the result has no finite value. It ends the run like a bad
        // number, with badColumn left at −1 because no single cell is to blame.
        if (!text) {
          reason = std::string(m.inputs[k].symbol) + " = " +
                   std::string(source.derivation->formula) + " 不是有限数";
          return stopAt(k);
        }
        run.derivedTexts[k] = *text;
        value = run.derivedTexts[k];
        derivedBy = source.derivation;
        break;
      }
      // An input with an initial text may stay empty. Only the first missing input sets the
      // reason.
      if (derivedBy == nullptr && !initialText(m, m.inputs[k]) && status == Fill::Complete) {
        status = Fill::Missing;
        reason = "缺少 " + neededFor(m, m.inputs[k].option);
      }
    }
  }
  return status;
}

// Takes a run from the spare list where there is one, so that its strings and vectors keep their
// storage. The fields set here are reset by hand because a reused run still carries those of an
// earlier row.
void RowPlan::runSlot(const Slot& slot, std::span<const std::string> fields, CaseWindowSystem& ui,
                      RowResult& result) const {
  if (mode_ == MethodMode::Fixed && result.runs.size() == 1) {
    // The one run of the row before, reused where it stands.
  } else if (result.spare.empty()) {
    result.runs.emplace_back();
  } else {
    result.runs.push_back(std::move(result.spare.back()));
    result.spare.pop_back();
  }
  MethodRun& run = result.runs.back();
  run.method = slot.method;
  run.message.clear();
  run.badColumn = -1;
  std::string reason;
  const Fill filled = fill(slot, fields, run, reason);
  // Only All leaves a method out for an empty input and returns its run to the spares. The other
  // modes go on to runCase with the value absent.
  if (filled == Fill::Missing && mode_ == MethodMode::All) {
    result.leftOut.push_back({slot.method, reason});
    result.spare.push_back(std::move(result.runs.back()));
    result.runs.pop_back();
    return;
  }
  if (filled == Fill::NotANumber) {
    // Only the status is set, so the rest of outcome may belong to an earlier row and must not be
    // read. The default, output and derived cells stay empty.
    run.outcome.status = CaseStatus::NotANumber;
    run.message = reason;
    result.notANumber = true;
    result.cells[slot.messageCell] = run.message;
    return;
  }
  runCase(*slot.method, run.values, ui, run.outcome, adopt_);
  const CaseOutcome& outcome = run.outcome;
  for (const auto& [input, cell] : slot.defaultCells) {
    result.cells[cell] = initialText(*slot.method, slot.method->inputs[input]).value_or("");
  }
  switch (outcome.status) {
    case CaseStatus::NotANumber: {
      run.badColumn = slot.inputColumn[outcome.badInput];
      run.message = notANumberMessage(header_[run.badColumn], fields[run.badColumn]);
      result.notANumber = true;
      break;
    }
    case CaseStatus::WindowMessage:
      run.message = windowMessageText(*outcome.message);
      result.windowMessage = true;
      break;
    case CaseStatus::Computed:
      // Outputs and outputCell correspond by position, both in the order of the method's outputs.
      for (std::size_t k = 0; k < outcome.outputs.size(); ++k) {
        result.cells[slot.outputCell[k]] = outcome.outputs[k];
      }
      appendCheckCodes(outcome, result.cells[slot.checksCell]);
      break;
  }
  if (slot.derivedCell >= 0) result.cells[slot.derivedCell] = derivedList(run);
  result.cells[slot.messageCell] = run.message;
}

// Resets the parts of result that carry over from the row before, then dispatches by mode. Runs go
// to the spare list before the reserve, so growing the vector cannot move a run whose values are
// already set.
void RowPlan::run(std::span<const std::string> fields, CaseWindowSystem& ui,
                  RowResult& result) const {
  // A fixed method runs once a row, and its run stays in place.
  if (mode_ != MethodMode::Fixed || result.runs.size() > 1) {
    for (MethodRun& done : result.runs) result.spare.push_back(std::move(done));
    result.runs.clear();
  }
  // The values point into the runs' own texts: no run may move.
  result.runs.reserve(allMethods().size());
  result.leftOut = leftOut_;
  result.notANumber = result.windowMessage = result.unknownMethod = false;
  result.fatal.clear();
  result.spread.reset();
  // Emptied in place, so that each cell keeps its storage.
  result.cells.resize(outputs_.size());
  for (std::string& cell : result.cells) cell.clear();
  switch (mode_) {
    case MethodMode::Fixed: runSlot(slots_.front(), fields, ui, result); return;
    case MethodMode::PerRow: {
      const std::string& name = fields[methodColumn_];
      const auto slot = std::find_if(slots_.begin(), slots_.end(),
                                     [&](const Slot& s) { return s.method->name == name; });
      if (slot == slots_.end()) {
        result.unknownMethod = true;
        // No slot was chosen, so there is no messageCell to use; make adds "message" last in this
        // mode, which makes it the last cell.
        result.cells.back() = "未知的计算方法：“" + name + "”";
        return;
      }
      if (!slot->missing.empty()) {
        // The fault lies in the header, not in this row's values, so it is reported through fatal
        // and no cell is written.
        result.fatal = "表头缺少 " + name + " 的输入列 " + slot->missing;
        return;
      }
      runSlot(*slot, fields, ui, result);
      return;
    }
    case MethodMode::All: {
      std::string flagged;
      for (const Slot& slot : slots_) {
        const std::size_t before = result.runs.size();
        runSlot(slot, fields, ui, result);
        // An unchanged count means runSlot left the method out; back() would then be another
        // method's run, or nothing.
        if (result.runs.size() == before) continue;
        const CaseOutcome& outcome = result.runs.back().outcome;
        if (outcome.status != CaseStatus::Computed) continue;
        // Compared after rounding, so 0.1234 and 0.1231 tie at 0.123. The tests below are strict,
        // so a tie keeps the method that came first.
        const double dz = roundToDecimals(outcome.adopted(), 3);
        // An infinite or NaN result would spoil the spread; its method is not listed as flagged
        // either.
        if (!std::isfinite(dz)) continue;
        if (!outcome.checks.empty()) {
          if (!flagged.empty()) flagged += ';';
          flagged += slot.method->name;
        }
        if (!result.spread) {
          // The first finite value is both lowest and highest, so a single method gives a spread
          // of 0.
          result.spread = Spread{dz, dz, slot.method, slot.method};
        } else if (dz < result.spread->lowest) {
          result.spread->lowest = dz;
          result.spread->lowestBy = slot.method;
        } else if (dz > result.spread->highest) {
          result.spread->highest = dz;
          result.spread->highestBy = slot.method;
        }
      }
      // Without any finite result the six summary cells stay empty.
      if (result.spread) {
        result.cells[lowestCell_] = formatDouble(result.spread->lowest);
        result.cells[highestCell_] = formatDouble(result.spread->highest);
        result.cells[spreadCell_] = resultText(result.spread->highest - result.spread->lowest);
        result.cells[lowestByCell_] = result.spread->lowestBy->name;
        result.cells[highestByCell_] = result.spread->highestBy->name;
        result.cells[flaggedCell_] = flagged;
      }
      return;
    }
  }
}

}  // namespace orvandel::cli
