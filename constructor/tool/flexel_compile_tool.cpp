// flexel_compile_tool [--no-autocorrect] [--quiet] SOURCE.txt...: compiles project sources into
// VLX files beside them, printing the compile log unless --quiet. Exits 1 when a file stopped
// with an error or failed its verification, so a build that compiles projects fails with it.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "constructor/compileform_unit.h"

int main(int argc, char** argv) {
  std::vector<std::string> sources;
  bool autoCorrect = true;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-autocorrect") {
      autoCorrect = false;
    } else if (arg == "--quiet") {
      quiet = true;
    } else {
      sources.push_back(arg);
    }
  }
  if (sources.empty()) {
    std::fprintf(stderr, "usage: flexel_compile_tool [--no-autocorrect] [--quiet] SOURCE.txt...\n");
    return 2;
  }
  flexel::TCompileForm compiler([quiet](const std::string& line) {
    if (!quiet) std::printf("%s\n", line.c_str());
  });
  compiler.SetAutoCorrect(autoCorrect);
  std::vector<flexel::CompileVerdict> verdicts;
  try {
    verdicts = compiler.CompileFiles(sources);
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "flexel_compile_tool: %s\n", e.what());
    return 1;
  }
  std::fflush(stdout);
  for (const auto& verdict : verdicts) {
    if (verdict.verified) continue;
    std::fprintf(stderr, "flexel_compile_tool: %s: the written file failed its verification (%s)\n",
                 verdict.sourcePath.c_str(), verdict.reason.c_str());
  }
  return flexel::AllVerified(verdicts) ? 0 : 1;
}
