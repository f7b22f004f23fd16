#pragma once
// The program's web service as text: the addresses asked of it and what its replies mean. The
// service is the setting "webservice" (a base address); with none set there is no address, so
// nothing is sent.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flexel::desktop {

// Percent-encodes everything but unreserved characters (UTF-8 bytes one by one).
[[nodiscard]] std::string UrlEncode(std::string_view text);

// base + path + "?" + the encoded name=value fields; empty when base is empty.
[[nodiscard]] std::string WebServiceAddress(
    const std::string& base, std::string_view path,
    const std::vector<std::pair<std::string, std::string>>& query = {});

// Whether a reply of the word-information service says that it has a page about the word: not
// when it holds "Flexel:NOINFO", and never when it is empty (nothing could be fetched).
[[nodiscard]] bool ReplyHasInformation(std::string_view reply);

}  // namespace flexel::desktop
