// SPDX-License-Identifier: MIT
#include "cli/case_report.h"

#include <cmath>

#include "core/format_number.h"
#include "core/parse_number.h"

namespace orvandel::cli {

namespace {

std::string withUnit(std::string_view value, std::string_view unit) {
  std::string out(value);
  if (!unit.empty() && value != kNoValue) {
    out += ' ';
    out += unit;
  }
  return out;
}

std::string inputText(const MethodRun& run, std::size_t k) {
  if (run.values[k]) return std::string(*run.values[k]);
  return std::string(initialText(*run.method, run.method->inputs[k]).value_or(""));
}

// "（推算：V = Q / A0m）" beside a derived input; for the practical
// formula's V from A0m, B·h beside it.
std::string derivedNote(const MethodRun& run, std::size_t k) {
  if (k >= run.derivedBy.size() || run.derivedBy[k] == nullptr) return {};
  std::string note = "（推算：" + std::string(run.method->inputs[k].symbol) + " = " +
                     std::string(run.derivedBy[k]->formula);
  if (run.method->id == MethodId::Hydraulics && run.derivedBy[k]->formula == "Q / A0m") {
    note += "；B·h = " +
            formatGeneral(parseNumber(inputText(run, 2)) * parseNumber(inputText(run, 4)), 10) +
            " m²";
  }
  return note + "）";
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string textReport(const RowPlan& plan, std::span<const std::string>, const RowResult& result) {
  std::string out;
  for (const MethodRun& run : result.runs) {
    const MethodDefinition& m = *run.method;
    if (!out.empty()) out += '\n';
    out += std::string(m.title) + "（" + std::string(m.name) + "）\n输入：\n";
    for (std::size_t k = 0; k < m.inputs.size(); ++k) {
      const InputDefinition& in = m.inputs[k];
      out += "  " + std::string(in.symbol) + " " + std::string(in.name) + "：" +
             withUnit(inputText(run, k), in.unit) + derivedNote(run, k) + "\n";
    }
    if (run.outcome.status != CaseStatus::Computed) {
      out += "提示：" + run.message + "\n";
      continue;
    }
    out += "结果：\n";
    for (std::size_t k = 0; k < m.outputs.size(); ++k) {
      const OutputDefinition& o = m.outputs[k];
      out += "  " + (o.symbol.empty() ? std::string() : std::string(o.symbol) + " ") +
             std::string(o.name) + "：" + withUnit(run.outcome.outputs[k], o.unit) + "\n";
    }
    out += "检查：";
    if (run.outcome.checks.empty()) out += "无";
    out += '\n';
    for (const RangeCheck* check : run.outcome.checks) {
      out += "  " + std::string(check->code) + "：" + std::string(check->text) + "\n";
    }
  }
  for (const LeftOut& left : result.leftOut) {
    if (!out.empty()) out += '\n';
    out += std::string(left.method->title) + "（" + std::string(left.method->name) +
           "）：未计算，" + left.reason + "\n";
  }
  if (plan.mode() == MethodMode::All && result.spread) {
    const Spread& s = *result.spread;
    out += "\n各方法 ΔZ 采用值的最小值：" + formatDouble(s.lowest) + " m（" +
           std::string(s.lowestBy->title) + "），最大值：" + formatDouble(s.highest) + " m（" +
           std::string(s.highestBy->title) + "），相差：" + resultText(s.highest - s.lowest) +
           " m\n";
    std::string flagged;
    for (const MethodRun& run : result.runs) {
      if (run.outcome.status != CaseStatus::Computed || run.outcome.checks.empty()) continue;
      if (!std::isfinite(roundToDecimals(run.outcome.adopted(), 3))) continue;
      if (!flagged.empty()) flagged += "、";
      flagged += run.method->title;
    }
    if (!flagged.empty()) out += "其中有检查警告的：" + flagged + "\n";
  }
  return out;
}

std::string jsonReport(const RowPlan& plan, std::span<const std::string> fields,
                       const RowResult& result) {
  const bool all = plan.mode() == MethodMode::All;
  std::string out = "{\"method\":";
  out += jsonString(all ? "all" : (result.runs.empty() ? "" : result.runs.front().method->name));
  out += ",\"inputs\":{";
  const auto header = plan.header();
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (k > 0) out += ',';
    out += jsonString(header[k]) + ":" + jsonString(fields[k]);
  }
  out += "},\"outputs\":{";
  bool first = true;
  for (const MethodRun& run : result.runs) {
    if (run.outcome.status != CaseStatus::Computed) continue;
    for (std::size_t k = 0; k < run.method->outputs.size(); ++k) {
      if (!first) out += ',';
      first = false;
      std::string name = all ? std::string(run.method->name) + "." : std::string();
      name += run.method->outputs[k].column;
      out += jsonString(name) + ":" + jsonString(run.outcome.outputs[k]);
    }
  }
  out += "},\"checks\":[";
  first = true;
  for (const MethodRun& run : result.runs) {
    for (const RangeCheck* check : run.outcome.checks) {
      if (!first) out += ',';
      first = false;
      out += "{";
      if (all) out += "\"method\":" + jsonString(run.method->name) + ",";
      out += "\"code\":" + jsonString(check->code) + ",\"text\":" + jsonString(check->text) + "}";
    }
  }
  out += "],\"message\":";
  std::string message;
  for (const MethodRun& run : result.runs) {
    if (run.message.empty()) continue;
    if (!message.empty()) message += "\n";
    message += all ? std::string(run.method->name) + "." + run.message : run.message;
  }
  out += message.empty() ? "null" : jsonString(message);
  // Present only when some input was derived, or some method left out.
  std::string derived;
  first = true;
  for (const MethodRun& run : result.runs) {
    for (std::size_t k = 0; k < run.derivedBy.size(); ++k) {
      if (run.derivedBy[k] == nullptr) continue;
      std::string name = all ? std::string(run.method->name) + "." : std::string();
      name += run.method->inputs[k].option;
      derived += (first ? "" : ",") + jsonString(name) +
                 ":{\"value\":" + jsonString(*run.values[k]) +
                 ",\"from\":" + jsonString(run.derivedBy[k]->formula) + "}";
      first = false;
    }
  }
  if (!derived.empty()) out += ",\"derived\":{" + derived + "}";
  if (all && !result.leftOut.empty()) {
    out += ",\"left_out\":[";
    for (std::size_t k = 0; k < result.leftOut.size(); ++k) {
      if (k > 0) out += ',';
      out += "{\"method\":" + jsonString(result.leftOut[k].method->name) +
             ",\"reason\":" + jsonString(result.leftOut[k].reason) + "}";
    }
    out += "]";
  }
  if (all) {
    const auto& cells = result.cells;
    const std::size_t n = cells.size();
    const auto text = [](const std::string& cell) {
      return cell.empty() ? std::string("null") : jsonString(cell);
    };
    out += ",\"dZ_min\":" + text(cells[n - 6]) + ",\"dZ_max\":" + text(cells[n - 5]) +
           ",\"dZ_spread\":" + text(cells[n - 4]) + ",\"dZ_min_method\":" + text(cells[n - 3]) +
           ",\"dZ_max_method\":" + text(cells[n - 2]) + ",\"dZ_flagged\":" + text(cells[n - 1]);
  }
  return out + "}";
}

}  // namespace orvandel::cli
