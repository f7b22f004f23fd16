/*
 * Checks whole-file reading and writing together with the file descriptor wrapper. Each test works
 * in its own temporary folder. Directory counts prove that a write, whether it succeeds or fails,
 * leaves only the target and no temporary file. Error messages must name the path and give the
 * system reason or the size limit. The umask and the file-size limit are changed for the process
 * and put back inside the test.
 */
#include "platform/file/whole_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/core/error.h"
#include "platform/file/file_descriptor.h"
#include "tests/expect_message.h"

namespace flexel::file {
namespace {

namespace fs = std::filesystem;

// The folder name joins the process id and the test name, so parallel runs and separate tests do
// not collide. Leftovers are removed before use and again on destruction.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = fs::temp_directory_path() /
             ("flexel_file_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  ~TempDir() { fs::remove_all(m_path); }
  [[nodiscard]] std::string file(const std::string& name) const { return (m_path / name).string(); }
  [[nodiscard]] const fs::path& path() const { return m_path; }
  // Counts the entries of the folder. Tests use it to show that no temporary file remains beside
  // the target.
  [[nodiscard]] std::size_t count() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(m_path), fs::directory_iterator()));
  }

 private:
  fs::path m_path;
};

// The umask of the process for the life of the object.
class ScopedUmask {
 public:
  // umask returns the mask it replaces, which the destructor puts back.
  explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
  ~ScopedUmask() { ::umask(m_old); }

 private:
  mode_t m_old;
};

TEST(WholeFile, WriteReplacesTheFileAndLeavesNoTemporaryFiles) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  WriteFileWhole(path, "first version");
  WriteFileWhole(path, "second");
  EXPECT_EQ(ReadFileWhole(path, 100), "second");
  // A single entry means the second write replaced the file, not added a copy.
  EXPECT_EQ(dir.count(), 1u);
}

TEST(WholeFile, ErrorsNameTheFile) {
  TempDir dir;
  const std::string path = dir.file("out.bin");
  WriteFileWhole(path, "0123456789");
  // A 10-byte file against a 9-byte limit is refused and reported by size.
  EXPECT_THROW_MSG((void)ReadFileWhole(path, 9), FileError,
                   "Cannot read \"" + path + "\": larger than 9 bytes");
  EXPECT_THROW_MSG((void)ReadFileWhole(dir.path().string(), 9), FileError,
                   "Cannot read \"" + dir.path().string() + "\": not a regular file");
  const std::string missing = dir.file("none/out.bin");
  EXPECT_THROW_MSG(WriteFileWhole(missing, "x"), FileError,
                   "Cannot write \"" + missing + "\": No such file or directory");
}

// A limit equal to the size is accepted: 10 bytes with limit 10, and an empty file with limit 0.
TEST(WholeFile, ReadUpToTheLimitExactly) {
  TempDir dir;
  const std::string path = dir.file("ten.bin");
  WriteFileWhole(path, "0123456789", false);
  EXPECT_EQ(ReadFileWhole(path, 10), "0123456789");
  WriteFileWhole(path, "", false);
  EXPECT_EQ(ReadFileWhole(path, 0), "");
}

TEST(WholeFile, MissingFileIsNothingOrAnError) {
  TempDir dir;
  const std::string missing = dir.file("none.bin");
  EXPECT_FALSE(ReadFileWholeIfExists(missing, 10).has_value());
  EXPECT_THROW_MSG((void)ReadFileWhole(missing, 10), FileError,
                   "Cannot open \"" + missing + "\": No such file or directory");
}

TEST(WholeFile, StatusOfTheFileReadIsGiven) {
  TempDir dir;
  const std::string path = dir.file("a.bin");
  WriteFileWhole(path, "abc");
  struct stat info {};
  // The status is filled from the file that was read, so its inode matches a separate stat of the
  // path.
  ASSERT_EQ(ReadFileWholeIfExists(path, 10, &info), "abc");
  struct stat direct {};
  ASSERT_EQ(::stat(path.c_str(), &direct), 0);
  EXPECT_EQ(info.st_ino, direct.st_ino);
  EXPECT_EQ(info.st_size, 3);
}

TEST(WholeFile, NewFilesTakeTheirModeFromTheUmask) {
  TempDir dir;
  for (const mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
    const std::string path = dir.file("mode" + std::to_string(mask));
    {
      ScopedUmask scoped(mask);
      WriteFileWhole(path, "x");
    }
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // New files get 0666 less the mask: with 027 that is 0640.
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask) << "umask " << std::oct << mask;
  }
}

TEST(WholeFile, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  // A folder that is not empty cannot be replaced by a file.
  const std::string folder = dir.file("folder");
  fs::create_directories(folder + "/inside");
  EXPECT_THROW_MSG(WriteFileWhole(folder, "bytes"), FileError,
                   "Cannot write \"" + folder + "\": Is a directory");
  EXPECT_TRUE(fs::is_directory(folder + "/inside"));
  // The folder is still the only entry, so the temporary file was removed after the failed rename.
  EXPECT_EQ(dir.count(), 1u);
}

TEST(WholeFile, FailedWriteKeepsTheOldFileWholeAndLeavesNoHalfFile) {
  TempDir dir;
  const std::string path = dir.file("kept.txt");
  WriteFileWhole(path, "old text");
  // Files may grow to 16 bytes only: the write of 100 fails part way (EFBIG, the signal ignored).
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error =
      test_support::ErrorOf([&] { WriteFileWhole(path, std::string(100, 'n')); });
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, "Cannot write \"" + path + "\": File too large");
  // The old content survives because the failed write never replaced the target.
  EXPECT_EQ(ReadFileWhole(path, 100), "old text");
  EXPECT_EQ(dir.count(), 1u);
}

TEST(FileDescriptor, ClosesOnceAndReportsTheClose) {
  TempDir dir;
  const std::string path = dir.file("fd.bin");
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_TRUE(fd.valid());
  // Moving leaves the source invalid, so only moved owns the descriptor.
  FileDescriptor moved(std::move(fd));
  EXPECT_FALSE(fd.valid());
  EXPECT_TRUE(moved.close());
  EXPECT_FALSE(moved.valid());
  // Closing an already closed wrapper still reports success.
  EXPECT_TRUE(moved.close());  // nothing left to close
}

}  // namespace
}  // namespace flexel::file
