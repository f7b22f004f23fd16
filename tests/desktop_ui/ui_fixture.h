#pragma once
// What every window test of the desktop program needs: both engine plug-ins registered in the
// test's own registry folder, and paths of the bundled and test files.

#include <QString>

namespace flexel::desktop::testing {

// Registers lexoro5xml and lexoro5vlx in the registry folder of this test (FLEXEL_REGISTRY).
void RegisterEngines();
// data/languages/<name> of the source tree.
[[nodiscard]] QString BundledLanguage(const QString& name);
// tests/data/desktop/<name>.
[[nodiscard]] QString TestFile(const QString& name);
// A sample VLX file the build compiles (build/data/english.vlx).
[[nodiscard]] QString SampleVlx();
// Removes and recreates the test's XDG data folder, so start-up finds nothing of earlier runs.
void EmptyDataHome();

}  // namespace flexel::desktop::testing
