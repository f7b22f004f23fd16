/*
 * Turns a tree of storage builders into the bytes of a compound file and saves them. Builders
 * collect storages and streams by name, where names equal under FoldKey are one element. Serialize
 * numbers every element as a directory entry and links each storage's children as a balanced
 * red-black tree. It then works out where every chain lives and fills one zeroed buffer in place:
 * header, stream contents, mini table, directory, allocation table and its index. While Serialize
 * runs, entries point at the builders' stream bytes rather than holding copies.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/nls/nls.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/compound_file_format.h"

// Files are written as version 3 with 512-byte sectors; each storage's children are linked as a
// balanced red-black tree in the format's directory order.

namespace flexel::storage {
namespace detail {

namespace {

// One directory entry as it will be written. bytes points into the builder's stream, so contents
// are copied once, into the output buffer; children holds the ids of direct children in the order
// they were added and is used only to build the tree.
struct OutEntry {
  std::u16string name;
  std::uint8_t type = kTypeUnused;
  std::uint8_t color = 1;  // 0 red, 1 black
  std::uint32_t left = kNoStream;
  std::uint32_t right = kNoStream;
  std::uint32_t child = kNoStream;
  std::uint32_t start = kEndOfChain;
  std::uint64_t size = 0;
  const std::string* bytes = nullptr;
  std::vector<std::uint32_t> children;
};

// Links sorted[lo, hi) as a balanced tree and returns its root. Splitting at the middle puts
// every empty link at one of two depths, so colouring the deepest level red and the rest black
// gives a valid red-black tree.
std::uint32_t LinkBalanced(std::vector<OutEntry>& entries, const std::vector<std::uint32_t>& sorted,
                           std::size_t lo, std::size_t hi, unsigned depth,
                           std::vector<unsigned>& depths, unsigned& deepest) {
  if (lo >= hi) return kNoStream;
  // Example with five sorted children: mid 2 is the root at depth 0, positions 1 and 4 sit at
  // depth 1, and 0 and 3 at depth 2, so deepest becomes 2.
  const std::size_t mid = lo + (hi - lo) / 2;
  const std::uint32_t id = sorted[mid];
  // depths is indexed by position in sorted, not by entry id; the caller colours sorted[i] from
  // depths[i].
  depths[mid] = depth;
  deepest = std::max(deepest, depth);
  entries[id].left = LinkBalanced(entries, sorted, lo, mid, depth + 1, depths, deepest);
  entries[id].right = LinkBalanced(entries, sorted, mid + 1, hi, depth + 1, depths, deepest);
  return id;
}

// Writes directory entry e into b at offset at (128 bytes, zero before).
void EncodeEntry(const OutEntry& e, std::string& b, std::size_t at) {
  // Code units are written without a terminator; its zero bytes come from the zeroed buffer.
  for (std::size_t i = 0; i < e.name.size(); ++i) Put16(b, at + 2 * i, e.name[i]);
  // The length counts the terminator in bytes, e.g. 22 for the ten units of "Root Entry"; padding
  // entries get zero.
  Put16(b, at + 0x40, e.type == kTypeUnused ? 0 : std::uint16_t((e.name.size() + 1) * 2));
  b[at + 0x42] = char(e.type);
  b[at + 0x43] = char(e.type == kTypeUnused ? 0 : e.color);  // unused: zero but its links
  Put32(b, at + 0x44, e.left);
  Put32(b, at + 0x48, e.right);
  Put32(b, at + 0x4C, e.child);
  // Storages and padding get start 0; an empty stream or empty root keeps kEndOfChain.
  Put32(b, at + 0x74, e.type == kTypeStorage || e.type == kTypeUnused ? 0 : e.start);
  Put64(b, at + 0x78, e.size);
}

}  // namespace

}  // namespace detail

// ---- Building ----

StorageBuilder::StorageBuilder(std::string name) : m_name(std::move(name)) {}
StorageBuilder::StorageBuilder(StorageBuilder&&) noexcept = default;
StorageBuilder& StorageBuilder::operator=(StorageBuilder&&) noexcept = default;
StorageBuilder::~StorageBuilder() = default;

// Lookup is by folded key, so names the format takes as the same element find the same builder
// element.
StorageBuilder::Element* StorageBuilder::find(std::string_view name) {
  const auto it = m_byName.find(detail::FoldKey(name));
  return it == m_byName.end() ? nullptr : &m_elements[it->second];
}

// Asking twice for one storage returns the same builder; a stream of that name is an error. The
// builder lives on the heap, so the returned reference survives later additions here.
StorageBuilder& StorageBuilder::CreateStorage(std::string_view name) {
  CheckElementName(name);
  if (Element* existing = find(name)) {
    if (!existing->storage) {
      throw Error("Cannot create storage \"" + std::string(name) + "\": a stream has that name");
    }
    return *existing->storage;
  }
  Element element;
  element.name = std::string(name);
  element.storage = std::make_unique<StorageBuilder>(element.name);
  // The index is recorded before push_back, so it equals the new element's position.
  m_byName.emplace(detail::FoldKey(name), m_elements.size());
  m_elements.push_back(std::move(element));
  return *m_elements.back().storage;
}

void StorageBuilder::WriteStream(std::string_view name, std::string bytes) {
  CheckElementName(name);
  if (Element* existing = find(name)) {
    if (existing->storage) {
      throw Error("Cannot create stream \"" + std::string(name) + "\": a storage has that name");
    }
    // Rewriting a stream replaces only its bytes; the name keeps the spelling and place it was
    // first given.
    existing->bytes = std::move(bytes);
    return;
  }
  Element element;
  element.name = std::string(name);
  element.bytes = std::move(bytes);
  m_byName.emplace(detail::FoldKey(name), m_elements.size());
  m_elements.push_back(std::move(element));
}

CompoundFileWriter::CompoundFileWriter() = default;

std::string CompoundFileWriter::Serialize() const {
  using namespace detail;
  // Directory entries: the root, then every element (storages in the order they are met).
  std::vector<OutEntry> entries(1);
  // The root must be entry 0, as the reader requires.
  entries[0].name = u"Root Entry";
  entries[0].type = kTypeRoot;
  // A stack of (builder, id of its storage entry) walks the tree without recursion. A storage's
  // children get consecutive ids in insertion order, and the last storage pushed is expanded
  // first: with root storages A (id 1) and B (id 2), B's children are numbered before A's.
  std::vector<std::pair<const StorageBuilder*, std::uint32_t>> pending{{&m_root, 0}};
  while (!pending.empty()) {
    const auto [builder, parent] = pending.back();
    pending.pop_back();
    for (const auto& element : builder->Elements()) {
      const auto id = static_cast<std::uint32_t>(entries.size());
      OutEntry e;
      e.name = nls::ToUtf16(element.name);
      if (element.storage) {
        e.type = kTypeStorage;
        pending.emplace_back(element.storage.get(), id);
      } else {
        e.type = kTypeStream;
        e.bytes = &element.bytes;
        e.size = element.bytes.size();
        // Version 3 keeps only 32 bits of a stream's size.
        if (e.size > 0xFFFFFFFFu) {
          throw Error("Cannot write element \"" + element.name + "\": larger than 4 GiB");
        }
      }
      entries.push_back(std::move(e));
      entries[parent].children.push_back(id);
    }
  }
  // kNoStream marks an empty link, so every id must stay below it.
  if (entries.size() >= kNoStream) throw Error("Cannot create a compound file: too many elements");

  // Each storage's children as a balanced red-black tree in directory order.
  for (auto& storage : entries) {
    if (storage.children.empty()) continue;
    std::vector<std::uint32_t> sorted = storage.children;
    std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
      return DirectoryCompare(entries[a].name, entries[b].name) < 0;
    });
    std::vector<unsigned> depths(sorted.size(), 0);
    unsigned deepest = 0;
    storage.child = LinkBalanced(entries, sorted, 0, sorted.size(), 0, depths, deepest);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      // The root of each tree is at depth 0 and so always black; a single child (deepest 0) stays
      // black.
      entries[sorted[i]].color = deepest > 0 && depths[i] == deepest ? 0 : 1;
    }
  }

  // Sectors in order: large streams, the mini stream, the mini table, the directory; the
  // allocation table and its index follow. The layout is reckoned first, so every byte is
  // copied once, straight to its place in the file.
  std::uint64_t sectors = 0;
  // Reserves whole sectors after those already taken and returns the first; 5000 bytes take 10
  // sectors, and zero bytes take none and return kEndOfChain.
  auto place = [&sectors](std::uint64_t bytes) -> std::uint32_t {
    if (bytes == 0) return kEndOfChain;
    const auto start = static_cast<std::uint32_t>(sectors);
    sectors += (bytes + kWriteSectorSize - 1) / kWriteSectorSize;
    return start;
  };
  std::uint64_t miniSectors = 0;
  for (auto& e : entries) {
    if (e.type != kTypeStream || e.size == 0) continue;
    // Streams of 4096 bytes or more get ordinary sectors; smaller ones get consecutive mini
    // sectors, e.g. 100 bytes take two (128 bytes).
    if (e.size >= kMiniStreamCutoff) {
      e.start = place(e.size);
    } else {
      e.start = static_cast<std::uint32_t>(miniSectors);
      miniSectors += (e.size + kMiniSectorSize - 1) / kMiniSectorSize;
    }
  }
  const std::uint64_t miniStreamSize = miniSectors * kMiniSectorSize;
  entries[0].start = place(miniStreamSize);
  entries[0].size = miniStreamSize;
  // Four bytes per mini sector, rounded up to whole sectors: 200 mini sectors need 800 bytes, so
  // 1024 bytes in two sectors.
  const std::uint64_t miniTableSize =
      (miniSectors * 4 + kWriteSectorSize - 1) / kWriteSectorSize * kWriteSectorSize;
  const std::uint32_t miniFatStart = place(miniTableSize);
  const auto miniFatSectors = static_cast<std::uint32_t>(miniTableSize / kWriteSectorSize);
  const std::size_t perDirectorySector = kWriteSectorSize / kEntrySize;
  // The directory is padded to four entries per sector; the padding is written as unused entries.
  const std::uint64_t directorySize =
      (entries.size() + perDirectorySector - 1) / perDirectorySector * kWriteSectorSize;
  const std::uint32_t directoryStart = place(directorySize);

  const std::size_t linksPerSector = kWriteSectorSize / 4;
  std::size_t fatSectors = 0, difatSectors = 0;
  // The allocation table must also cover its own sectors and the DIFAT sectors, each of which
  // indexes 127 table sectors beyond the header's 109. The counts only grow, so the loop settles:
  // 1000 sectors need 8 table sectors, and 1008 still need 8.
  for (;;) {
    const std::size_t total = sectors + fatSectors + difatSectors;
    const std::size_t needFat = (total + linksPerSector - 1) / linksPerSector;
    const std::size_t needDifat =
        needFat > kHeaderDifatEntries
            ? (needFat - kHeaderDifatEntries + linksPerSector - 2) / (linksPerSector - 1)
            : 0;
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = needFat;
    difatSectors = needDifat;
  }
  const auto fatStart = static_cast<std::uint32_t>(sectors);
  const auto difatStart = static_cast<std::uint32_t>(sectors + fatSectors);
  // Sector numbers from kDifatSector up are reserved markers.
  if (sectors + fatSectors + difatSectors >= kDifatSector) {
    throw Error("Cannot create a compound file: larger than the format allows");
  }

  std::string out(kHeaderSize + (sectors + fatSectors + difatSectors) * kWriteSectorSize, '\0');
  auto at = [](std::uint32_t sector) {
    return kHeaderSize + std::size_t(sector) * kWriteSectorSize;
  };
  std::memcpy(out.data(), kSignature, sizeof kSignature);
  // Minor version, major version 3, byte order mark, 512-byte sectors (shift 9) and 64-byte mini
  // sectors (shift 6); the reader checks the last two.
  Put16(out, 0x18, 0x003E);
  Put16(out, 0x1A, 0x0003);
  Put16(out, 0x1C, 0xFFFE);
  Put16(out, 0x1E, 9);
  Put16(out, 0x20, 6);
  Put32(out, 0x2C, static_cast<std::uint32_t>(fatSectors));
  Put32(out, 0x30, directoryStart);
  Put32(out, 0x38, kMiniStreamCutoff);
  Put32(out, 0x3C, miniFatStart);
  Put32(out, 0x40, miniFatSectors);
  // A DIFAT chain exists only when more than 109 table sectors are needed.
  Put32(out, 0x44, difatSectors > 0 ? difatStart : kEndOfChain);
  Put32(out, 0x48, static_cast<std::uint32_t>(difatSectors));
  // The header lists the first 109 table sectors; unused slots are marked free.
  for (std::size_t i = 0; i < kHeaderDifatEntries; ++i) {
    Put32(out, 0x4C + 4 * i,
          i < fatSectors ? fatStart + static_cast<std::uint32_t>(i) : kFreeSector);
  }

  // Stream contents; the space after each up to its (mini) sector's end stays zero.
  const std::size_t miniBase = entries[0].size > 0 ? at(entries[0].start) : 0;
  // A small stream's bytes start at 64 times its first mini sector, e.g. 192 bytes into the mini
  // stream for mini sector 3.
  for (const auto& e : entries) {
    if (e.type != kTypeStream || e.size == 0) continue;
    const std::size_t offset = e.size >= kMiniStreamCutoff
                                   ? at(e.start)
                                   : miniBase + std::size_t(e.start) * kMiniSectorSize;
    std::memcpy(out.data() + offset, e.bytes->data(), e.bytes->size());
  }
  // The mini table: each small stream's mini sectors chained in order, the rest free.
  if (miniTableSize > 0) {
    const std::size_t tableAt = at(miniFatStart);
    // Filling with 0xFF leaves every unlisted link free; each small stream's mini sectors are
    // consecutive, so each links to the next.
    std::memset(out.data() + tableAt, 0xFF, miniTableSize);
    for (const auto& e : entries) {
      if (e.type != kTypeStream || e.size == 0 || e.size >= kMiniStreamCutoff) continue;
      const std::size_t count = (e.size + kMiniSectorSize - 1) / kMiniSectorSize;
      for (std::size_t i = 0; i < count; ++i) {
        Put32(out, tableAt + 4 * (e.start + i),
              i + 1 < count ? e.start + std::uint32_t(i) + 1 : kEndOfChain);
      }
    }
  }
  const std::size_t directoryAt = at(directoryStart);
  for (std::size_t i = 0; i < directorySize / kEntrySize; ++i) {
    // Padding slots are written from a default OutEntry: an unused type and empty links.
    EncodeEntry(i < entries.size() ? entries[i] : OutEntry{}, out, directoryAt + i * kEntrySize);
  }

  // The allocation table: every chain runs through neighbouring sectors.
  const std::size_t fatAt = at(fatStart);
  // 0xFF marks the unused tail of the last table sector as free.
  std::memset(out.data() + fatAt, 0xFF, fatSectors * kWriteSectorSize);
  // place hands out contiguous runs, so each sector links to the next and the last to kEndOfChain.
  auto chain = [&](std::uint32_t start, std::uint64_t bytes) {
    if (bytes == 0) return;
    const std::uint64_t count = (bytes + kWriteSectorSize - 1) / kWriteSectorSize;
    for (std::uint64_t i = 0; i < count; ++i) {
      Put32(out, fatAt + 4 * (start + i),
            i + 1 < count ? start + static_cast<std::uint32_t>(i) + 1 : kEndOfChain);
    }
  };
  for (const auto& e : entries) {
    if (e.type == kTypeStream && e.size >= kMiniStreamCutoff) chain(e.start, e.size);
  }
  chain(entries[0].start, miniStreamSize);
  chain(miniFatStart, miniTableSize);
  chain(directoryStart, directorySize);
  // Table and DIFAT sectors carry their own markers instead of forming chains.
  for (std::size_t i = 0; i < fatSectors; ++i) Put32(out, fatAt + 4 * (fatStart + i), kFatSector);
  for (std::size_t i = 0; i < difatSectors; ++i) {
    Put32(out, fatAt + 4 * (difatStart + i), kDifatSector);
  }
  // The index of allocation-table sectors beyond the 109 in the header.
  std::size_t next = kHeaderDifatEntries;
  // Each DIFAT sector holds up to 127 table sector numbers, then the number of the next DIFAT
  // sector in its last four bytes; unfilled slots stay free.
  for (std::size_t d = 0; d < difatSectors; ++d) {
    const std::size_t difatAt = at(difatStart + static_cast<std::uint32_t>(d));
    std::memset(out.data() + difatAt, 0xFF, kWriteSectorSize);
    for (std::size_t i = 0; i < linksPerSector - 1 && next < fatSectors; ++i, ++next) {
      Put32(out, difatAt + 4 * i, fatStart + static_cast<std::uint32_t>(next));
    }
    Put32(out, difatAt + kWriteSectorSize - 4,
          d + 1 < difatSectors ? difatStart + static_cast<std::uint32_t>(d) + 1 : kEndOfChain);
  }
  return out;
}

void CompoundFileWriter::Save(const std::string& path) const {
  // Serialize runs before the write starts, so a tree that cannot be written throws before the
  // file is touched.
  file::WriteFileWhole(path, Serialize());
}

}  // namespace flexel::storage
