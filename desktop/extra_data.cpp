/*
 * Builds word databases, reads them, and answers word lookups through the catalogue that lists
 * them. Each database is an index of fixed-width records sorted in byte order. A record is a key
 * padded to keyWidth bytes, then a little-endian 32-bit offset and length into the data file.
 * TDataBaseReader::Find binary-searches that index on disk, one record at a time. TExtraDataGetter
 * keeps the non-comment catalogue lines and, for each lookup, opens a reader for every line of the
 * language that serves the asked kind. BuildWordDatabase writes the same layout from text lines.
 */
#include "desktop/extra_data.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/flexel_strings.h"
#include "desktop/page_text.h"
#include "platform/core/error.h"
#include "platform/core/integer_text.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

// Size limit handed to the whole-file reader for wordinfo.txt.
constexpr std::size_t kMaxCatalogueBytes = 1u << 20;

// Every byte up to space counts as blank, including the '\0' padding of index keys, so trimming a
// stored key also removes its padding.
bool IsTrimmed(unsigned char c) { return c <= ' '; }

std::string_view TrimKey(std::string_view key) {
  while (!key.empty() && IsTrimmed(static_cast<unsigned char>(key.front()))) key.remove_prefix(1);
  while (!key.empty() && IsTrimmed(static_cast<unsigned char>(key.back()))) key.remove_suffix(1);
  return key;
}

// Byte 0 is least significant: 01 02 00 00 reads as 0x0201 = 513.
std::uint32_t ReadLittleEndian32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

void AppendLittleEndian32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The catalogue's text, by its byte-order mark.
std::string DecodeCatalogue(const std::string& bytes) {
  // FF FE is the little-endian UTF-16 mark and FE FF the big-endian one; the mark is dropped
  // before decoding.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    return nls::FromUtf16Bytes(std::string_view(bytes).substr(2), false);
  }
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF) {
    return nls::FromUtf16Bytes(std::string_view(bytes).substr(2), true);
  }
  // A UTF-8 mark is cut off; text without any mark is taken as legacy-encoded.
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    return bytes.substr(3);
  }
  return nls::DecodeLegacy(bytes);
}

std::string TabsToLines(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (char c : value) {
    if (c == '\t') {
      text += kCrLf;
    } else {
      text.push_back(c);
    }
  }
  return text;
}

}  // namespace

TDataBaseReader::TDataBaseReader(const std::string& indexFile, int keyWidth,
                                 const std::string& dataFile)
    : m_indexFile(indexFile), m_dataFile(dataFile), m_keyWidth(keyWidth) {
  std::error_code error;
  if (keyWidth < 1 || keyWidth > kMaxKeyWidth ||
      !std::filesystem::is_regular_file(indexFile, error) ||
      !std::filesystem::is_regular_file(dataFile, error)) {
    return;
  }
  const auto size = std::filesystem::file_size(indexFile, error);
  if (error) return;
  // Whole records only: a 280-byte index with keyWidth 20 (28 bytes a record) holds 10, and a
  // trailing partial record is ignored.
  m_count = static_cast<std::int64_t>(size / static_cast<std::uintmax_t>(keyWidth + 8));
}

TDataBaseReader::Record TDataBaseReader::ReadRecord(std::int64_t i) const {
  Record record;
  std::ifstream in(m_indexFile, std::ios::binary);
  if (!in) throw FileError("Cannot open file \"" + m_indexFile + "\"");
  const std::size_t size = static_cast<std::size_t>(m_keyWidth) + 8;
  std::string bytes(size, '\0');
  in.seekg(static_cast<std::streamoff>(i) * static_cast<std::streamoff>(size));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    return record;  // outside the file: an empty key
  }
  // Trimming the key field also drops its '\0' padding, so it compares equal to the trimmed search
  // word.
  record.key = std::string(TrimKey(std::string_view(bytes).substr(0, m_keyWidth)));
  record.offset = ReadLittleEndian32(bytes.data() + m_keyWidth);
  record.length = ReadLittleEndian32(bytes.data() + m_keyWidth + 4);
  return record;
}

std::string TDataBaseReader::ReadValue(const Record& record) const {
  if (record.length == 0 || record.length > kMaxValueBytes) return {};
  std::ifstream in(m_dataFile, std::ios::binary);
  if (!in) throw FileError("Cannot open file \"" + m_dataFile + "\"");
  std::string bytes(record.length, '\0');
  in.seekg(record.offset);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return {};  // a value past the end of the data file is no value
  }
  return nls::DecodeLegacy(bytes);
}

std::string TDataBaseReader::Find(std::string_view word) const {
  if (m_count <= 0) return {};
  const std::string key(TrimKey(word));
  std::int64_t lo = 0;
  std::int64_t hi = m_count - 1;
  // The loop narrows lo..hi until they are neighbours or equal, then both ends are tested
  // directly. With 5 records: mid is 2; if the key sorts after it, lo becomes 2, mid 3, lo 3, and
  // records 3 and 4 are tested.
  while (hi - lo >= 2) {
    const std::int64_t mid = (lo + hi) / 2;
    const Record record = ReadRecord(mid);
    // std::string::compare orders by bytes, the same order std::map gives BuildWordDatabase, so an
    // index it wrote can be searched here.
    const int order = key.compare(record.key);
    if (order == 0) return ReadValue(record);
    if (order > 0) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  for (const std::int64_t i : {lo, hi}) {
    const Record record = ReadRecord(i);
    if (key == record.key) return ReadValue(record);
  }
  return {};
}

TExtraDataGetter::TExtraDataGetter(std::string folder) : m_folder(std::move(folder)) {
  std::string text;
  try {
    text = DecodeCatalogue(file::ReadFileWhole(m_folder + "wordinfo.txt", kMaxCatalogueBytes));
  } catch (const Error&) {
    return;  // no catalogue: no extra data
  }
  for (std::string& line : SplitTextLines(text)) {
    // Lines starting with "#" are catalogue comments and are never matched.
    if (!line.starts_with('#')) m_lines.push_back(std::move(line));
  }
}

bool TExtraDataGetter::Serves(std::string_view code, int kind) const {
  for (const std::string& line : m_lines) {
    if (nls::ToUpper(Field(0, "\t", line)) != nls::ToUpper(code)) continue;
    // A line is "code TAB base;keyWidth;kinds TAB caption". Every bit of kind must be set, so
    // kinds 3 serves 1 and 2, but kinds 2 does not serve 1.
    if ((StrToIntDef(Field(2, ";", Field(1, "\t", line)), 0) & kind) == kind) return true;
  }
  return false;
}

std::string TExtraDataGetter::Lookup(std::string_view code, std::string_view word, int kind) const {
  std::string result;
  for (const std::string& line : m_lines) {
    // Both sides in capitals: codes of bundled languages are lower case ("spa").
    if (nls::ToUpper(Field(0, "\t", line)) != nls::ToUpper(code)) continue;
    const std::string description = Field(1, "\t", line);
    const int mask = StrToIntDef(Field(2, ";", description), 0);
    if ((mask & kind) != kind) continue;
    // The database is base + ".index" and base + ".data" inside the catalogue folder; an
    // unreadable key width becomes 0, which gives a reader with no records.
    const std::string base = m_folder + Field(0, ";", description);
    std::string value;
    try {
      const TDataBaseReader reader(base + ".index", StrToIntDef(Field(1, ";", description), 0),
                                   base + ".data");
      value = reader.Find(word);
    } catch (const Error&) {
      continue;  // an unreadable database is an absent one
    }
    if (value.empty()) continue;
    // Blocks are parted by a line end so the next heading starts its own line.
    if (!result.empty()) result += kCrLf;
    result += kSeparatorTag;
    result += Field(3, "\t", line);
    result += kCrLf;
    result += TabsToLines(value);
  }
  return result;
}

bool PrepareWordInfoFolder(const std::string& folder, const std::string& shippedFolder) {
  std::error_code error;
  // Any existing entry at that path counts as the user's, even a plain file.
  if (std::filesystem::exists(folder, error)) return true;
  if (!std::filesystem::is_directory(shippedFolder, error)) return false;
  // For a folder ending in "/", parent_path is the folder itself, so "x/wordinfo/" is staged in
  // "x/wordinfo.new" and then renamed to "x/wordinfo".
  const std::filesystem::path staging =
      std::filesystem::path(folder).parent_path().string() + ".new";
  // Any staging folder already there is cleared first, so stale files never join the copy.
  std::filesystem::remove_all(staging, error);
  std::filesystem::create_directories(staging, error);
  if (error) return false;
  for (const auto& entry : std::filesystem::directory_iterator(shippedFolder, error)) {
    if (!entry.is_regular_file(error)) continue;
    std::filesystem::copy_file(entry.path(), staging / entry.path().filename(), error);
    if (error) break;
  }
  // Made in full beside it, then put in place: a half-copied folder is never taken as the user's.
  if (!error) std::filesystem::rename(staging, std::filesystem::path(folder).parent_path(), error);
  if (error) {
    std::filesystem::remove_all(staging, error);
    return false;
  }
  return true;
}

WordDatabase BuildWordDatabase(std::string_view source, int keyWidth) {
  if (keyWidth < 1 || keyWidth > kMaxKeyWidth) {
    throw Error("the key width must be 1 to " + std::to_string(kMaxKeyWidth) + ", not " +
                std::to_string(keyWidth));
  }
  std::map<std::string, std::string> entries;  // byte order, as the reader searches
  int number = 0;
  for (const std::string& line : SplitTextLines(source)) {
    ++number;
    if (line.empty() || line.starts_with('#')) continue;
    const std::size_t tab = line.find('\t');
    const std::string where = "line " + std::to_string(number) + ": ";
    if (tab == std::string::npos) throw Error(where + "no TAB between the word and its value");
    const std::string key(TrimKey(std::string_view(line).substr(0, tab)));
    if (key.empty()) throw Error(where + "the word is empty");
    if (key.size() > static_cast<std::size_t>(keyWidth)) {
      throw Error(where + "the word '" + key + "' is longer than " + std::to_string(keyWidth) +
                  " bytes");
    }
    std::string value = line.substr(tab + 1);
    // try_emplace leaves an existing key untouched, so a second "casa" line appends its value
    // after a TAB, which Lookup shows as a new line.
    auto [it, added] = entries.try_emplace(key, value);
    if (!added) {
      it->second += '\t';
      it->second += value;
    }
  }
  WordDatabase database;
  for (const auto& [key, value] : entries) {
    // Offsets and lengths are 32-bit, so the data file may not pass 0xFFFFFFFF bytes, and the
    // reader would skip a value above kMaxValueBytes.
    if (database.data.size() + value.size() > 0xFFFFFFFFu || value.size() > kMaxValueBytes) {
      throw Error("the values of '" + key + "' do not fit a word database");
    }
    database.index += key;
    // Example with keyWidth 8: "casa" is written as "casa" plus four '\0' bytes, then its offset
    // and length, 16 bytes in all.
    database.index.append(static_cast<std::size_t>(keyWidth) - key.size(), '\0');
    AppendLittleEndian32(database.index, static_cast<std::uint32_t>(database.data.size()));
    AppendLittleEndian32(database.index, static_cast<std::uint32_t>(value.size()));
    database.data += value;
  }
  database.words = entries.size();
  return database;
}

}  // namespace flexel::desktop
