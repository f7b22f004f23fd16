/*
 * Runs the built command line binary named by FLEXEL_CLI as a child process and returns its exit
 * code together with its stdout and stderr text. Each run makes a fresh temporary folder and
 * writes any input text there, then points the child's standard streams at files in it, reads them
 * back after the child exits and removes the folder. The three public entry points differ only in
 * whether they pass input text or a working folder to the shared Run.
 */
#include "run_cli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace flexel::test {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

CliResult Run(const std::vector<std::string>& args, const std::string& input,
              const std::string& folder) {
  // mkdtemp overwrites the trailing XXXXXX in place, so the template must be a writable array
  // rather than a string literal.
  char pattern[] = "/tmp/flexel-cli-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  const std::filesystem::path dir(pattern);
  const std::string outPath = (dir / "out").string();
  const std::string errPath = (dir / "err").string();
  // With no input, stdin comes from /dev/null, so a child that reads gets end of file at once.
  std::string inPath = "/dev/null";
  if (!input.empty()) {
    inPath = (dir / "in").string();
    // The temporary stream is flushed and closed at the end of this statement, before the child
    // opens the file.
    std::ofstream(inPath, std::ios::binary) << input;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (!folder.empty()) {
    // The directory change is made in the child before exec, so the test process keeps its own
    // working folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  }
  // argv[0] is the binary path; the char pointers stay valid because argvText is not resized after
  // they are taken.
  std::vector<std::string> argvText{FLEXEL_CLI};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argvText) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn reports failure through its return value, and the child gets the test's own
  // environment.
  const int spawned = posix_spawn(&pid, FLEXEL_CLI, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::filesystem::remove_all(dir);
    throw std::runtime_error("cannot start " + std::string(FLEXEL_CLI));
  }
  int status = 0;
  // Blocks until the child ends, so both output files are complete before they are read.
  waitpid(pid, &status, 0);
  CliResult result;
  // A child killed by a signal is reported as 128 plus the signal number, so SIGKILL (9) gives
  // 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadAll(outPath);
  result.err = ReadAll(errPath);
  std::filesystem::remove_all(dir);
  return result;
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args) { return Run(args, {}, {}); }

CliResult RunCliWithInput(const std::vector<std::string>& args, const std::string& input) {
  return Run(args, input, {});
}

CliResult RunCliIn(const std::string& folder, const std::vector<std::string>& args) {
  return Run(args, {}, folder);
}

}  // namespace flexel::test
