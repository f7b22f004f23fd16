/*
 * Checks the compound file writer and reader. CompoundFileWriter builds a tree of storages and
 * streams and serializes it, and OpenCompoundFile or TryOpenCompoundFile reads it back as a
 * Storage. A Storage lists its children, finds names without regard to case, and reads a stream
 * whole or piece by piece up to a size limit. The tests cover name rules, stream sizes around the
 * mini-stream boundary, files from another writer, and raw bytes: each written storage must be a
 * red-black tree in directory order. Files with looping chains, false sizes, cuts, single damaged
 * bytes or long sibling chains must give named FileErrors or partial results, never wrong bytes or
 * a hang.
 */
#include "platform/storage/compound_file.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "tests/expect_message.h"

namespace flexel::storage {
namespace {

namespace fs = std::filesystem;
using file::ReadFileWhole;
using file::WriteFileWhole;

class TempDir {
 public:
  // The folder name joins the process id and the test name, so parallel test processes and
  // different tests do not share a folder. Removing it first clears what an earlier crashed run
  // left there.
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = fs::temp_directory_path() /
             ("flexel_storage_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(m_path);
    fs::create_directories(m_path);
  }
  // Removing the folder in the destructor cleans up even when an ASSERT returns early.
  ~TempDir() { fs::remove_all(m_path); }
  [[nodiscard]] std::string file(const std::string& name) const { return (m_path / name).string(); }
  [[nodiscard]] const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// A tree with a root stream, a word storage with two streams, a nested storage and an empty one.
std::string SampleFile() {
  CompoundFileWriter writer;
  writer.Root().WriteStream(".header", "header bytes");
  auto& word = writer.Root().CreateStorage("be");
  word.WriteStream("1", "page one");
  // 10000 bytes is more than the 4096-byte cutoff, so this stream gets regular sectors while the
  // short ones go into the mini stream.
  word.WriteStream("2", std::string(10000, 'x'));  // beyond the small-block cutoff
  word.CreateStorage("inner").WriteStream("deep", "deep bytes");
  writer.Root().CreateStorage("_images");
  return writer.Serialize();
}

TEST(CompoundFile, WrittenTreeReadsBackWithNestingAndContent) {
  TempDir dir;
  const std::string path = dir.file("a.vlx");
  WriteFileWhole(path, SampleFile());

  Storage root = OpenCompoundFile(path);
  std::vector<std::string> names;
  for (const auto& child : root.Children()) {
    // Storages show as "name/" and streams as "name=size", e.g. ".header=12" for the 12-byte
    // header text.
    names.push_back(child.name + (child.isStorage ? "/" : "=" + std::to_string(child.size)));
  }
  // Sorting first means the check does not depend on the order Children reports.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".header=12", "_images/", "be/"}));
  EXPECT_EQ(root.ReadStream(".header", 100), "header bytes");

  auto word = root.OpenStorage("be");
  ASSERT_TRUE(word);
  EXPECT_EQ(word->ReadStream("1", 100), "page one");
  // The limit of 20000 is above the 10000-byte size, so the whole stream comes back.
  EXPECT_EQ(word->ReadStream("2", 20000), std::string(10000, 'x'));
  auto inner = word->OpenStorage("inner");
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->ReadStream("deep", 100), "deep bytes");
  auto images = root.OpenStorage("_images");
  ASSERT_TRUE(images);
  EXPECT_TRUE(images->Children().empty());
}

TEST(CompoundFile, MissingElementsAndWrongKindGiveNothing) {
  TempDir dir;
  WriteFileWhole(dir.file("a.vlx"), SampleFile());
  Storage root = OpenCompoundFile(dir.file("a.vlx"));
  // ReadStream and OpenStorage return an empty optional for a missing name instead of throwing.
  EXPECT_FALSE(root.ReadStream("nothing", 100));
  EXPECT_FALSE(root.OpenStorage("nothing"));
  EXPECT_FALSE(root.OpenStorage(".header"));  // a stream, not a storage
  EXPECT_FALSE(root.ReadStream("be", 100));   // a storage, not a stream
}

TEST(CompoundFile, NamesAreFoundWithoutRegardToCase) {
  TempDir dir;
  WriteFileWhole(dir.file("a.vlx"), SampleFile());
  Storage root = OpenCompoundFile(dir.file("a.vlx"));
  auto word = root.OpenStorage("BE");
  ASSERT_TRUE(word);
  EXPECT_EQ(word->Name(), "be");
  // FindStream returns the stored spelling of the name, not the spelling asked for.
  EXPECT_EQ(root.FindStream(".HEADER"), ".header");
  // "ß" has no single-character upper case, so under simple case mapping "straße" and "STRASSE"
  // differ in length and do not match.
  EXPECT_TRUE(SameElementName("straße", "STRASSE") == false);  // simple case mapping only
  EXPECT_TRUE(SameElementName("Éa", "éA"));
}

TEST(CompoundFile, BuilderReusesStoragesAndReplacesStreams) {
  CompoundFileWriter writer;
  auto& first = writer.Root().CreateStorage("be");
  first.WriteStream("1", "old");
  // Asking for an existing storage under another letter case returns the same builder object.
  auto& again = writer.Root().CreateStorage("Be");
  EXPECT_EQ(&first, &again);
  // Writing a stream under an existing name replaces its bytes, so "1" reads back as "new" and the
  // storage holds only two streams.
  again.WriteStream("1", "new");
  again.WriteStream("2", "two");

  TempDir dir;
  writer.Save(dir.file("b.vlx"));
  Storage root = OpenCompoundFile(dir.file("b.vlx"));
  ASSERT_EQ(root.Children().size(), 1u);
  auto word = root.OpenStorage("be");
  ASSERT_TRUE(word);
  EXPECT_EQ(word->Children().size(), 2u);
  EXPECT_EQ(word->ReadStream("1", 100), "new");
}

TEST(CompoundFile, StreamAndStorageCannotShareAName) {
  CompoundFileWriter writer;
  writer.Root().WriteStream(".sizes", "x");
  writer.Root().CreateStorage("word");
  // Streams and storages share one set of names per storage, compared without regard to case, so
  // ".SIZES" collides with ".sizes".
  EXPECT_THROW_MSG(writer.Root().CreateStorage(".SIZES"), Error,
                   "Cannot create storage \".SIZES\": a stream has that name");
  EXPECT_THROW_MSG(writer.Root().WriteStream("word", "x"), Error,
                   "Cannot create stream \"word\": a storage has that name");
}

struct NameCase {
  const char* label;
  std::string name;
  std::string message;  // empty: accepted
};

class ElementNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ElementNames, AreCheckedAsTheFormatRequires) {
  const NameCase& c = GetParam();
  // IsValidElementName and both creating calls must agree: a valid name is created, and an invalid
  // one is refused by each call with the same message.
  EXPECT_EQ(IsValidElementName(c.name), c.message.empty());
  CompoundFileWriter writer;
  if (c.message.empty()) {
    EXPECT_NO_THROW(writer.Root().CreateStorage(c.name));
  } else {
    EXPECT_THROW_MSG(writer.Root().CreateStorage(c.name), Error, c.message);
    EXPECT_THROW_MSG(writer.Root().WriteStream(c.name, ""), Error, c.message);
  }
}

// Length is counted in UTF-16 units, not bytes. "é" takes two UTF-8 bytes but only one unit, so
// the accented 31-unit name is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, ElementNames,
    ::testing::Values(
        NameCase{"ThirtyOne", std::string(31, 'a'), ""},
        NameCase{"ThirtyOneAccented", "é" + std::string(30, 'a'), ""},
        NameCase{"ThirtyTwo", std::string(32, 'a'),
                 "Cannot create element \"" + std::string(32, 'a') +
                     "\": the name is longer than 31 characters"},
        // Characters outside the basic plane take two UTF-16 units each.
        NameCase{"SixteenEmoji",
                 [] {
                   // 16 such characters make 32 UTF-16 units, one over the limit of 31, even
                   // though they are only 64 bytes.
                   std::string s;
                   for (int i = 0; i < 16; ++i) s += "\xF0\x9F\x98\x80";
                   return s;
                 }(),
                 [] {
                   std::string s;
                   for (int i = 0; i < 16; ++i) s += "\xF0\x9F\x98\x80";
                   return "Cannot create element \"" + s +
                          "\": the name is longer than 31 characters";
                 }()},
        NameCase{"Empty", "", "Cannot create element \"\": the name is empty"},
        NameCase{"Slash", "a/b", "Cannot create element \"a/b\": the name contains \"/\""},
        NameCase{"Backslash", "a\\b", "Cannot create element \"a\\b\": the name contains \"\\\""},
        NameCase{"Colon", "a:b", "Cannot create element \"a:b\": the name contains \":\""},
        NameCase{"Bang", "a!", "Cannot create element \"a!\": the name contains \"!\""},
        NameCase{"BadUtf8", "a\xFF",
                 "Cannot create element \"a\xFF\": the name is not valid UTF-8"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CompoundFile, StreamOverTheLimitIsAnError) {
  TempDir dir;
  WriteFileWhole(dir.file("a.vlx"), SampleFile());
  Storage root = OpenCompoundFile(dir.file("a.vlx"));
  // The limit is checked against the stream's size before reading: ".header" holds 12 bytes, one
  // more than 11, so a FileError is thrown rather than a shortened result.
  EXPECT_THROW_MSG((void)root.ReadStream(".header", 11), FileError,
                   "Stream \".header\" is larger than 11 bytes");
}

TEST(CompoundFile, FilesThatAreNotCompoundFilesAreRejected) {
  TempDir dir;
  const std::string text = dir.file("text.vlx");
  WriteFileWhole(text, "just some text, long enough to look like something");
  // OpenCompoundFile throws a FileError naming the file, while TryOpenCompoundFile returns nothing
  // for the same file.
  EXPECT_THROW_MSG((void)OpenCompoundFile(text), FileError,
                   "\"" + text + "\" is not a compound file");
  EXPECT_FALSE(TryOpenCompoundFile(text));
  const std::string missing = dir.file("missing.vlx");
  // A missing file gets a different message from a file with the wrong contents.
  EXPECT_THROW_MSG((void)OpenCompoundFile(missing), FileError, "Cannot open \"" + missing + "\"");
  EXPECT_FALSE(TryOpenCompoundFile(dir.path().string()));  // a folder
}

TEST(CompoundFile, ReadOnlyFileOpens) {
  TempDir dir;
  const std::string path = dir.file("ro.vlx");
  WriteFileWhole(path, SampleFile());
  ::chmod(path.c_str(), 0444);
  // The file was made read-only just above, so opening and reading must not ask for write access.
  EXPECT_EQ(OpenCompoundFile(path).ReadStream(".header", 100), "header bytes");
}

struct SizeCase {
  const char* label;
  std::size_t size;
};

class StreamSizes : public ::testing::TestWithParam<SizeCase> {};

// Small streams live in the mini stream, others in their own sectors; both read back whole.
TEST_P(StreamSizes, RoundTripAcrossTheMiniStreamBoundary) {
  std::string bytes(GetParam().size, '\0');
  // The pattern shifts by one every 251 bytes, so a read from a wrong offset or sector gives
  // different bytes instead of matching by chance.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  CompoundFileWriter writer;
  // The streams before and after the one under test show whether its sectors overlap theirs.
  writer.Root().WriteStream("before", "x");
  writer.Root().CreateStorage("s").WriteStream("data", bytes);
  writer.Root().WriteStream("after", std::string(5000, 'a'));
  TempDir dir;
  writer.Save(dir.file("sizes.vlx"));
  Storage root = OpenCompoundFile(dir.file("sizes.vlx"));
  // The 1 << 24 limit, 16 MiB, is above the largest case of 8 MiB, so no size is refused.
  EXPECT_EQ(root.OpenStorage("s")->ReadStream("data", 1 << 24), bytes);
  EXPECT_EQ(root.ReadStream("before", 10), "x");
  EXPECT_EQ(root.ReadStream("after", 10000), std::string(5000, 'a'));
}

// A large stream is read piece by piece without reading it whole: every piece equals the same
// bytes of the whole, across mini-sector, sector and run boundaries.
TEST_P(StreamSizes, ReadPieceByPieceFromAnyOffset) {
  std::string bytes(GetParam().size, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  CompoundFileWriter writer;
  writer.Root().CreateStorage("s").WriteStream("data", bytes);
  TempDir dir;
  writer.Save(dir.file("pieces.vlx"));
  Storage root = OpenCompoundFile(dir.file("pieces.vlx"));
  // OpenStream finds "DATA" without regard to case and returns a handle whose Read takes an offset
  // and a length.
  auto stream = root.OpenStorage("s")->OpenStream("DATA", 1 << 24);
  ASSERT_TRUE(stream);
  ASSERT_EQ(stream->Size(), bytes.size());
  for (std::size_t offset : {0, 1, 63, 64, 100, 511, 512, 4095, 4096, 70000}) {
    for (std::size_t length : {1, 64, 700, 5000}) {
      // Offsets at or past the end expect an empty string, and substr clamps the length. On a
      // 4097-byte stream, 70000 + 5000 reads "" and 4095 + 64 reads two bytes.
      const std::string expected = offset < bytes.size() ? bytes.substr(offset, length) : "";
      EXPECT_EQ(stream->Read(offset, length), expected) << offset << "+" << length;
    }
  }
  // OpenStream on a storage's name gives nothing, just as ReadStream does.
  EXPECT_FALSE(root.OpenStream("s", 10));  // a storage is no stream
}

// Sizes sit on each side of the 64-byte mini sector and of the 4096-byte cutoff. 8 << 20 is 8 MiB,
// or 16384 sectors of 512 bytes, whose links fill 128 table sectors of 128 entries each.
INSTANTIATE_TEST_SUITE_P(
    Table, StreamSizes,
    ::testing::Values(SizeCase{"Empty", 0}, SizeCase{"One", 1}, SizeCase{"MiniSectorMinusOne", 63},
                      SizeCase{"MiniSector", 64}, SizeCase{"CutoffMinusOne", 4095},
                      SizeCase{"Cutoff", 4096}, SizeCase{"CutoffPlusOne", 4097},
                      // Beyond 109 table sectors the table index continues
                      // in extra sectors.
                      SizeCase{"NeedsExtraTableIndex", 8 << 20}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CompoundFile, ManyChildrenAreAllFound) {
  CompoundFileWriter writer;
  // 5000 storages make a directory spanning many sectors, and looking up every 499th one in upper
  // case checks lookups across all of it.
  for (int i = 0; i < 5000; ++i) {
    writer.Root().CreateStorage("w" + std::to_string(i)).WriteStream("1", std::to_string(i));
  }
  TempDir dir;
  writer.Save(dir.file("many.vlx"));
  Storage root = OpenCompoundFile(dir.file("many.vlx"));
  EXPECT_EQ(root.Children().size(), 5000u);
  for (int i = 0; i < 5000; i += 499) {
    auto word = root.OpenStorage("W" + std::to_string(i));
    ASSERT_TRUE(word) << i;
    EXPECT_EQ(word->ReadStream("1", 10), std::to_string(i));
  }
}

class ForeignFiles : public ::testing::TestWithParam<const char*> {};

// Files of another writer (libgsf's): a sibling list instead of a balanced tree, and in the
// second 4096-byte sectors (format version 4).
TEST_P(ForeignFiles, AreReadWithTheirStoragesAndStreams) {
  // FLEXEL_TEST_DATA is a macro naming the folder that holds the fixture files.
  Storage root = OpenCompoundFile(std::string(FLEXEL_TEST_DATA) + "/vlx/" + GetParam());
  EXPECT_EQ(root.ReadStream(".header", 100), "small root stream");
  auto word = root.OpenStorage("be");
  ASSERT_TRUE(word);
  EXPECT_EQ(word->Children().size(), 42u);
  std::string alphabet;
  for (int i = 0; i < 5000; ++i) alphabet += static_cast<char>('a' + i % 26);
  EXPECT_EQ(word->ReadStream("1", 10000), alphabet);
  EXPECT_EQ(word->ReadStream("2", 100), "page two");
  EXPECT_EQ(word->ReadStream("s39", 100), "s39");
  auto piecewise = word->OpenStream("1", 10000);
  ASSERT_TRUE(piecewise);
  std::string joined;
  // Joining 77-byte pieces, a size that divides no sector, must give the same 5000 bytes as one
  // whole read.
  for (std::uint64_t at = 0; at < piecewise->Size(); at += 77) joined += piecewise->Read(at, 77);
  EXPECT_EQ(joined, alphabet);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ForeignFiles,
                         ::testing::Values("foreign_sector512.cfb", "foreign_sector4096.cfb"),
                         [](const auto& info) {
                           // The case name comes from the fixture file name: the one containing
                           // "4096" is the file with 4096-byte sectors.
                           return std::string(info.param).find("4096") != std::string::npos
                                      ? "Sectors4096"
                                      : "Sectors512";
                         });

// ---- The written directory ----

std::uint32_t Get32(const std::string& b, std::size_t at);

// One directory entry as read from raw bytes: the UTF-16 name, the color byte, and the left, right
// and child entry links.
struct DirEntry {
  std::u16string name;
  std::uint8_t color;
  std::uint32_t left, right, child;
};

// The directory entries, in order, of a file written with 512-byte sectors.
std::vector<DirEntry> ReadDirectory(const std::string& bytes) {
  // Sector n starts after the 512-byte header, so sector 0 is at 512 and sector 3 at 2048.
  auto sectorAt = [](std::uint32_t n) { return 512 * (std::size_t(n) + 1); };
  auto next = [&](std::uint32_t n) {
    // The header lists table sectors from offset 0x4C. Each table sector holds 128 four-byte
    // links, so the link of sector n sits in table sector n / 128 at slot n % 128.
    return Get32(bytes, sectorAt(Get32(bytes, 0x4C + 4 * (n / 128))) + 4 * (n % 128));
  };
  std::vector<DirEntry> entries;
  // The directory chain starts at the sector stored at 0x30 and ends at 0xFFFFFFFE, the format's
  // end-of-chain mark.
  for (std::uint32_t sector = Get32(bytes, 0x30); sector != 0xFFFFFFFEu; sector = next(sector)) {
    // Each 512-byte sector holds four 128-byte entries.
    for (std::size_t at = sectorAt(sector); at < sectorAt(sector) + 512; at += 128) {
      DirEntry e{};
      // The byte at 0x40 is the name length in bytes including the terminating null, so the loop
      // stops one unit early: "s" has length 4 and gives one character.
      const std::size_t nameBytes = static_cast<unsigned char>(bytes[at + 0x40]);
      for (std::size_t i = 0; i + 2 < nameBytes; i += 2) {
        e.name += static_cast<char16_t>(static_cast<unsigned char>(bytes[at + i]) |
                                        static_cast<unsigned char>(bytes[at + i + 1]) << 8);
      }
      e.color = static_cast<std::uint8_t>(bytes[at + 0x43]);
      e.left = Get32(bytes, at + 0x44);
      e.right = Get32(bytes, at + 0x48);
      e.child = Get32(bytes, at + 0x4C);
      entries.push_back(e);
    }
  }
  return entries;
}

bool DirectoryLess(const std::u16string& a, const std::u16string& b) {
  // Directory order compares lengths first, so "B2" sorts before "aa1" whatever the letters are.
  // Names of equal length compare upper-cased.
  if (a.size() != b.size()) return a.size() < b.size();
  std::u16string ua = a, ub = b;
  for (auto* s : {&ua, &ub}) {
    for (auto& c : *s) {
      if (c < 128) c = static_cast<char16_t>(std::toupper(c));  // the test's names are ASCII
    }
  }
  return ua < ub;
}

// Black height of the subtree at id, or -1 when it breaks a red-black rule or the order.
int CheckTree(const std::vector<DirEntry>& entries, std::uint32_t id, bool parentRed,
              const std::u16string* low, const std::u16string* high, int& count) {
  // 0xFFFFFFFF is the no-link mark; an empty subtree counts as one black leaf, as red-black trees
  // count their leaves.
  if (id == 0xFFFFFFFFu) return 1;
  const DirEntry& e = entries.at(id);
  // count tallies every node visited, so the test can require exactly n nodes in the tree.
  ++count;
  // Color 0 is red and any other value is black.
  const bool red = e.color == 0;
  if (red && parentRed) return -1;
  // low and high bound the names allowed below this node, so every node of the left subtree must
  // sort before it and every node of the right subtree after it, not just its direct children.
  if ((low && !DirectoryLess(*low, e.name)) || (high && !DirectoryLess(e.name, *high))) return -1;
  const int left = CheckTree(entries, e.left, red, low, &e.name, count);
  const int right = CheckTree(entries, e.right, red, &e.name, high, count);
  // Both sides must have the same black height, and a -1 from either side passes up. A black node
  // with two red leaves returns 1 + 1 = 2.
  if (left < 0 || left != right) return -1;
  return left + (red ? 0 : 1);
}

TEST(CompoundFileDirectory, EveryStorageIsAValidRedBlackTree) {
  for (int n : {1, 2, 3, 4, 5, 7, 8, 9, 31, 32, 33, 100, 1000}) {
    CompoundFileWriter writer;
    auto& storage = writer.Root().CreateStorage("s");
    for (int i = 0; i < n; ++i) {
      // Names of different lengths and letter cases, added out of order.
      const int k = (i * 7919) % n;
      // k = 4 gives "BB4" and k = 5 gives "aaa5", so lengths and letter cases vary from name to
      // name.
      storage.WriteStream(
          std::string(k % 3 + 1, static_cast<char>(k % 2 ? 'a' : 'B')) + std::to_string(k), "");
    }
    const std::string bytes = writer.Serialize();
    const auto entries = ReadDirectory(bytes);
    ASSERT_GE(entries.size(), 2u);
    // Entry 0 is the root entry, which must be black.
    EXPECT_EQ(entries[0].color, 1) << n;
    const std::uint32_t storageId = entries[0].child;
    ASSERT_LT(storageId, entries.size());
    // The root entry's only child is "s", and the child link of "s" is the top of its tree of n
    // streams.
    const std::uint32_t top = entries[storageId].child;
    EXPECT_EQ(entries.at(top).color, 1) << n;  // a black root
    int count = 0;
    EXPECT_GT(CheckTree(entries, top, false, nullptr, nullptr, count), 0) << n;
    // Correct black heights alone would not notice entries cut off from the tree, so the node
    // count must equal n.
    EXPECT_EQ(count, n);
  }
}

// ---- Hostile files ----

std::uint32_t Get32(const std::string& b, std::size_t at) {
  std::uint32_t v;
  // memcpy reads the four bytes from any offset without needing alignment.
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
void Put32(std::string& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

void WritePlain(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Offsets in a file written with 512-byte sectors.
struct Layout {
  // Layout holds a reference, so it must not outlive the bytes, and it sees later Put32 changes.
  const std::string& bytes;
  std::size_t sector(std::uint32_t n) const { return 512 * (std::size_t(n) + 1); }
  std::size_t fatEntry(std::uint32_t n) const {
    return sector(Get32(bytes, 0x4C + 4 * (n / 128))) + 4 * (n % 128);
  }
  std::uint32_t directoryStart() const { return Get32(bytes, 0x30); }
  // The directory entry whose UTF-16 name starts with the ASCII text name.
  std::size_t entry(const std::string& name) const {
    // Steps through 128-byte entries from the directory's first sector to the end of the file
    // without following the chain, and compares only the low byte of each UTF-16 unit.
    for (std::size_t at = sector(directoryStart()); at + 128 <= bytes.size(); at += 128) {
      bool same = true;
      for (std::size_t i = 0; i < name.size(); ++i) same &= bytes[at + 2 * i] == name[i];
      // Requiring a zero right after the name keeps "2" from matching a longer name that merely
      // starts with it.
      if (same && bytes[at + 2 * name.size()] == 0) return at;
    }
    return std::string::npos;
  }
};

// What a reader made of a file: refused at open, or the streams it read (by path) and the
// streams it refused.
struct Reading {
  bool opened = false;
  // Keys are paths such as "be/inner/deep", and values are the bytes read.
  std::map<std::string, std::string> streams;
  std::map<std::string, std::string> refused;  // path -> message
};

// 1 MiB; a stream claiming more is refused with the "is larger than" message.
constexpr std::size_t kReadLimit = 1 << 20;

// Reads everything in the file. A stream is either read whole or refused with a FileError;
// anything else escapes and fails the test.
Reading ReadEverything(const std::string& path) {
  Reading reading;
  std::function<void(const Storage&, const std::string&, int)> walk =
      [&](const Storage& storage, const std::string& prefix, int depth) {
        // Depth 40 stops the walk if damaged links make a storage appear inside itself.
        if (depth > 40) return;
        for (const auto& child : storage.Children()) {
          const std::string childPath = prefix + child.name;
          if (child.isStorage) {
            // A storage that is listed but cannot be opened is skipped.
            if (auto sub = storage.OpenStorage(child.name)) walk(*sub, childPath + "/", depth + 1);
            continue;
          }
          try {
            if (auto bytes = storage.ReadStream(child.name, kReadLimit)) {
              // A stream is read whole, as long as its directory entry says, or not at all.
              EXPECT_EQ(bytes->size(), child.size) << childPath;
              reading.streams[childPath] = *bytes;
            }
          } catch (const FileError& e) {
            // Only a FileError counts as a refusal; any other exception leaves ReadEverything and
            // fails the test.
            reading.refused[childPath] = e.what();
          }
        }
      };
  if (auto root = TryOpenCompoundFile(path)) {
    reading.opened = true;
    walk(*root, "", 0);
  }
  return reading;
}

// A refused stream is refused in one of the two ways a reader names it.
void ExpectNamedRefusals(const Reading& reading) {
  for (const auto& [path, message] : reading.refused) {
    // The quoted name is the last part of the path. For a stream in the root, rfind finds no "/",
    // and npos + 1 wraps to 0, so the whole path is used.
    const std::string quoted = "\"" + path.substr(path.rfind('/') + 1) + "\"";
    EXPECT_TRUE(message == "Stream " + quoted + " cannot be read" ||
                message == "Stream " + quoted + " is larger than " +
                               std::to_string(kReadLimit) + " bytes")
        << path << ": " << message;
  }
}

TEST(CompoundFileHostile, LoopingSectorChainOfAStreamDoesNotHang) {
  TempDir dir;
  std::string bytes = SampleFile();
  Layout layout{bytes};
  const std::size_t entry = layout.entry("2");
  ASSERT_NE(entry, std::string::npos);
  // Offset 0x74 of an entry holds the stream's first sector.
  const std::uint32_t start = Get32(bytes, entry + 0x74);
  // The table link of that first sector now names the sector itself, so a reader following the
  // chain blindly would cycle forever.
  Put32(bytes, layout.fatEntry(start), start);  // the chain points back at itself
  const std::string path = dir.file("loop.vlx");
  WriteFileWhole(path, bytes);
  // The directory is whole, so the file opens; the stream whose chain loops is refused.
  auto root = TryOpenCompoundFile(path);
  ASSERT_TRUE(root);
  auto word = root->OpenStorage("be");
  ASSERT_TRUE(word);
  EXPECT_THROW_MSG((void)word->ReadStream("2", 1 << 20), FileError,
                   "Stream \"2\" cannot be read");
  // Only stream "2" is damaged; its small sibling "1" is kept in the mini stream and still reads.
  EXPECT_EQ(word->ReadStream("1", 100), "page one");
}

TEST(CompoundFileHostile, LoopingDirectoryChainDoesNotHang) {
  TempDir dir;
  std::string bytes = SampleFile();
  Layout layout{bytes};
  const std::uint32_t start = layout.directoryStart();
  // The directory's first sector now links back to itself, so the reader must stop at a sector it
  // has already seen.
  Put32(bytes, layout.fatEntry(start), start);
  const std::string path = dir.file("dirloop.vlx");
  WriteFileWhole(path, bytes);
  // The directory is read as far as its chain goes, once: the file opens and what its first
  // sector names is read.
  const Reading reading = ReadEverything(path);
  ASSERT_TRUE(reading.opened);
  EXPECT_EQ(reading.streams.at(".header"), "header bytes");
  ExpectNamedRefusals(reading);
}

TEST(CompoundFileHostile, HugeClaimedStreamSizeIsRefusedBeforeReading) {
  TempDir dir;
  std::string bytes = SampleFile();
  Layout layout{bytes};
  const std::size_t entry = layout.entry("2");
  ASSERT_NE(entry, std::string::npos);
  // Offset 0x78 holds the stream size. Although the claim is also far over the 1 << 20 limit, the
  // expected message is "cannot be read", not the limit message.
  Put32(bytes, entry + 0x78, 0x7FFFFFF0u);
  const std::string path = dir.file("huge.vlx");
  WriteFileWhole(path, bytes);
  // The claim is larger than the file: the stream is refused without reading a sector.
  auto root = TryOpenCompoundFile(path);
  ASSERT_TRUE(root);
  auto word = root->OpenStorage("be");
  ASSERT_TRUE(word);
  EXPECT_THROW_MSG((void)word->ReadStream("2", 1 << 20), FileError,
                   "Stream \"2\" cannot be read");
}

TEST(CompoundFileHostile, TruncatedFilesGiveErrorsOrPartialResults) {
  TempDir dir;
  const std::string bytes = SampleFile();
  const std::string path = dir.file("cut.vlx");
  WritePlain(path, bytes);
  const Reading whole = ReadEverything(path);
  // The four streams are .header, be/1, be/2 and be/inner/deep.
  ASSERT_EQ(whole.streams.size(), 4u);
  // A cut file is refused at open, or gives streams read as they were before the cut and
  // refusals that name the stream: a cut stream is never read as something else.
  int refusedAtOpen = 0;
  int opened = 0;
  // Cuts every 97 bytes; 97 shares no factor with the 512-byte sectors, so the cuts land at varied
  // offsets within sectors.
  for (std::size_t length = 0; length < bytes.size(); length += 97) {
    SCOPED_TRACE(length);
    WritePlain(path, bytes.substr(0, length));
    const Reading reading = ReadEverything(path);
    // Counts the cut under opened or refusedAtOpen, depending on whether the file opened.
    ++(reading.opened ? opened : refusedAtOpen);
    for (const auto& [stream, content] : reading.streams) {
      ASSERT_TRUE(whole.streams.contains(stream)) << stream;
      // A stream read from a cut file must equal its bytes in the whole file, never shorter and
      // never different.
      EXPECT_EQ(content, whole.streams.at(stream)) << stream;
    }
    ExpectNamedRefusals(reading);
  }
  // The sweep meets both outcomes.
  EXPECT_GT(refusedAtOpen, 0);
  EXPECT_GT(opened, 0);
}

TEST(CompoundFileHostile, SingleByteDamageInHeaderTableAndDirectoryIsSurvived) {
  TempDir dir;
  const std::string bytes = SampleFile();
  Layout layout{bytes};
  const std::string path = dir.file("damaged.vlx");
  // Each region is one 512-byte sector: the header, the first table sector named at 0x4C, and the
  // first directory sector.
  std::vector<std::pair<std::size_t, std::size_t>> regions = {
      {0, 512},                                        // header
      {layout.sector(Get32(bytes, 0x4C)), 512},        // first allocation table
      {layout.sector(layout.directoryStart()), 512}};  // directory
  for (const auto& [begin, length] : regions) {
    for (std::size_t at = begin; at < begin + length && at < bytes.size(); ++at) {
      for (unsigned char value : {0x00, 0xFF}) {
        // Skips a value the byte already holds, since writing it would change nothing.
        if (static_cast<unsigned char>(bytes[at]) == value) continue;
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(value);
        WritePlain(path, damaged);
        SCOPED_TRACE(::testing::Message() << "byte " << at << " = " << int(value));
        // Any outcome is accepted as long as every refusal names its stream and no exception other
        // than FileError escapes.
        ExpectNamedRefusals(ReadEverything(path));
      }
    }
  }
}

// A directory whose root holds count streams linked one after another through their right
// links, as some writers produce it: a chain, not a tree. With descending names the chain is
// not even in the order a tree needs.
std::string SiblingChainFile(std::size_t count, bool closeTheCircle, bool descending = false) {
  // A 512-byte sector holds four 128-byte entries.
  const std::size_t perSector = 4;
  // The root entry adds one to the entry count: 50000 streams need (50001 + 3) / 4 = 12501
  // directory sectors.
  const std::size_t dirSectors = (count + 1 + perSector - 1) / perSector;
  // The loop below adds table sectors until they hold a link for every directory and table sector.
  // For 50000 streams that is 99, since 99 * 128 = 12672 covers 12501 + 99 = 12600, which 98 * 128
  // = 12544 does not.
  std::size_t fatSectors = 1;
  while (dirSectors + fatSectors > fatSectors * 128) ++fatSectors;
  std::string header(512, '\0');
  const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(header.data(), signature, 8);
  header[0x18] = 0x3E;
  header[0x1A] = 3;
  header[0x1C] = '\xFE';
  header[0x1D] = '\xFF';
  header[0x1E] = 9;
  header[0x20] = 6;
  // The table sector count goes into 0x2C, and the directory starts at sector 0.
  Put32(header, 0x2C, static_cast<std::uint32_t>(fatSectors));
  Put32(header, 0x30, 0);
  Put32(header, 0x38, 4096);
  // The mini stream table start and the extra table index start both hold the end-of-chain mark,
  // because every stream here is empty.
  Put32(header, 0x3C, 0xFFFFFFFEu);
  Put32(header, 0x44, 0xFFFFFFFEu);
  // The header's table index lists the table sectors, placed right after the directory sectors,
  // and fills unused slots with 0xFFFFFFFF. For 50000 streams, 99 table sectors fit within the 109
  // slots.
  for (std::size_t i = 0; i < 109; ++i) {
    Put32(header, 0x4C + 4 * i, i < fatSectors ? std::uint32_t(dirSectors + i) : 0xFFFFFFFFu);
  }
  // Entries past the last stream stay all zero.
  std::string directory((dirSectors * perSector) * 128, '\0');
  auto entry = [&](std::size_t id, const std::string& name, char type, std::uint32_t right,
                   std::uint32_t child) {
    const std::size_t at = id * 128;
    // The names are ASCII, so each UTF-16 unit is the character's byte followed by a zero byte.
    for (std::size_t i = 0; i < name.size(); ++i) directory[at + 2 * i] = name[i];
    // The name length counts bytes including the two-byte terminator, so "s7" gives 6.
    directory[at + 0x40] = static_cast<char>(2 * name.size() + 2);
    directory[at + 0x42] = type;
    // Every entry is black and has no left link, so the siblings hang only on right links.
    directory[at + 0x43] = 1;
    Put32(directory, at + 0x44, 0xFFFFFFFFu);
    Put32(directory, at + 0x48, right);
    Put32(directory, at + 0x4C, child);
    // An end-of-chain start and a zero size make each stream empty.
    Put32(directory, at + 0x74, 0xFFFFFFFEu);
  };
  entry(0, "Root Entry", 5, 0xFFFFFFFFu, 1);
  for (std::size_t i = 1; i <= count; ++i) {
    const std::uint32_t next =
        i < count ? std::uint32_t(i + 1) : (closeTheCircle ? 1u : 0xFFFFFFFFu);
    // With descending, entry 1 is named "s<count>" and the last entry "s1", the reverse of
    // directory order.
    entry(i, "s" + std::to_string(descending ? count + 1 - i : i), 2, next, 0xFFFFFFFFu);
  }
  std::string fat;
  for (std::size_t i = 0; i < fatSectors * 128; ++i) {
    std::uint32_t link = 0xFFFFFFFFu;
    // Directory sectors chain in order, the last ending with 0xFFFFFFFE. Table sectors get the
    // value the format reserves for them, and all other links stay free.
    if (i < dirSectors)
      link = i + 1 < dirSectors ? std::uint32_t(i + 1) : 0xFFFFFFFEu;
    else if (i < dirSectors + fatSectors)
      link = 0xFFFFFFFDu;
    fat.append(4, '\0');
    Put32(fat, fat.size() - 4, link);
  }
  // The file is the header, then the directory sectors starting at sector 0, then the table
  // sectors.
  return header + directory + fat;
}

// Runs work on a thread with a small stack, as a worker thread of a program may have.
void OnSmallStack(const std::function<void()>& work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // 256 KiB is far too small for one level of recursion per sibling across 50000 entries, so deep
  // recursion would crash the thread.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  // work stays alive in the caller until pthread_join returns, which the run lambda needs since it
  // only gets work's address.
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&work)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(CompoundFileHostile, LongSiblingChainIsReadWithoutRecursion) {
  TempDir dir;
  WritePlain(dir.file("chain.vlx"), SiblingChainFile(50000, false));
  std::size_t children = 0;
  std::optional<std::string> last;
  OnSmallStack([&] {
    Storage root = OpenCompoundFile(dir.file("chain.vlx"));
    children = root.Children().size();
    // Each stream is empty, so the last one reads as "" rather than nothing.
    last = root.ReadStream("s49999", 10);
  });
  EXPECT_EQ(children, 50000u);
  EXPECT_EQ(last, "");
}

TEST(CompoundFileHostile, ChildrenOutOfTreeOrderAreAllFound) {
  TempDir dir;
  // Names run from s40 down to s1, so a lookup that relied on tree order would miss most of them.
  WritePlain(dir.file("unordered.vlx"), SiblingChainFile(40, false, true));
  Storage root = OpenCompoundFile(dir.file("unordered.vlx"));
  for (int i = 1; i <= 40; ++i) {
    EXPECT_EQ(root.FindStream("s" + std::to_string(i)), "s" + std::to_string(i)) << i;
  }
  // Lookups in a sibling chain also ignore letter case.
  EXPECT_EQ(root.FindStream("S7"), "s7");
  EXPECT_FALSE(root.FindStream("s41"));
  EXPECT_FALSE(root.FindStream("s\xFF"));  // not valid text: names nothing
  EXPECT_EQ(root.Children().size(), 40u);
}

TEST(CompoundFileHostile, SiblingLinksInACircleEndTheList) {
  TempDir dir;
  WritePlain(dir.file("circle.vlx"), SiblingChainFile(10, true));
  // The last stream links back to the first; the reader stops at an entry it has already seen and
  // counts each of the 10 streams once.
  EXPECT_EQ(OpenCompoundFile(dir.file("circle.vlx")).Children().size(), 10u);
}

}  // namespace
}  // namespace flexel::storage
