// flexel compile: project sources into VLX files. The compile log is progress for a person and
// goes to standard error; standard output stays free for data.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "constructor/compileform_unit.h"
#include "platform/core/error.h"

namespace flexel::cli {

namespace {

// The options RunCompile reads; -o is refused when more than one project source is given.
constexpr OptionSpec kCompileOptions[] = {
    {"-o", "FILE", "the VLX file to write (one PROJECT.txt only; default: beside it)"},
    {"--no-autocorrect", "",
     "check picture references without repairing them in the compiled pages"},
    {"--quiet", "", "print no log, only errors"},
};

constexpr std::string_view kCompileHelp =
    R"(Compiles each project source PROJECT.txt into PROJECT.vlx beside it (or into
FILE with -o), one after the other. The log goes to standard error: the
pictures checked, the words processed and the verification of the written
file, which reads the file back.

A picture reference written without a folder, or with a relative one, means a
file in the project source's folder, wherever the command runs from. A
reference that does not lead to a file is repaired in the compiled pages when
the picture is found elsewhere (the project source itself is never changed),
unless --no-autocorrect is given; a picture found nowhere is reported as
"FATAL ERROR" and left out.

Exits 0 when every file compiled and verified, 3 when one stopped with an
error (the files after it are not compiled) or failed its verification (it
is left in place for a look, and the files after it are compiled).

examples:
  flexel compile data/projects/english/english.txt
  flexel compile data/projects/english/english.txt -o /tmp/english.vlx
)";

// The project's own words for a source the reader ran out of.
std::string EndedEarly(const std::string& source, const TCompileForm& compiler) {
  // No lines read means an empty source; otherwise the reader ran past the last line while still
  // inside a word block.
  if (compiler.SourceLines().empty()) {
    return source + ": the project source is empty";
  }
  return source + ": the project source ends inside a word block (its end line \"#\" is " +
         "missing); " + compiler.VlxFileName() + " holds what was read before";
}

int RunCompile(const Arguments& args, Context& context) {
  const std::vector<std::string>& sources = args.Positionals();
  if (sources.empty()) {
    throw UsageError("missing PROJECT.txt");
  }
  const std::optional<std::string> output = args.Value("-o");
  // "-o=" with nothing after it is refused here instead of being handed to the compiler as an
  // empty file name.
  if (output && output->empty()) {
    throw UsageError("option '-o' needs a file name");
  }
  if (output && sources.size() > 1) {
    throw UsageError("-o names the file of one PROJECT.txt, not of " +
                     std::to_string(sources.size()));
  }
  const bool quiet = args.Has("--quiet");
  // One compiler compiles every source in turn, so the autocorrect and log settings set below
  // apply to each of them; its log lines go to standard error unless --quiet is given.
  TCompileForm compiler([&](const std::string& line) {
    if (!quiet) context.err << line + '\n';
  });
  compiler.SetAutoCorrect(!args.Has("--no-autocorrect"));
  compiler.SetTestPageLog(TestPageLog::Summary);
  bool allVerified = true;
  for (const std::string& source : sources) {
    CompileVerdict verdict;
    try {
      // A ListIndexError means the reader ran out of source lines; it is rethrown as an Error with
      // the project's own message, which ends the loop, so the sources after it are not compiled.
      verdict = output ? compiler.CompileProject(source, *output) : compiler.CompileProject(source);
    } catch (const ListIndexError&) {
      throw Error(EndedEarly(source, compiler));
    }
    // A file that fails its verification is reported, and the loop goes on with the next source;
    // the failure shows only in the exit code.
    if (verdict.verified) continue;
    allVerified = false;
    context.err << "flexel compile: " << source << ": the written file " << verdict.vlxFileName
                << " failed its verification (" << verdict.reason << ")\n";
  }
  // Exit 3 when any written file failed its verification, 0 when all of them passed.
  return allVerified ? kExitOk : kExitFailure;
}

}  // namespace

const Command& CompileCommand() {
  static const Command command{"compile",
                               "[-o FILE] [--no-autocorrect] [--quiet] PROJECT.txt...",
                               "Compile project sources into VLX files",
                               kCompileHelp,
                               kCompileOptions,
                               &RunCompile};
  return command;
}

}  // namespace flexel::cli
