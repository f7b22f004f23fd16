#pragma once
// The program's built-in files (Qt resources under ":/flexel/"): the five files every HTML folder
// starts with, the error-report template and the pictures of the windows.

#include <QByteArray>
#include <QString>

namespace flexel::desktop {

// Registers the resources with Qt (they live in a static library); ResourceBytes does it too.
void InitProgramResources();
// The bytes of resource name (for example "FLEXEL6_FILE05" or "errorreport"). Throws
// flexel::Error when the program has no such resource.
[[nodiscard]] QByteArray ResourceBytes(const QString& name);
// Writes the resource into fileName whole, replacing what was there. Throws FileError.
void ExtractResourceFile(const QString& name, const QString& fileName);
// Creates htmlDir when it does not exist and fills it with the five start files; a folder that
// exists is left as it is, even when files are missing. Returns whether it was filled.
bool PrepareHtmlDir(const QString& htmlDir);

}  // namespace flexel::desktop
