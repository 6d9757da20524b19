// SPDX-License-Identifier: MIT
#include "cli/command_options.h"

#include <algorithm>

#include "cli/derived_inputs.h"
#include "cli/program_errors.h"
#include "cli/report_fields.h"

namespace orvandel::cli {

// Turns the argument words into Options, or reports a usage error and returns nothing. The command
// is settled first, because it decides which option names are known; a loop then takes a name and
// its value at a time. Settings go to their own slots, while inputs and report texts are collected
// in `values` in the order given. Both paths refuse a repeated name.
bool isInputOption(std::string_view command, std::string_view name) {
  for (const MethodDefinition& m : allMethods()) {
    if (command != "all" && command != "batch" && m.name != command) continue;
    if (inputIndex(m, name) >= 0 || isDerivationSource(m, name)) return true;
  }
  return false;
}

namespace {

// What a report says beside the numbers: --project …, --source-Q ….
bool isReportOption(std::string_view command, std::string_view name) {
  // A field that is found settles the answer: only its exact option spelling counts, and the
  // source- form is not tried.
  if (const auto field = reportFieldIndex(name)) return allReportFields()[*field].option == name;
  const auto input = sourceOf(name);
  return input && name.starts_with("source-") && isInputOption(command, *input);
}

}  // namespace

// Reads args[0] unchecked, so the caller must rule out an empty list, as runCommandLine does.
std::optional<Options> parseOptions(std::span<const std::string> args, Console& console) {
  Options options;
  options.command = args[0];
  const bool batch = options.command == "batch";
  const bool sheet = options.command == "sheet";
  std::size_t k = 1;
  // Allows one `--` before the file or method name, so `batch -- -x.csv` reads the file -x.csv.
  if ((batch || sheet) && k < args.size() && args[k] == "--") ++k;
  if (batch || sheet) {
    if (k >= args.size()) {
      usageError(console, batch ? "batch 缺少文件名" : "sheet 缺少计算方法");
      return std::nullopt;
    }
    (batch ? options.file : options.method) = args[k++];
    if (sheet && *options.method != "all" && findMethod(*options.method) == nullptr) {
      usageError(console, "未知的计算方法：" + *options.method);
      return std::nullopt;
    }
  } else if (options.command != "all" && findMethod(options.command) == nullptr) {
    usageError(console, "未知的计算方法或命令：" + options.command);
    return std::nullopt;
  }
  // For sheet this views options.method, which stays unchanged in the loop because --method is
  // accepted for batch only.
  const std::string_view inputsOf = sheet ? std::string_view(*options.method) : options.command;
  for (; k < args.size(); ++k) {
    const std::string& arg = args[k];
    std::string name;
    std::optional<std::string> value;
    if (arg == "--") {
      // The options end here, and nothing may follow them.
      if (k + 1 < args.size()) {
        usageError(console, "多余的参数：" + args[k + 1]);
        return std::nullopt;
      }
      break;
    }
    if (arg == "-o") {
      name = "-o";
    } else if (arg.starts_with("--") && arg.size() > 2) {
      const std::size_t equals = arg.find('=');
      // For `--Q=5` the equals sign is at 3, so the name is the 1 character from 2, "Q", and the
      // value is "5". `--Q=` gives an empty value, which still counts as given and does not take
      // the next word.
      name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
      if (equals != std::string::npos) value = arg.substr(equals + 1);
    } else {
      usageError(console, "多余的参数：" + arg);
      return std::nullopt;
    }
    // A bare flag: it takes no following word and may be repeated. With `=value`, or under sheet,
    // it goes on to the check of known names like any other.
    if (name == "excel" && !sheet && !value) {
      options.excel = true;
      continue;
    }
    // Batch accepts no inputs as options here.
    const bool known =
        name == "vary" || name == "adopt" || (name == "format" && !batch && !sheet) ||
        (name == "-o" && (batch || sheet)) || (name == "method" && batch) ||
        (name == "sheet" && batch) || (name == "chart" && !batch) ||
        (sheet && isReportOption(inputsOf, name)) || (!batch && isInputOption(inputsOf, name));
    const std::string shown = name == "-o" ? name : "--" + name;
    if (!known) {
      usageError(console, "未知的选项：" + shown);
      return std::nullopt;
    }
    if (!value) {
      if (k + 1 >= args.size()) {
        usageError(console, "选项 " + shown + " 缺少值");
        return std::nullopt;
      }
      value = args[++k];  // the next word, even when it starts with "-"
    }
    // A null slot means an input or a report text, which goes into `values`. A new setting needs
    // its name both here and in `known`, or it would be stored as an input.
    std::optional<std::string>* slot = name == "vary"     ? &options.vary
                                       : name == "format" ? &options.format
                                       : name == "-o"     ? &options.output
                                       : name == "method" ? &options.method
                                       : name == "adopt"  ? &options.adopt
                                       : name == "chart"  ? &options.chart
                                       : name == "sheet"  ? &options.sheet
                                                          : nullptr;
    if (slot == nullptr) {
      const bool repeated = std::any_of(options.values.begin(), options.values.end(),
                                        [&](const auto& v) { return v.first == name; });
      if (repeated) {
        usageError(console, "选项 " + shown + " 给出了两次");
        return std::nullopt;
      }
      options.values.emplace_back(name, *value);
    } else if (*slot) {
      usageError(console, "选项 " + shown + " 给出了两次");
      return std::nullopt;
    } else {
      *slot = *value;
    }
  }
  return options;
}

// parseOptions stores the text of --adopt unchecked; it is tested here. Without the option the
// root is adopted, and after an error `adopt` is left as it was.
bool parseAdopt(const std::optional<std::string>& text, Adopt& adopt, Console& console) {
  if (!text || *text == "root") {
    adopt = Adopt::Root;
  } else if (*text == "window") {
    adopt = Adopt::Window;
  } else {
    usageError(console, "--adopt 应是 root 或 window：" + *text);
    return false;
  }
  return true;
}

}  // namespace orvandel::cli
