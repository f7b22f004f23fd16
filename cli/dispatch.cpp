/*
 * Turns the program's argument list into one command run. Main collects argv, ignores SIGPIPE and
 * hands the strings to RunFlexel. RunFlexel consumes leading --registry options, answers help and
 * version itself, and otherwise finds the named command in the table and passes the remaining
 * words to RunCommand. RunCommand parses the command's options plus the global --registry, answers
 * --help, applies the registry folder and maps each exception kind to an exit code and a message
 * on the error stream. The registry folder chosen either way is kept in one function-local string
 * that RegistryFolderOption gives to the rest of the program.
 */
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <exception>
#include <iomanip>
#include <iostream>
#include <new>

#include "cli/cli.h"
#include "platform/registry/registry.h"

#ifndef FLEXEL_VERSION
// Used by --version when the build defines no version of its own.
#define FLEXEL_VERSION "0.0.0"
#endif

namespace flexel::cli {

namespace {

// Shared by the global option list and every command's list, so the name compared in
// CommandOptions and the text shown in help stay the same.
constexpr OptionSpec kRegistryOption = {
    "--registry", "DIR", "registry folder of the engines (default: $FLEXEL_REGISTRY)"};

constexpr OptionSpec kGlobalOptions[] = {
    {"--help", "", "show this help"},
    {"--version", "", "show the program's version"},
    kRegistryOption,
};

// A function-local static is created on first use, so RegistryFolderOption can read it before any
// option was parsed; it stays empty until UseRegistryFolder stores a folder.
std::string& RegistryOptionValue() {
  static std::string value;
  return value;
}

// Rejects an empty folder (as from "--registry=") before anything changes, then records the folder
// for hints and hands it to the registry layer.
void UseRegistryFolder(const std::string& folder) {
  if (folder.empty()) {
    throw UsageError("option '--registry' needs a folder");
  }
  RegistryOptionValue() = folder;
  registry::SetRegistryFolder(folder);
}

// The command's own options plus the global ones every command accepts.
std::vector<OptionSpec> CommandOptions(const Command& command) {
  std::vector<OptionSpec> options(command.options.begin(), command.options.end());
  // A command that declares --registry itself keeps its own spec and help text; otherwise the
  // shared spec is appended after the command's options.
  if (std::none_of(options.begin(), options.end(),
                   [](const OptionSpec& o) { return o.name == kRegistryOption.name; })) {
    options.push_back(kRegistryOption);
  }
  return options;
}

// "--registry" with value name "DIR" gives "--registry DIR"; an option without a value name shows
// its name alone.
std::string OptionColumn(const OptionSpec& option) {
  std::string column(option.name);
  if (!option.valueName.empty()) {
    column.append(" ").append(option.valueName);
  }
  return column;
}

// Two passes: the first finds the widest name column, the second pads every name to that width
// plus two blanks so the help texts line up. E.g. "--registry DIR" (14) and "--help" (6) give
// width 14, so each help text starts after 2 + 16 characters.
void PrintOptions(std::ostream& out, std::span<const OptionSpec> options) {
  std::size_t width = 0;
  for (const OptionSpec& option : options) {
    width = std::max(width, OptionColumn(option).size());
  }
  for (const OptionSpec& option : options) {
    out << "  " << std::left << std::setw(static_cast<int>(width) + 2) << OptionColumn(option)
        << option.help << '\n';
  }
}

void PrintExitCodes(std::ostream& out) {
  out << "\nexit codes:\n";
  for (const ExitCodeMeaning& exit : kExitCodes) {
    out << "  " << exit.code << "  " << exit.meaning << '\n';
  }
}

void PrintGeneralHelp(std::ostream& out, std::span<const Command> commands) {
  out << "usage: flexel COMMAND [OPTIONS] [ARGUMENTS]\n"
         "       flexel help COMMAND\n\n"
         "Conjugates words with the engines of language extensions (*.xml, *.vlx),\n"
         "evaluates object-model statements, compiles table projects and lets rule\n"
         "authors try their patterns.\n\n"
         "commands:\n";
  // Starts at 4, the length of "help", which is printed after the table in the same column and
  // must fit it too.
  std::size_t width = 4;
  for (const Command& command : commands) {
    width = std::max(width, command.name.size());
  }
  for (const Command& command : commands) {
    out << "  " << std::left << std::setw(static_cast<int>(width) + 2) << command.name
        << command.summary << '\n';
  }
  out << "  " << std::left << std::setw(static_cast<int>(width) + 2) << "help"
      << "Show the help of a command\n\noptions:\n";
  PrintOptions(out, kGlobalOptions);
  out << "\nOptions may stand before or after the arguments; \"--\" ends the options.\n"
         "Without --registry and $FLEXEL_REGISTRY, engines are looked up in\n"
         "$XDG_CONFIG_HOME/flexel/registry/ (~/.config/flexel/registry/).\n";
  PrintExitCodes(out);
}

void PrintHelpOfHelp(std::ostream& out) {
  out << "usage: flexel help [COMMAND]\n\n"
         "Shows the list of commands, or what COMMAND does, its arguments and options.\n"
         "`flexel COMMAND --help` shows the same.\n";
  PrintExitCodes(out);
}

std::string CommandUsage(const Command& command) {
  std::string usage = "flexel " + std::string(command.name);
  if (!command.arguments.empty()) {
    usage.append(" ").append(command.arguments);
  }
  return usage;
}

void PrintCommandHelp(std::ostream& out, const Command& command) {
  out << "usage: " << CommandUsage(command) << "\n\n" << command.summary << ".\n";
  if (!command.help.empty()) {
    out << '\n' << command.help;
  }
  // --help is appended only for this listing, after the command's options and the registry option.
  std::vector<OptionSpec> options = CommandOptions(command);
  options.push_back({"--help", "", "show this help"});
  out << "\noptions:\n";
  PrintOptions(out, options);
}

// Linear search by exact, case-sensitive name; null when no command matches.
const Command* FindCommand(std::span<const Command> commands, std::string_view name) {
  for (const Command& command : commands) {
    if (command.name == name) {
      return &command;
    }
  }
  return nullptr;
}

// Writes "PREFIX: MESSAGE (usage: USAGE)" to the error stream and returns the usage exit code, so
// each call site can return its result directly.
int Usage(Context& context, std::string_view prefix, const std::string& message,
          std::string_view usage) {
  context.err << prefix << ": " << message << " (usage: " << usage << ")\n";
  return kExitUsage;
}

// --help is answered before --registry is applied, so asking for a command's help changes no
// registry setting and runs nothing.
int RunCommand(const Command& command, std::span<const std::string> args, Context& context) {
  const std::string prefix = "flexel " + std::string(command.name);
  const std::string usage = CommandUsage(command);
  // Usage errors and no-result errors each have their own exit code. Out of memory gets a fixed
  // message, and any other std::exception prints its text; both of these end in kExitFailure.
  try {
    const std::vector<OptionSpec> options = CommandOptions(command);
    const Arguments parsed = ParseArguments(args, options);
    if (parsed.Has("--help")) {
      PrintCommandHelp(context.out, command);
      return kExitOk;
    }
    if (const auto folder = parsed.Value("--registry")) {
      UseRegistryFolder(*folder);
    }
    return command.run(parsed, context);
  } catch (const UsageError& error) {
    return Usage(context, prefix, error.what(), usage);
  } catch (const NoResultError& error) {
    context.err << prefix << ": " << error.what() << '\n';
    return kExitNoResult;
  } catch (const std::bad_alloc&) {
    context.err << prefix << ": out of memory\n";
  } catch (const std::exception& error) {
    context.err << prefix << ": " << error.what() << '\n';
  }
  return kExitFailure;
}

}  // namespace

// Empty when no --registry was given, whether before the command or among its options.
const std::string& RegistryFolderOption() noexcept { return RegistryOptionValue(); }

int RunFlexel(std::span<const std::string> args, std::span<const Command> commands,
              Context& context) {
  constexpr std::string_view kUsage = "flexel COMMAND [OPTIONS] [ARGUMENTS]";
  // Global options before the command: "--registry DIR" or "--registry=DIR".
  while (!args.empty() && args.front().starts_with("--registry")) {
    const std::string& option = args.front();
    std::string folder;
    std::size_t used = 1;
    // Three forms are told apart: "--registry=DIR" takes its value from the same word, "--registry
    // DIR" takes the next word and consumes two, and a lone final "--registry" is a usage error.
    // Any other word starting with "--registry" (e.g. "--registryx") ends the loop and is later
    // reported as an unknown option.
    if (option.starts_with("--registry=")) {
      folder = option.substr(std::string_view("--registry=").size());
    } else if (option == "--registry" && args.size() > 1) {
      folder = args[1];
      used = 2;
    } else if (option == "--registry") {
      return Usage(context, "flexel", "option '--registry' needs a value DIR", kUsage);
    } else {
      break;
    }
    try {
      UseRegistryFolder(folder);
    } catch (const UsageError& error) {
      return Usage(context, "flexel", error.what(), kUsage);
    }
    // Drops the consumed words; the loop repeats, so several leading --registry options are
    // allowed and the last one stays in effect.
    args = args.subspan(used);
  }
  if (args.empty()) {
    return Usage(context, "flexel", "no command given", kUsage);
  }
  const std::string& first = args.front();
  // Only the first word after the global options is checked for help and version.
  if (first == "--help" || first == "-h") {
    PrintGeneralHelp(context.out, commands);
    return kExitOk;
  }
  if (first == "--version") {
    context.out << "flexel " << FLEXEL_VERSION << '\n';
    return kExitOk;
  }
  // "help" takes at most one argument: none lists all commands, "help" describes itself, and any
  // other name must be a command in the table.
  if (first == "help") {
    if (args.size() == 1) {
      PrintGeneralHelp(context.out, commands);
      return kExitOk;
    }
    if (args.size() > 2) {
      return Usage(context, "flexel help", "too many arguments", "flexel help [COMMAND]");
    }
    if (args[1] == "help") {
      PrintHelpOfHelp(context.out);
      return kExitOk;
    }
    const Command* command = FindCommand(commands, args[1]);
    if (command == nullptr) {
      return Usage(context, "flexel help", "unknown command '" + ShownText(args[1]) + "'",
                   "flexel help [COMMAND]");
    }
    PrintCommandHelp(context.out, *command);
    return kExitOk;
  }
  // A lone "-" is not taken as an option; it falls through to the command lookup and is reported
  // as an unknown command.
  if (first.size() > 1 && first[0] == '-') {
    return Usage(context, "flexel", "unknown option '" + ShownText(first) + "'", kUsage);
  }
  const Command* command = FindCommand(commands, first);
  if (command == nullptr) {
    return Usage(context, "flexel", "unknown command '" + ShownText(first) + "'", kUsage);
  }
  return RunCommand(*command, args.subspan(1), context);
}

// Returns RunFlexel's exit code unless writing to standard output failed.
int Main(int argc, char** argv, std::span<const Command> commands) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    args.emplace_back(argv[i]);
  }
  // A reader that goes away (`| head`) makes writes fail instead of killing the process, so
  // the command ends through its own error path and removes its temporary folders.
  std::signal(SIGPIPE, SIG_IGN);
  // The same terminal test fills both flags of the Context.
  const bool terminal = ::isatty(STDOUT_FILENO) == 1;
  Context context{std::cout, std::cerr, terminal, terminal};
  const int code = RunFlexel(args, commands, context);
  // Flushing before the check catches write errors still held in the buffer, such as a closed pipe
  // once SIGPIPE is ignored. The message is skipped when the command already returned
  // kExitFailure, which has reported its own error; either way the result becomes kExitFailure.
  std::cout.flush();
  if (!std::cout) {
    if (code != kExitFailure) {
      std::cerr << "flexel: cannot write the output\n";
    }
    return kExitFailure;
  }
  return code;
}

}  // namespace flexel::cli
