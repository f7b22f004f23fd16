// freeflexel: the desktop program. Answers --help and --version without a display, then opens
// the main window and, when given, a language extension file as the Open command would.

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstring>
#include <iostream>
#include <string>

#include "desktop/app_folders.h"
#include "desktop/ui/error_report.h"
#include "desktop/ui/mainform.h"
#include "platform/registry/registry.h"

namespace {

// Printed for --help and after every usage error.
constexpr const char* kUsage =
    "Usage: freeflexel [--registry DIR] [FILE]\n"
    "\n"
    "Opens the FreeFlexel window; with FILE (a language extension, *.xml or *.vlx) that file is\n"
    "opened at start as File > Open would.\n"
    "\n"
    "  --registry DIR  registry folder of the engines and the settings (default:\n"
    "                  $FLEXEL_REGISTRY, else $XDG_CONFIG_HOME/flexel/registry/)\n"
    "  --help          show this text and exit\n"
    "  --version       show the version and exit\n";

// Exit code 2 marks a command-line mistake; failures to get a display or build the window return
// 1.
int UsageError(const std::string& message) {
  std::cerr << "freeflexel: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  // All arguments are parsed before any Qt object exists, so --help and --version work without a
  // display. Arguments are taken in order, so an earlier bad option returns before a later --help
  // is seen.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << flexel::desktop::ProgramTitle() << "\n";
      return 0;
    }
    // Accepts both "--registry DIR" and "--registry=DIR". The folder is applied while parsing,
    // before the main window is built.
    if (arg == "--registry" || arg.starts_with("--registry=")) {
      std::string folder;
      if (arg == "--registry") {
        if (i + 1 >= argc) return UsageError("option '--registry' needs a folder");
        folder = argv[++i];
      } else {
        folder = arg.substr(std::strlen("--registry="));
      }
      if (folder.empty()) return UsageError("option '--registry' needs a folder");
      flexel::registry::SetRegistryFolder(folder);
    } else if (arg.starts_with("-") && arg != "-") {
      return UsageError("unknown option '" + arg + "'");
    } else if (file.empty()) {
      file = arg;
    } else {
      return UsageError("only one FILE can be opened");
    }
  }

  // With QT_QPA_PLATFORM set, Qt may run on a platform that needs neither variable, so that case
  // is let through.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::cerr << "freeflexel: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so its "
                 "window cannot open; the command-line tool flexel works without one.\n";
    return 1;
  }
  // Qt WebEngine shares OpenGL contexts with the widgets; this must precede the application.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  // Created only after the attribute above has been set.
  flexel::desktop::TFlexelApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("FreeFlexel"));
  QCoreApplication::setApplicationVersion(QString::fromStdString(flexel::desktop::ProgramVersion()));

  // A constructor exception is shown in a dialog and ends the program with 1 before any window
  // appears.
  std::unique_ptr<flexel::desktop::Tmainform> window;
  try {
    window = std::make_unique<flexel::desktop::Tmainform>();
  } catch (const std::exception& error) {
    flexel::desktop::ShowTopLevelError(QString::fromUtf8(error.what()));
    return 1;
  }
  window->show();
  if (!file.empty()) {
    // Made absolute now, against the folder the program started in.
    const QString path = QFileInfo(QString::fromLocal8Bit(file.c_str())).absoluteFilePath();
    // A zero delay runs the lambda once the event loop has started, so the window is already shown
    // when errors appear. Capturing window by reference holds because it lives until main returns
    // after exec.
    QTimer::singleShot(0, window.get(), [&window, path] {
      try {
        if (!QFileInfo(path).isFile()) {
          flexel::desktop::ShowTopLevelError(
              QCoreApplication::translate("main", "The file %1 does not exist.").arg(path));
        } else if (!window->OpenFile(path)) {
          flexel::desktop::ShowTopLevelError(
              QCoreApplication::translate("main", "%1 could not be opened: it is not a language "
                                                  "extension (*.xml, *.vlx), its engine is not "
                                                  "registered, or it holds no language.")
                  .arg(path));
        }
      } catch (const std::exception& error) {
        flexel::desktop::ShowTopLevelError(QString::fromUtf8(error.what()));
      }
    });
  }
  return app.exec();
}
