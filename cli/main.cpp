#include "cli/cli.h"

// The command table: one line per command, in the order `flexel help` lists them.
int main(int argc, char** argv) {
  const flexel::cli::Command commands[] = {
      flexel::cli::ConjugateCommand(),
      flexel::cli::LanguagesCommand(),
      flexel::cli::WordsCommand(),
      flexel::cli::TensesCommand(),
      flexel::cli::AnalyzeCommand(),
      flexel::cli::EvalCommand(),
      flexel::cli::EnginesCommand(),
      flexel::cli::CheckCommand(),
      flexel::cli::MatchCommand(),
      flexel::cli::WizardCommand(),
      flexel::cli::CompileCommand(),
      flexel::cli::RegsvrCommand(),
      flexel::cli::WordinfoCommand(),
  };
  return flexel::cli::Main(argc, argv, commands);
}
