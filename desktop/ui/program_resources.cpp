/*
 * Reads the program's built-in files from Qt's resource system under ":/flexel/" and copies them
 * to disk. ResourceBytes registers the resources before each read, so callers need not call
 * InitProgramResources first. ExtractResourceFile goes through ResourceBytes. PrepareHtmlDir
 * extracts five named resources into a new HTML folder: it fills the folder under a ".partial"
 * name and renames it into place only after every file is written.
 */
#include "desktop/ui/program_resources.h"

#include <QDir>
#include <QFile>
#include <string_view>

#include "platform/core/error.h"
#include "platform/file/whole_file.h"

// Resources of a static library are registered by hand; once is enough.
static void InitResourcesOnce() {
  // A function-local static is initialised exactly once, even when several threads reach it first,
  // so Q_INIT_RESOURCE runs on the first call only, however often InitProgramResources is called.
  static const bool done = [] {
    Q_INIT_RESOURCE(resources);
    return true;
  }();
  (void)done;
}

namespace flexel::desktop {

void InitProgramResources() { InitResourcesOnce(); }

QByteArray ResourceBytes(const QString& name) {
  InitProgramResources();
  QFile file(QStringLiteral(":/flexel/") + name);
  if (!file.open(QIODevice::ReadOnly)) {
    // A missing name and a resource that cannot be opened both end here; the message carries the
    // name as asked, without the ":/flexel/" prefix.
    throw Error("The program has no resource " + name.toStdString());
  }
  return file.readAll();
}

void ExtractResourceFile(const QString& name, const QString& fileName) {
  const QByteArray bytes = ResourceBytes(name);
  file::WriteFileWhole(fileName.toStdString(),
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                       false);
}

bool PrepareHtmlDir(const QString& htmlDir) {
  QString folder = htmlDir;
  while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  if (QDir(folder).exists()) return false;
  // Filled beside its place and renamed, so a failure never leaves a half-filled folder that
  // later starts would take as complete.
  const QString partial = folder + QStringLiteral(".partial");
  // Removes leftovers of an earlier run that stopped between mkpath and rename.
  QDir(partial).removeRecursively();
  if (!QDir().mkpath(partial)) {
    throw FileError("Cannot create the folder " + partial.toStdString());
  }
  // Each row pairs a resource name with the file name it gets in the folder.
  static const char* const kFiles[][2] = {
      {"FLEXEL6_FILE01", "frontpage_template.html"}, {"FLEXEL6_FILE02", "index_template.html"},
      {"FLEXEL6_FILE03", "logobar.gif"},             {"FLEXEL6_FILE04", "refresh.gif"},
      {"FLEXEL6_FILE05", "style_template.css"},
  };
  try {
    for (const auto& file : kFiles) {
      ExtractResourceFile(QString::fromLatin1(file[0]),
                          partial + QLatin1Char('/') + QString::fromLatin1(file[1]));
    }
  } catch (...) {
    // Any failure while extracting removes the partial folder and rethrows the same exception.
    QDir(partial).removeRecursively();
    throw;
  }
  // A failed rename also removes the partial folder, so no ".partial" is left behind.
  if (!QDir().rename(partial, folder)) {
    QDir(partial).removeRecursively();
    throw FileError("Cannot create the folder " + folder.toStdString());
  }
  return true;
}

}  // namespace flexel::desktop
