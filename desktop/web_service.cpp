/*
 * Builds the addresses sent to the web service and reads its replies. An address is the base, then
 * the path, then the percent-encoded query fields; with no base, nothing is built.
 */
#include "desktop/web_service.h"

namespace flexel::desktop {

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' || byte == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      // Any other byte becomes % plus two uppercase hex digits, so a space (0x20) gives %20. Each
      // byte of a multi-byte UTF-8 character is encoded on its own.
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0x0F]);
    }
  }
  return out;
}

std::string WebServiceAddress(const std::string& base, std::string_view path,
                              const std::vector<std::pair<std::string, std::string>>& query) {
  if (base.empty()) return {};
  std::string address = base;
  while (!address.empty() && address.back() == '/') address.pop_back();
  if (!path.empty() && path.front() != '/') address += '/';
  address += path;
  char separator = '?';
  for (const auto& [name, value] : query) {
    address += separator;
    address += UrlEncode(name) + "=" + UrlEncode(value);
    separator = '&';
  }
  return address;
}

bool ReplyHasInformation(std::string_view reply) {
  return !reply.empty() && reply.find("Flexel:NOINFO") == std::string_view::npos;
}

}  // namespace flexel::desktop
