// SPDX-License-Identifier: MIT
#include "cli/row_plan.h"

#include <algorithm>
#include <cmath>

#include "core/format_number.h"

namespace orvandel::cli {

namespace {

constexpr std::string_view kMethodColumn = "method";

int columnOf(std::span<const std::string> header, std::string_view name) {
  const auto it = std::find(header.begin(), header.end(), name);
  return it == header.end() ? -1 : static_cast<int>(it - header.begin());
}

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

std::string_view trimmedName(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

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

std::optional<RowPlan> RowPlan::make(std::span<const std::string> header, MethodMode mode,
                                     const MethodDefinition* fixed, std::string& error) {
  RowPlan plan;
  plan.mode_ = mode;
  for (const std::string& name : header) plan.header_.emplace_back(trimmedName(name));
  header = plan.header_;
  plan.methodColumn_ = columnOf(header, kMethodColumn);
  // A name that feeds the calculation must be unambiguous; other columns,
  // outputs of an earlier run among them, are copied whatever their names.
  const auto feeds = [](const std::string& name) {
    if (name == kMethodColumn) return true;
    for (const MethodDefinition& m : allMethods()) {
      if (inputIndex(m, name) >= 0) return true;
    }
    return false;
  };
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (!feeds(header[k])) continue;
    if (std::find(header.begin() + static_cast<std::ptrdiff_t>(k) + 1, header.end(), header[k]) !=
        header.end()) {
      error = "表头中的列名重复：" + header[k];
      return std::nullopt;
    }
  }
  const bool qStandsForQp = mode == MethodMode::All && columnOf(header, "Qp") < 0;
  for (const MethodDefinition& m : allMethods()) {
    if (mode == MethodMode::Fixed && &m != fixed) continue;
    Slot slot;
    slot.method = &m;
    for (const InputDefinition& input : m.inputs) {
      int column = columnOf(header, input.option);
      if (column < 0 && qStandsForQp && input.option == "Qp") column = columnOf(header, "Q");
      if (column < 0 && !initialText(m, input) && slot.missing.empty()) {
        slot.missing = input.option;
      }
      slot.inputColumn.push_back(column);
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
    std::erase_if(plan.slots_, [](const Slot& s) { return !s.missing.empty(); });
  }
  if (std::none_of(plan.slots_.begin(), plan.slots_.end(),
                   [](const Slot& s) { return s.missing.empty(); })) {
    error = "表头缺少每一种方法的输入列";
    return std::nullopt;
  }
  for (Slot& slot : plan.slots_) {
    if (!slot.missing.empty()) continue;
    for (std::size_t k = 0; k < slot.inputColumn.size(); ++k) {
      const InputDefinition& input = slot.method->inputs[k];
      if (slot.inputColumn[k] >= 0 || !initialText(*slot.method, input)) continue;
      slot.defaultCells.emplace_back(static_cast<int>(k),
                                     addColumn(plan.outputs_, std::string(input.option)));
    }
  }
  plan.defaultCount_ = plan.outputs_.size();
  for (Slot& slot : plan.slots_) {
    if (!slot.missing.empty()) continue;
    const std::string prefix =
        mode == MethodMode::All ? std::string(slot.method->name) + "." : std::string();
    for (const OutputDefinition& output : slot.method->outputs) {
      slot.outputCell.push_back(addColumn(plan.outputs_, prefix + std::string(output.column)));
    }
    if (mode == MethodMode::All) {
      slot.checksCell = addColumn(plan.outputs_, prefix + "checks");
      slot.messageCell = addColumn(plan.outputs_, prefix + "message");
    }
  }
  if (mode == MethodMode::All) {
    plan.lowestCell_ = addColumn(plan.outputs_, "dZ_min");
    plan.highestCell_ = addColumn(plan.outputs_, "dZ_max");
    plan.spreadCell_ = addColumn(plan.outputs_, "dZ_spread");
  } else {
    const int checks = addColumn(plan.outputs_, "checks");
    const int message = addColumn(plan.outputs_, "message");
    for (Slot& slot : plan.slots_) {
      slot.checksCell = checks;
      slot.messageCell = message;
    }
  }
  plan.inPlace_.assign(header.size(), -1);
  for (std::size_t cell = 0; cell < plan.outputs_.size(); ++cell) {
    bool inPlace = false;
    for (std::size_t k = 0; k < header.size(); ++k) {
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

void RowPlan::runSlot(const Slot& slot, std::span<const std::string> fields, CaseWindowSystem& ui,
                      RowResult& result) const {
  if (result.spare.empty()) {
    result.runs.emplace_back();
  } else {
    result.runs.push_back(std::move(result.spare.back()));
    result.spare.pop_back();
  }
  MethodRun& run = result.runs.back();
  run.method = slot.method;
  run.values.clear();
  run.message.clear();
  for (int column : slot.inputColumn) {
    run.values.push_back(column >= 0 ? std::optional<std::string_view>(fields[column])
                                     : std::nullopt);
  }
  runCase(*slot.method, run.values, ui, run.outcome);
  const CaseOutcome& outcome = run.outcome;
  for (const auto& [input, cell] : slot.defaultCells) {
    result.cells[cell] = initialText(*slot.method, slot.method->inputs[input]).value_or("");
  }
  switch (outcome.status) {
    case CaseStatus::NotANumber: {
      const int column = slot.inputColumn[outcome.badInput];
      run.message = notANumberMessage(header_[column], fields[column]);
      result.notANumber = true;
      break;
    }
    case CaseStatus::WindowMessage:
      run.message = windowMessageText(*outcome.message);
      result.windowMessage = true;
      break;
    case CaseStatus::Computed:
      for (std::size_t k = 0; k < outcome.outputs.size(); ++k) {
        result.cells[slot.outputCell[k]] = outcome.outputs[k];
      }
      appendCheckCodes(outcome, result.cells[slot.checksCell]);
      break;
  }
  result.cells[slot.messageCell] = run.message;
}

void RowPlan::run(std::span<const std::string> fields, CaseWindowSystem& ui,
                  RowResult& result) const {
  for (MethodRun& done : result.runs) result.spare.push_back(std::move(done));
  result.runs.clear();
  result.notANumber = result.windowMessage = result.unknownMethod = false;
  result.fatal.clear();
  result.lowest.reset();
  result.highest.reset();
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
        result.cells.back() = "未知的计算方法：“" + name + "”";
        return;
      }
      if (!slot->missing.empty()) {
        result.fatal = "表头缺少 " + name + " 的输入列 " + slot->missing;
        return;
      }
      runSlot(*slot, fields, ui, result);
      return;
    }
    case MethodMode::All:
      for (const Slot& slot : slots_) {
        // A method runs where the row has every input it cannot do without.
        bool hasInputs = true;
        for (std::size_t k = 0; k < slot.inputColumn.size(); ++k) {
          const int column = slot.inputColumn[k];
          if (initialText(*slot.method, slot.method->inputs[k])) continue;
          if (column < 0 || fields[column].empty()) hasInputs = false;
        }
        if (!hasInputs) continue;
        runSlot(slot, fields, ui, result);
        const CaseOutcome& outcome = result.runs.back().outcome;
        if (outcome.status != CaseStatus::Computed) continue;
        const double dz = roundToDecimals(static_cast<double>(outcome.deltaZ), 3);
        if (!std::isfinite(dz)) continue;
        result.lowest = result.lowest ? std::min(*result.lowest, dz) : dz;
        result.highest = result.highest ? std::max(*result.highest, dz) : dz;
      }
      if (result.lowest) {
        result.cells[lowestCell_] = formatDouble(*result.lowest);
        result.cells[highestCell_] = formatDouble(*result.highest);
        result.cells[spreadCell_] = resultText(*result.highest - *result.lowest);
      }
      return;
  }
}

}  // namespace orvandel::cli
