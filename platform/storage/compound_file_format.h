#pragma once
// What the compound file reader and writer share: the format's constants, little-endian byte
// access and the rules for element names. Internal to platform/storage; not part of the
// library's interface.
//
// The compound file format (version 3 written, versions 3 and 4 read): a 512-byte header, then
// sectors chained through the allocation table (FAT); streams under 4096 bytes live in 64-byte
// mini sectors of the mini stream. Each storage's children form a red-black tree of directory
// entries.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flexel::storage::detail {

inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
inline constexpr std::uint32_t kFreeSector = 0xFFFFFFFFu;
inline constexpr std::uint32_t kFatSector = 0xFFFFFFFDu;
inline constexpr std::uint32_t kDifatSector = 0xFFFFFFFCu;
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFFu;
inline constexpr std::uint8_t kTypeUnused = 0;
inline constexpr std::uint8_t kTypeStorage = 1;
inline constexpr std::uint8_t kTypeStream = 2;
inline constexpr std::uint8_t kTypeRoot = 5;
inline constexpr std::size_t kHeaderSize = 512;
inline constexpr std::size_t kEntrySize = 128;
inline constexpr std::size_t kHeaderDifatEntries = 109;
inline constexpr std::uint32_t kMiniSectorSize = 64;
inline constexpr std::uint32_t kMiniStreamCutoff = 4096;
inline constexpr std::uint32_t kWriteSectorSize = 512;
inline constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

inline std::uint16_t Le16(const unsigned char* p) noexcept {
  return std::uint16_t(p[0] | p[1] << 8);
}
inline std::uint32_t Le32(const unsigned char* p) noexcept {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
inline std::uint64_t Le64(const unsigned char* p) noexcept {
  return std::uint64_t(Le32(p)) | std::uint64_t(Le32(p + 4)) << 32;
}
inline void Put16(std::string& b, std::size_t at, std::uint16_t v) {
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}
inline void Put32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}
inline void Put64(std::string& b, std::size_t at, std::uint64_t v) {
  Put32(b, at, std::uint32_t(v));
  Put32(b, at + 4, std::uint32_t(v >> 32));
}

// Upper-cased code points of valid UTF-8; nothing for invalid text.
[[nodiscard]] std::optional<std::u32string> UpperCodePoints(std::string_view name);
// A key under which names that the format takes for the same element are equal.
[[nodiscard]] std::string FoldKey(std::string_view name);
// Why name cannot be an element name; empty when it can.
[[nodiscard]] std::string NameProblem(std::string_view name);
// -1, 0 or 1 in the order of the format's directory trees: shorter names first, then code unit
// by code unit in upper case.
[[nodiscard]] int DirectoryCompare(std::u16string_view a, std::u16string_view b) noexcept;

}  // namespace flexel::storage::detail
