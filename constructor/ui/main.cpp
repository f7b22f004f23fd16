// flexel6vlx [PROJECT.txt]: the constructor of table-based language extensions. With a project
// file it opens the project at start; --help and --version answer without a display.

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "constructor/ui/mainform_unit.h"

namespace {

constexpr const char* kUsage =
    "usage: flexel6vlx [PROJECT.txt]\n"
    "\n"
    "Edits and compiles project sources of table-based language extensions: the\n"
    "language information, the tenses and, for every word, one HTML page per tense.\n"
    "With PROJECT.txt the project is opened at start. Project|Compile... (F9)\n"
    "turns project sources into VLX files beside them.\n"
    "\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

}  // namespace

int main(int argc, char** argv) {
  const char* project = nullptr;
  // Arguments are checked before QApplication is built, so --help and --version answer without a
  // display. Each answers at once, even after a project name.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("flexel6vlx %s\n", FLEXEL_VERSION);
      return 0;
    }
    // A lone "-" is not an option and is taken as the project name. Any other dash argument,
    // including Qt's own options, ends with exit code 2.
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      std::fprintf(stderr, "flexel6vlx: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    }
    // A second project name also ends with exit code 2.
    if (project) {
      std::fprintf(stderr, "flexel6vlx: one project at a time\n%s", kUsage);
      return 2;
    }
    project = argv[i];
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("flexel6vlx"));
  QApplication::setApplicationVersion(QStringLiteral(FLEXEL_VERSION));
  flexel::ui::TMainForm window;
  window.show();
  // The project is opened after the window is shown, so a read error appears as a box over the
  // visible window.
  if (project) window.FileOpen1Accept(QString::fromLocal8Bit(project));
  return app.exec();
}
