#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/constructor/test_support.h"

#ifdef FLEXEL_COMPILE_TOOL

namespace flexel {
namespace {

using testing::TempDir;

struct ToolResult {
  int exitCode = -1;
  std::string out;
};

// Runs the build tool as the build does, with standard error joined to the output.
ToolResult RunTool(const std::string& arguments) {
  ToolResult result;
  const std::string command = std::string("'") + FLEXEL_COMPILE_TOOL + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.out.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(CompileTool, VerifiedFileExitsZero) {
  TempDir dir;
  dir.WriteLines("ok.txt", {"#NAME:Ok", "#TENSES", "1:A", "#WORDS", "be", "1:<p>am</p>", "#"});
  const ToolResult result = RunTool("--quiet '" + dir.file("ok.txt") + "'");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  EXPECT_EQ(result.out, "");
}

// A broken sample project must fail the build: a file that fails its verification is a
// non-zero exit, although the compile itself ran to its end.
TEST(CompileTool, FailedVerificationFailsTheRun) {
  TempDir dir;
  dir.WriteLines("bare.txt", {"#TENSES", "#WORDS"});
  dir.WriteLines("ok.txt", {"#NAME:Ok", "#TENSES", "#WORDS"});
  const ToolResult quiet =
      RunTool("--quiet '" + dir.file("bare.txt") + "' '" + dir.file("ok.txt") + "'");
  EXPECT_EQ(quiet.exitCode, 1);
  EXPECT_EQ(quiet.out, "flexel_compile_tool: " + dir.file("bare.txt") +
                           ": the written file failed its verification (its header is empty)\n");
  // The batch went on to the next file.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("ok.vlx")));

  const ToolResult logged = RunTool("'" + dir.file("bare.txt") + "'");
  EXPECT_EQ(logged.exitCode, 1);
  EXPECT_NE(logged.out.find("READY\nFile verified:\nFailed!\n\n"), std::string::npos) << logged.out;
}

TEST(CompileTool, ErrorExitsOne) {
  TempDir dir;
  dir.WriteLines("broken.txt", {"#NAME:x", "#TENSES", "#WORDS", "w"});
  const ToolResult result = RunTool("--quiet '" + dir.file("broken.txt") + "'");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, "flexel_compile_tool: List index out of bounds (0)\n");
}

}  // namespace
}  // namespace flexel

#endif  // FLEXEL_COMPILE_TOOL
