#pragma once
// Extra data about words from word databases beside the program: the catalogue "wordinfo.txt"
// names, per language, databases made of a sorted fixed-width index and a data file.
// `TExtraDataGetter` answers what there is for a word and a purpose (kind 1: rows under the
// word in the word list; kind 2: data for the page and the word extras pane); `TDataBaseReader`
// looks a word up in one database. `BuildWordDatabase` makes such a pair from word/value lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flexel::desktop {

inline constexpr int kExtraDataWordList = 1;
inline constexpr int kExtraDataPage = 2;
// Separator of the blocks of a lookup; the rest of its line is the database's caption.
inline constexpr std::string_view kSeparatorTag = "#SEPARATOR#";

// Widths beyond this are not a word index but a damaged catalogue line.
inline constexpr int kMaxKeyWidth = 4096;
// A value longer than this is not read.
inline constexpr std::uint32_t kMaxValueBytes = 1u << 24;

class TDataBaseReader {
 public:
  // Holds no records unless both files exist and keyWidth is 1 to kMaxKeyWidth.
  TDataBaseReader(const std::string& indexFile, int keyWidth, const std::string& dataFile);

  // The word's value decoded from UTF-8 (TABs kept), or empty. Throws FileError when a file
  // cannot be read.
  [[nodiscard]] std::string Find(std::string_view word) const;
  [[nodiscard]] std::int64_t Count() const noexcept { return m_count; }

 private:
  struct Record {
    std::string key;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  [[nodiscard]] Record ReadRecord(std::int64_t i) const;
  [[nodiscard]] std::string ReadValue(const Record& record) const;

  std::string m_indexFile;
  std::string m_dataFile;
  int m_keyWidth = 0;
  std::int64_t m_count = 0;
};

class TExtraDataGetter {
 public:
  // Loads folder + "wordinfo.txt"; folder ends in "/" or is empty (the working folder). A
  // missing or unreadable catalogue gives no extra data at all.
  explicit TExtraDataGetter(std::string folder);

  // Blocks of "#SEPARATOR#" + caption + CR LF + the value with each TAB made a CR LF, one per
  // catalogue line of the language (codes compared in capitals) whose
  // kinds serve kind and whose database holds the word; blocks are parted by CR LF. Errors of
  // one database are that database's absence.
  [[nodiscard]] std::string Lookup(std::string_view code, std::string_view word, int kind) const;
  [[nodiscard]] std::size_t LineCount() const noexcept { return m_lines.size(); }
  // Whether some catalogue line of the language serves kind.
  [[nodiscard]] bool Serves(std::string_view code, int kind) const;

 private:
  std::string m_folder;
  std::vector<std::string> m_lines;
};

// Gives the user a word-data folder: when folder does not exist, it is made and the shipped
// databases and catalogue of shippedFolder are copied into it. An existing folder is the
// user's and is left alone. Returns false when nothing could be copied.
bool PrepareWordInfoFolder(const std::string& folder, const std::string& shippedFolder);

// An index and a data file in the format TDataBaseReader reads.
struct WordDatabase {
  std::string index;
  std::string data;
  std::size_t words = 0;
};

// From lines of "word TAB value" (further TABs stay in the value, as its lines); empty lines
// and lines starting with "#" are skipped; the key is trimmed; a word given twice gets both
// values, TAB-joined. Throws flexel::Error "line %d: ..." for a line without a TAB, an empty
// word, or a word longer than keyWidth bytes; and for a keyWidth outside 1 to kMaxKeyWidth.
[[nodiscard]] WordDatabase BuildWordDatabase(std::string_view source, int keyWidth);

}  // namespace flexel::desktop
