// SPDX-License-Identifier: MIT
// The commands of orvandel-cli: --help and --version, METHOD --help, and
// each command to its own runner once its options parse.
#include "cli/command_line.h"

#include <optional>

#include "cli/batch_command.h"
#include "cli/calculation_sheet.h"
#include "cli/command_options.h"
#include "cli/help_text.h"
#include "cli/methods.h"
#include "cli/one_case_command.h"
#include "cli/program_errors.h"

namespace orvandel::cli {

int runCommandLine(std::span<const std::string> args, Console& console) {
  if (args.empty()) return usageError(console, "缺少计算方法");
  const auto show = [&](const std::string& text) {
    console.out.write(text);
    return console.out.flush() ? kComputed : kFailed;
  };
  const bool help = args[0] == "--help" || args[0] == "-h";
  if (help || args[0] == "--version") {
    if (args.size() > 1) return usageError(console, "多余的参数：" + args[1]);
    return show(help ? helpText() : versionText());
  }
  // METHOD --help: that method's part of the help.
  if (args.size() >= 2 && (args[1] == "--help" || args[1] == "-h")) {
    if (args.size() > 2) return usageError(console, "多余的参数：" + args[2]);
    if (const MethodDefinition* m = findMethod(args[0])) return show(methodHelpText(*m));
    if (args[0] == "all" || args[0] == "batch" || args[0] == "sheet") return show(helpText());
  }
  const std::optional<Options> options = parseOptions(args, console);
  if (!options) return kFailed;
  if (options->command == "batch") return runBatch(*options, console);
  if (options->command == "sheet") {
    return runSheet({*options->method, options->values, options->vary, options->output,
                     options->adopt, options->chart},
                    console);
  }
  return runOneCase(*options, console);
}

}  // namespace orvandel::cli
