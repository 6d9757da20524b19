// SPDX-License-Identifier: MIT
#include "cli/case_report.h"

#include <cmath>

#include "core/format_number.h"
#include "core/parse_number.h"

namespace orvandel::cli {

namespace {

// Turns one computed row into a plain text report or a JSON object. Both walk the row's runs, one
// per method, and treat a run without a computed result as a message instead of numbers. The text
// report is put together from the helpers for units, default values and derived inputs; the JSON
// report sends every string through jsonString and lets isJsonNumber decide whether a result can
// stand as a number. Neither changes the plan or the result.
std::string withUnit(std::string_view value, std::string_view unit) {
  std::string out(value);
  if (!unit.empty() && value != kNoValue) {
    out += ' ';
    out += unit;
  }
  return out;
}

std::string inputText(const MethodRun& run, std::size_t k) {
  // A run holds no text for an input it was not given, so the method's initial text is shown
  // instead, or nothing when the method has none.
  if (run.values[k]) return std::string(*run.values[k]);
  return std::string(initialText(*run.method, run.method->inputs[k]).value_or(""));
}

// "（推算：V = Q / A0m）" beside a derived input; for the practical
// formula's V from A0m, B·h beside it.
std::string derivedNote(const MethodRun& run, std::size_t k) {
  // derivedBy may be shorter than the list of inputs, so the index is checked before the entry is
  // read. A null entry means the input was not derived.
  if (k >= run.derivedBy.size() || run.derivedBy[k] == nullptr) return {};
  std::string note = "（推算：" + std::string(run.method->inputs[k].symbol) + " = " +
                     std::string(run.derivedBy[k]->formula);
  // Some derivations name a second quantity, the product of two inputs. It is computed from the
  // same texts the report prints, so it agrees with the inputs listed around it.
  if (const Derivation& d = *run.derivedBy[k]; !d.besideName.empty()) {
    note += "；" + std::string(d.besideName) + " = " +
            formatGeneral(parseNumber(inputText(run, d.besideFactors[0])) *
                              parseNumber(inputText(run, d.besideFactors[1])),
                          10) +
            " m²";
  }
  return note + "）";
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, the bytes of a Chinese character are negative and would pass for
    // control characters in the test below. As unsigned values they are 0x80 or more and are
    // copied unchanged, which keeps UTF-8 text whole.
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
    // The inputs have been printed by now, so a run that failed still shows what it was given; its
    // message takes the place of the results and checks.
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
  // These methods have no run, so each one gets a line with the reason instead of a list of
  // inputs.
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
    // Names the methods whose range checks gave warnings, so the reader can weigh the minimum and
    // maximum above. Methods without a finite adopted value are passed over.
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

// Follows the JSON grammar, which is stricter than most number parsers: "-0.5" and "1e5" pass,
// while "+1", ".5", "1." and "nan" do not. Text that passes can be copied into the output
// unquoted, digit for digit.
bool isJsonNumber(std::string_view text) {
  std::size_t k = 0;
  const auto digits = [&] {
    const std::size_t from = k;
    while (k < text.size() && text[k] >= '0' && text[k] <= '9') ++k;
    return k > from;
  };
  if (k < text.size() && text[k] == '-') ++k;
  // A leading zero must stand alone before the point or exponent. For "007" only the first 0 is
  // taken, and the final test fails because k is 1 and the size is 3.
  if (k < text.size() && text[k] == '0') {
    ++k;
  } else if (k >= text.size() || text[k] < '1' || text[k] > '9' || !digits()) {
    return false;
  }
  if (k < text.size() && text[k] == '.') {
    ++k;
    if (!digits()) return false;
  }
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (!digits()) return false;
  }
  // Anything left over, even a trailing space, means the text is not a number.
  return k == text.size();
}

namespace {

// "name":value — the program's own text as a JSON number where it is one;
// otherwise null, with the text beside it under "name_text".
void appendNumber(std::string& out, std::string_view name, std::string_view text) {
  out += jsonString(name) + ":";
  if (isJsonNumber(text)) {
    out += text;
    return;
  }
  // A result "nan" for dZ_min gives "dZ_min":null,"dZ_min_text":"nan", so the key is present in
  // either case and the original text is not lost. An empty text gives null alone.
  out += "null";
  if (!text.empty()) out += "," + jsonString(std::string(name) + "_text") + ":" + jsonString(text);
}

void appendOutputs(std::string& out, const MethodRun& run) {
  out += '{';
  // A run without a computed result leaves an empty object, and its reason appears under
  // "message".
  if (run.outcome.status == CaseStatus::Computed) {
    for (std::size_t k = 0; k < run.method->outputs.size(); ++k) {
      if (k > 0) out += ',';
      const std::string_view column = run.method->outputs[k].column;
      if (column == kAdoptedKindColumn) {  // a word, not a number
        out += jsonString(column) + ":" + jsonString(run.outcome.outputs[k]);
      } else {
        appendNumber(out, column, run.outcome.outputs[k]);
      }
    }
  }
  out += '}';
}

}  // namespace

std::string jsonReport(const RowPlan& plan, std::span<const std::string> fields,
                       const RowResult& result) {
  const bool all = plan.mode() == MethodMode::All;
  std::string out = "{\"method\":";
  out += jsonString(all ? "all" : (result.runs.empty() ? "" : result.runs.front().method->name));
  out += ",\"inputs\":{";
  const auto header = plan.header();
  // Inputs are written as strings, exactly as given, even when they look like numbers.
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (k > 0) out += ',';
    out += jsonString(header[k]) + ":" + jsonString(fields[k]);
  }
  // The defaults the methods took, as the values used.
  const auto& columns = plan.outputColumns();
  // The first defaultCount() cells of a result hold the defaults and line up with the first output
  // columns. An empty cell means no default was taken there, so it is left out.
  for (std::size_t cell = 0; cell < plan.defaultCount(); ++cell) {
    if (result.cells[cell].empty()) continue;
    if (!header.empty() || cell > 0) out += ',';
    out += jsonString(columns[cell]) + ":" + jsonString(result.cells[cell]);
  }
  out += "},\"outputs\":";
  if (all) {
    // An object per method that ran.
    out += '{';
    bool first = true;
    for (const MethodRun& run : result.runs) {
      if (!first) out += ',';
      first = false;
      out += jsonString(run.method->name) + ":";
      appendOutputs(out, run);
    }
    out += '}';
  } else if (!result.runs.empty()) {
    appendOutputs(out, result.runs.front());
  } else {
    out += "{}";
  }
  out += ",\"checks\":[";
  bool first = true;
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
    // Under "all" each message starts with its method's name, to tell them apart once they are
    // joined by line feeds.
    message += all ? std::string(run.method->name) + "." + run.message : run.message;
  }
  out += message.empty() ? "null" : jsonString(message);
  // Present only when some input was derived, or some method left out;
  // under all an object per method.
  std::string derived;
  for (const MethodRun& run : result.runs) {
    std::string inputs;
    for (std::size_t k = 0; k < run.derivedBy.size(); ++k) {
      if (run.derivedBy[k] == nullptr) continue;
      // A derived input must have its text in values, which is read here without a check. The
      // entry gives that text together with the formula it came from.
      inputs += (inputs.empty() ? "" : ",") + jsonString(run.method->inputs[k].option) +
                ":{\"value\":" + jsonString(*run.values[k]) +
                ",\"from\":" + jsonString(run.derivedBy[k]->formula) + "}";
    }
    if (inputs.empty()) continue;
    if (!all) {
      derived = inputs;
      break;
    }
    derived += (derived.empty() ? "" : ",") + jsonString(run.method->name) + ":{" + inputs + "}";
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
    // The last six cells of a comparison row are the summary, counted from the end because the
    // number of columns before them varies: lowest, highest, difference, the methods giving the
    // lowest and highest, and the flagged methods. A change to that order or count must be made
    // here too, and fewer than six cells would make n - 6 wrap around.
    const std::size_t n = cells.size();
    const auto text = [](const std::string& cell) {
      return cell.empty() ? std::string("null") : jsonString(cell);
    };
    out += ',';
    appendNumber(out, "dZ_min", cells[n - 6]);
    out += ',';
    appendNumber(out, "dZ_max", cells[n - 5]);
    out += ',';
    appendNumber(out, "dZ_spread", cells[n - 4]);
    out += ",\"dZ_min_method\":" + text(cells[n - 3]) + ",\"dZ_max_method\":" + text(cells[n - 2]) +
           ",\"dZ_flagged\":" + text(cells[n - 1]);
  }
  return out + "}";
}

}  // namespace orvandel::cli
