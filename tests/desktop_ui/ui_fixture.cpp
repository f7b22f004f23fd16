/*
 * Implements the window-test helpers: engine registration and file paths are built from FLEXEL_*
 * build definitions, and EmptyDataHome resets the XDG data folder. EmptyDataHome stops the run
 * with qFatal when XDG_DATA_HOME is empty, so nothing is removed unless the environment names a
 * folder.
 */
#include "tests/desktop_ui/ui_fixture.h"

#include <QDir>
#include <QtGlobal>

#include "platform/automation/client.h"

namespace flexel::desktop::testing {

void RegisterEngines() {
  automation::RegisterServer(FLEXEL_LEXORO5XML_PLUGIN);
  automation::RegisterServer(FLEXEL_LEXORO5VLX_PLUGIN);
}

QString BundledLanguage(const QString& name) {
  return QStringLiteral(FLEXEL_SOURCE_DIR "/data/languages/") + name;
}

QString TestFile(const QString& name) { return QStringLiteral(FLEXEL_TEST_DATA "/desktop/") + name; }

QString SampleVlx() { return QStringLiteral(FLEXEL_BUILD_DIR "/data/english.vlx"); }

void EmptyDataHome() {
  const QString home = qEnvironmentVariable("XDG_DATA_HOME");
  if (home.isEmpty()) qFatal("XDG_DATA_HOME must name the test's own folder");
  QDir(home).removeRecursively();
  QDir().mkpath(home);
}

}  // namespace flexel::desktop::testing
