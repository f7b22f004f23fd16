#pragma once
// The one way files are read and written whole: reading with a size bound, writing that never
// leaves a half-written file behind (a temporary file in the same folder, renamed over the
// target), new files getting the permissions the umask leaves of rw-rw-rw-. Every failure is a
// FileError worded one way: Cannot <action> "<path>": <reason>.

#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/error.h"

#pragma GCC visibility push(default)

namespace flexel::file {

// The FileError "Cannot <action> "<path>": <reason>".
[[nodiscard]] FileError Failure(std::string_view action, const std::string& path,
                                std::string_view reason);
// The same with the system's text for errno value error as the reason.
[[nodiscard]] FileError SystemFailure(std::string_view action, const std::string& path, int error);

// The bytes of a regular file. Throws FileError when it cannot be read or exceeds limit bytes.
[[nodiscard]] std::string ReadFileWhole(const std::string& path, std::size_t limit);
// The same, but nothing when path does not exist; info, when given, receives the file's status
// as it was opened (callers that cache what they read compare it later).
[[nodiscard]] std::optional<std::string> ReadFileWholeIfExists(const std::string& path,
                                                               std::size_t limit,
                                                               struct stat* info = nullptr);

// Replaces path by bytes in one step. Throws FileError naming path; on failure path is as it
// was and no temporary file is left. With durable the bytes reach the disk before the rename
// (what cannot be made again: settings, registry hives, compiled files); files that can be made
// again (pages, extracted pictures) skip the wait.
void WriteFileWhole(const std::string& path, std::string_view bytes, bool durable = true);

}  // namespace flexel::file

#pragma GCC visibility pop
