/*
 * Reads a regular file whole into a string under a byte limit, and replaces a file whole by
 * writing a uniquely named temporary file beside it and renaming that over the target. Failures
 * become FileError messages built by ThrowSystem from the path and the strerror text of the errno
 * value. After the temporary file exists, every failure tries to unlink it before throwing.
 */
#include "platform/storage/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/error.h"
#include "platform/storage/file_descriptor.h"

namespace flexel::storage {
namespace {

// Message shape: what, the path in double quotes, then the strerror text, e.g. Cannot open
// "a.txt": No such file or directory.
[[noreturn]] void ThrowSystem(const std::string& what, const std::string& path, int err) {
  throw FileError(what + " \"" + path + "\": " + std::strerror(err));
}

}  // namespace

std::string ReadFileWhole(const std::string& path, std::size_t limit) {
  detail::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));  // a FIFO must not block
  if (fd.get() < 0) ThrowSystem("Cannot open", path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) ThrowSystem("Cannot read", path, errno);
  // Only regular files pass, so st_size below is a real length; devices and FIFOs are refused
  // here.
  if (!S_ISREG(st.st_mode)) throw FileError("Cannot read \"" + path + "\": not a regular file");
  auto tooLarge = [&] {
    return FileError("Cannot read \"" + path + "\": larger than " + std::to_string(limit) +
                     " bytes");
  };
  // Early refusal from the size seen at open time, before any byte is read. Example: limit 1000
  // and st_size 1001 throws at once.
  if (static_cast<std::uint64_t>(st.st_size) > limit) throw tooLarge();
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  // The file may change while it is read: read to its end, never past the limit.
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    // A read interrupted by a signal is retried rather than reported.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowSystem("Cannot read", path, errno);
    if (n == 0) break;
    // Checked before appending, so bytes never exceeds limit: exactly limit bytes is accepted, and
    // one byte more throws even when fstat saw a smaller file.
    if (bytes.size() + static_cast<std::size_t>(n) > limit) throw tooLarge();
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

void WriteFileWhole(const std::string& path, std::string_view bytes, bool durable) {
  // Shared by every call in the process; with the pid it gives names such as data.xml.tmp4242-7.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int raw = -1;
  for (int attempt = 0; attempt < 100 && raw < 0; ++attempt) {
    temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // O_EXCL refuses an existing name, so a leftover file is never reused; EEXIST only moves on to
    // the next counter value.
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) ThrowSystem("Cannot write", path, errno);
  }
  // All 100 names were taken; reported as EEXIST against the target path.
  if (raw < 0) ThrowSystem("Cannot write", path, EEXIST);
  detail::Fd fd(raw);
  auto fail = [&](int err) {
    ::unlink(temp.c_str());
    ThrowSystem("Cannot write", path, err);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop resumes at done until all are written.
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    done += static_cast<std::size_t>(n);
  }
  // The bytes reach the disk before the rename makes them visible under path.
  if (durable && ::fsync(fd.get()) != 0) fail(errno);
  // Checked because some write errors are reported only when the descriptor is closed.
  if (!fd.close()) fail(errno);
  // The temporary file sits in the target's folder, so rename replaces path in one step and
  // readers see either the old or the new file.
  if (::rename(temp.c_str(), path.c_str()) != 0) fail(errno);
}

}  // namespace flexel::storage
