#pragma once
// zlib streams (RFC 1950), as compressed VLX files hold their streams.

#include <cstddef>
#include <string>
#include <string_view>

namespace flexel {

// One zlib stream (RFC 1950) at level 9.
[[nodiscard]] std::string CompressStream(std::string_view bytes);
// Exactly expected bytes decoded from data; throws FileError naming the stream when data ends
// early or is damaged.
[[nodiscard]] std::string DecompressStream(std::string_view data, std::size_t expected,
                                           std::string_view streamName);

}  // namespace flexel
