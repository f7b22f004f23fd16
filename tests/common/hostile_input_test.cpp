// VLX files whose size table claims more than any stream may hold.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/vlx_reader.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/storage/compound_file.h"
#include "tests/expect_message.h"

namespace flexel {
namespace {

namespace fs = std::filesystem;

struct ClaimCase {
  const char* label;
  const char* claimed;  // the recorded decompressed length
  const char* message;  // of the open that reads ".index"
};

class VlxSizeClaim : public ::testing::TestWithParam<ClaimCase> {
 protected:
  void SetUp() override {
    m_path = (fs::temp_directory_path() /
              ("flexel_vlx_claim_" + std::to_string(::getpid()) + "_" + GetParam().label + ".vlx"))
                 .string();
  }
  void TearDown() override { fs::remove(m_path); }

  // A good file except for the claimed length of stream (storage) of the given key.
  void Write(const std::string& claimedKey) {
    storage::CompoundFileWriter file;
    std::vector<std::string> sizes;
    auto add = [&](storage::StorageBuilder& where, const std::string& key, const std::string& name,
                   const std::vector<std::string>& lines) {
      const std::string bytes = SaveTextLines(lines);
      where.WriteStream(name, CompressStream(bytes));
      sizes.push_back(key + "=" +
                      (key == claimedKey ? GetParam().claimed : std::to_string(bytes.size())));
    };
    add(file.Root(), ";.header", ".header", {"NAME=x"});
    add(file.Root(), ";.index", ".index", {"walk"});
    add(file.Root().CreateStorage("walk"), "walk;1", "1", {"<p>walked</p>"});
    file.Root().WriteStream(kSizesStream, SaveTextLines(sizes));
    file.Root().WriteStream(kCompressStream, SaveTextLines({"YES"}));
    file.Save(m_path);
  }

  std::string m_path;
};

TEST_P(VlxSizeClaim, OfARootStreamFailsTheOpen) {
  Write(";.index");
  EXPECT_THROW_MSG(const Tvlx vlx(m_path), FileError, GetParam().message);
}

TEST_P(VlxSizeClaim, OfAPageGivesTheEmptyPage) {
  Write("walk;1");
  const Tvlx vlx(m_path);
  ASSERT_TRUE(vlx.ContainsWord("walk"));
  EXPECT_EQ(vlx.PageText("walk", 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Claims, VlxSizeClaim,
    ::testing::Values(
        ClaimCase{"FourGiB", "4294967296", "Stream \".index\" has no recorded size"},
        ClaimCase{"FourGiBLessOne", "4294967295", "Stream \".index\" has no recorded size"},
        ClaimCase{"HexFourGiBLessOne", "$FFFFFFFF", "Stream \".index\" has no recorded size"},
        ClaimCase{"TwoGiB", "2147483647",
                  "Stream \".index\" has a recorded size over 67108864 bytes"}),
    [](const auto& info) { return std::string(info.param.label); });

// The size table is bounded by the file's own size, not by the 64 MiB of one page: a table
// that claims more than the old bound and more than the file holds is refused at the open,
// before anything of it is read.
TEST(VlxSizeTable, ClaimingMoreThanTheFileIsRefused) {
  const std::string path =
      (fs::temp_directory_path() / ("flexel_vlx_sizes_" + std::to_string(::getpid()) + ".vlx"))
          .string();
  storage::CompoundFileWriter file;
  file.Root().WriteStream(".header", SaveTextLines({"NAME=x"}));
  file.Root().WriteStream(".index", SaveTextLines({"walk"}));
  file.Root().WriteStream(kSizesStream, SaveTextLines({";.header=8", ";.index=6"}));
  file.Save(path);
  {
    const Tvlx vlx(path);
    EXPECT_EQ(vlx.SizeLines().size(), 2u);
  }
  // The directory entry of ".sizes": its UTF-16 name, the name's length in bytes at 0x40 and
  // the stream's size at 0x78.
  std::string bytes = file::ReadFileWhole(path, 1 << 20);
  std::string name;
  for (const char c : std::string(kSizesStream)) name += std::string{c, '\0'};
  std::size_t entry = std::string::npos;
  for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1)) {
    if (at % 128 == 0 && at + 128 <= bytes.size() &&
        static_cast<unsigned char>(bytes[at + 0x40]) == name.size() + 2) {
      entry = at;
    }
  }
  ASSERT_NE(entry, std::string::npos);
  const std::uint32_t claimed = (80u << 20) + 1;  // over 64 MiB and over the file
  ASSERT_LT(bytes.size(), claimed);
  for (int i = 0; i < 4; ++i) bytes[entry + 0x78 + i] = static_cast<char>(claimed >> (8 * i));
  file::WriteFileWhole(path, bytes);
  EXPECT_THROW_MSG(const Tvlx vlx(path), FileError, "Stream \".sizes\" cannot be read");
  fs::remove(path);
}

}  // namespace
}  // namespace flexel
