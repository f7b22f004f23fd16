/*
 * Builds a storage file in memory: the images storage at the root, lists at the root or in named
 * storages, each word's pages in a storage named after the word. The write method compresses a
 * stream when asked and records its uncompressed length under a storage-and-stream key, kept in
 * first-write order in m_sizes, with m_sizeIndex mapping each key to its position.
 * WriteSizesAndMarker must come after the last compressed write, since it lists only the lengths
 * recorded so far; Save then writes the file to disk.
 */
#include "constructor/vlx_writer.h"

#include <algorithm>

#include "common/vlx_reader.h"
#include "platform/nls/nls.h"

namespace flexel {

// The images storage is created up front, so it exists even if no picture is written.
TVlxWriter::TVlxWriter() { m_file.Root().CreateStorage(kImagesStorage); }

void TVlxWriter::WriteList(std::string_view storage, std::string_view stream,
                           const std::vector<std::string>& lines, bool compressed) {
  // An empty storage name writes into the root itself.
  write(storage.empty() ? m_file.Root() : m_file.Root().CreateStorage(storage), stream, lines,
        compressed);
}

void TVlxWriter::WritePage(std::string_view word, std::string_view stream,
                           const std::vector<std::string>& lines) {
  write(m_file.Root().CreateStorage(word), stream, lines, true);
}

void TVlxWriter::write(storage::StorageBuilder& target, std::string_view stream,
                       const std::vector<std::string>& lines, bool compressed) {
  std::string bytes = SaveTextLines(lines);
  if (!compressed) {
    target.WriteStream(stream, std::move(bytes));
    return;
  }
  // The length recorded is taken before compression.
  const std::size_t length = bytes.size();
  target.WriteStream(stream, CompressStream(bytes));
  // The storage keeps the spelling it was created with; the key follows it. A replaced stream
  // replaces its entry, so the table never holds two lengths for one stream.
  const std::string key =
      SizeKey(&target == &m_file.Root() ? std::string() : target.Name(), stream);
  if (auto it = m_sizeIndex.find(key); it != m_sizeIndex.end()) {
    // Rewriting a stream updates its length in place and keeps the entry's position.
    m_sizes[it->second].second = length;
  } else {
    m_sizeIndex.emplace(key, m_sizes.size());
    m_sizes.emplace_back(key, length);
  }
}

void TVlxWriter::WritePicture(std::string_view name, std::string bytes) {
  m_file.Root().CreateStorage(kImagesStorage).WriteStream(name, std::move(bytes));
}

std::vector<std::string> TVlxWriter::SizeList() const {
  std::vector<std::string> lines;
  lines.reserve(m_sizes.size());
  for (const auto& [key, length] : m_sizes) lines.push_back(key + "=" + std::to_string(length));
  return lines;
}

void TVlxWriter::WriteSizesAndMarker() {
  std::vector<std::string> lines = SizeList();
  // Sorting uses nls::CompareText; stable_sort keeps write order for entries that compare equal.
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
    return nls::CompareText(a, b) < 0;
  });
  WriteList({}, kSizesStream, lines, false);
  // Both streams stay uncompressed and are not entered in the size table.
  WriteList({}, kCompressStream, {"YES"}, false);
}

void TVlxWriter::Save(const std::string& path) const { m_file.Save(path); }

}  // namespace flexel
