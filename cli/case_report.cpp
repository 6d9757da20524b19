// SPDX-License-Identifier: MIT
#include "cli/case_report.h"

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
             withUnit(inputText(run, k), in.unit) + "\n";
    }
    if (run.outcome.status != CaseStatus::Computed) {
      out += "提示：" + run.message + "\n";
      continue;
    }
    out += "结果：\n";
    for (std::size_t k = 0; k < m.outputs.size(); ++k) {
      const OutputDefinition& o = m.outputs[k];
      out += "  " + std::string(o.symbol) + " " + std::string(o.name) + "：" +
             withUnit(run.outcome.outputs[k], o.unit) + "\n";
    }
    out += "检查：";
    if (run.outcome.checks.empty()) out += "无";
    out += '\n';
    for (const RangeCheck* check : run.outcome.checks) {
      out += "  " + std::string(check->code) + "：" + std::string(check->text) + "\n";
    }
  }
  if (plan.mode() == MethodMode::All && result.lowest) {
    const auto& columns = plan.outputColumns();
    out += "\n各方法 ΔZ 的最小值：" + result.cells[columns.size() - 3] + " m，最大值：" +
           result.cells[columns.size() - 2] + " m，相差：" + result.cells[columns.size() - 1] +
           " m\n";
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
  if (all) {
    const auto& cells = result.cells;
    const std::size_t n = cells.size();
    const auto number = [](const std::string& cell) {
      return cell.empty() ? std::string("null") : jsonString(cell);
    };
    out += ",\"dZ_min\":" + number(cells[n - 3]) + ",\"dZ_max\":" + number(cells[n - 2]) +
           ",\"dZ_spread\":" + number(cells[n - 1]);
  }
  return out + "}";
}

}  // namespace orvandel::cli
