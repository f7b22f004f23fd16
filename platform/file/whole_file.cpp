/*
 * Reads and writes files whole on POSIX calls, with every failure turned into a FileError built by
 * Failure or SystemFailure. ReadFileWholeIfExists opens without blocking, accepts only regular
 * files and holds the size limit both before and while reading; ReadFileWhole builds on it and
 * turns absence into an error. WriteFileWhole writes to a fresh temporary file next to the target,
 * optionally syncs it, closes it and renames it over the target, removing the temporary file on
 * any failure after it was created.
 */
#include "platform/file/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/file/file_descriptor.h"

namespace flexel::file {

// For example action "read", path /a/b and reason "not a regular file" give: Cannot read "/a/b":
// not a regular file.
FileError Failure(std::string_view action, const std::string& path, std::string_view reason) {
  return FileError("Cannot " + std::string(action) + " \"" + path + "\": " + std::string(reason));
}

FileError SystemFailure(std::string_view action, const std::string& path, int error) {
  return Failure(action, path, std::strerror(error));
}

std::optional<std::string> ReadFileWholeIfExists(const std::string& path, std::size_t limit,
                                                 struct stat* info) {
  // O_NONBLOCK: a FIFO in place of the file must not hang the reader.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    if (errno == ENOENT) return std::nullopt;
    throw SystemFailure("open", path, errno);
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) throw SystemFailure("read", path, errno);
  // Directories, FIFOs and devices are refused here, so the read loop below only ever sees regular
  // file data.
  if (!S_ISREG(st.st_mode)) throw Failure("read", path, "not a regular file");
  const auto tooLarge = [&] {
    return Failure("read", path, "larger than " + std::to_string(limit) + " bytes");
  };
  // The status size is checked first so an oversized file fails before any memory is reserved; the
  // loop repeats the check because the file can grow after fstat.
  if (static_cast<std::uint64_t>(st.st_size) > limit) throw tooLarge();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  // The file may change while it is read: read to its end, never past the limit.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SystemFailure("read", path, errno);
    if (n == 0) break;
    // With limit 100 and a file that grew from 80 to 120 bytes, one read returns 120, 0 + 120 >
    // 100, and the call throws instead of returning a truncated or oversized result.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) throw tooLarge();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  // info gets the status taken at open time, not after the read, so a later comparison notices any
  // change since then.
  if (info) *info = st;
  return bytes;
}

std::string ReadFileWhole(const std::string& path, std::size_t limit) {
  auto bytes = ReadFileWholeIfExists(path, limit);
  // Absence is reported exactly like an open that failed with ENOENT.
  if (!bytes) throw SystemFailure("open", path, ENOENT);
  return std::move(*bytes);
}

void WriteFileWhole(const std::string& path, std::string_view bytes, bool durable) {
  // Shared by all threads; the atomic increment gives each attempt in this process a distinct
  // name, and the process id separates concurrent processes.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  FileDescriptor fd;
  // The temporary file is created new (O_EXCL) with mode 0666, which the umask narrows, so
  // files get the permissions the user chose for new files.
  for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
    // The temporary name extends path, so it lies in the same folder and file system and rename
    // can replace the target in one step.
    temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = FileDescriptor(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // Only a name collision (EEXIST) leads to another try; any other open error ends the write at
    // once.
    if (!fd.valid() && errno != EEXIST) throw SystemFailure("write", path, errno);
  }
  if (!fd.valid()) throw SystemFailure("write", path, EEXIST);
  // Throws after closing and removing the temporary file, so every later failure leaves the target
  // untouched.
  const auto fail = [&](int error) {
    fd.reset();
    ::unlink(temp.c_str());
    throw SystemFailure("write", path, error);
  };
  std::size_t done = 0;
  // write may accept fewer bytes than asked; the loop continues from done until all are written.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    done += static_cast<std::size_t>(n);
  }
  if (durable && ::fsync(fd.get()) != 0) fail(errno);
  // Delayed write errors can surface only at close, so its result decides whether the rename
  // happens.
  if (!fd.close()) fail(errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace flexel::file
