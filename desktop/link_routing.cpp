/*
 * Decides from link text alone where a followed link goes, so the page view only forwards the
 * result. RouteNavigation takes the raw address from the web view: it strips the file scheme,
 * URL-decodes it, cuts out the page's own file and folder, and turns a "?silcode=..&verb=.." query
 * into a "flexel:" link. It then picks between navigating, opening outside and handing the link
 * on. ProcessLink then splits such a link into a help topic, a word or something for the owner.
 * LimitLinkLines works separately, on page lines for the internal viewer.
 */
#include "desktop/link_routing.h"

#include <cctype>

#include "platform/core/error.h"
#include "platform/core/integer_text.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

// The cast to unsigned char keeps bytes above 127 from reaching toupper as negative values, which
// it does not accept.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) !=
        std::toupper(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

// Returns -1 for anything that is not a hexadecimal digit; DecodeUrl treats a negative result as
// an invalid escape.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The value of name in a "name=value&name=value" query; found tells whether it is there.
std::string QueryField(std::string_view query, std::string_view name, bool& found) {
  found = false;
  std::size_t start = 0;
  // "<=" lets a query ending in "&" still check its empty last field; start becomes size + 1 after
  // the last field, which ends the loop.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view field = query.substr(start, end - start);
    const std::size_t equals = field.find('=');
    const std::string_view fieldName = field.substr(0, equals);
    // Names match without regard to case and the first match wins. For "silcode=deu&verb=gehen"
    // and name "verb", the first field's name is "silcode", start moves to 12, and the second
    // field gives "gehen".
    if (nls::ToLower(fieldName) == nls::ToLower(name)) {
      found = true;
      // A field without "=" still counts as found, with an empty value.
      return equals == std::string_view::npos ? std::string() : std::string(field.substr(equals + 1));
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

bool IsExternalLink(std::string_view link) {
  // "https:" joins the schemes of old: a secure web link is a web link too.
  for (std::string_view scheme :
       {"HTTP:", "HTTPS:", "FTP:", "GOPHER:", "MAILTO:", "NEWS:", "TELNET:", "WAIS:"}) {
    if (StartsWithNoCase(link, scheme)) return true;
  }
  return false;
}

std::string DecodeUrl(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Checks run in this order: "+" becomes a space, then "%%" is tested before the length check
    // so a trailing "%%" still decodes to "%".
    if (c == '+') {
      out.push_back(' ');
    } else if (c != '%') {
      out.push_back(c);
    } else if (i + 1 < text.size() && text[i + 1] == '%') {
      out.push_back('%');
      ++i;
    } else if (i + 2 >= text.size()) {
      throw Error("Error decoding URL style (%XX) encoded string at position " +
                  std::to_string(i + 1));
    } else {
      const int high = HexDigit(text[i + 1]);
      const int low = HexDigit(text[i + 2]);
      if (high < 0 || low < 0) {
        throw Error("Invalid URL encoded character (" + std::string(text.substr(i + 1, 2)) +
                    ") at position " + std::to_string(i + 1));
      }
      // Two hex digits make one byte; "%20" gives 2 * 16 + 0 = 32, a space.
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    }
  }
  return out;
}

LinkTarget ProcessLink(const std::string& link) {
  LinkTarget target;
  if (StartsWithNoCase(link, "HELP:")) {
    // Five is the length of "HELP:". A non-numeric rest makes StrToInt throw, and the kind stays
    // kNone.
    const std::string rest = link.substr(5);
    try {
      target.helpTopic = StrToInt(rest);
      target.kind = LinkTarget::Kind::kHelp;
    } catch (const ConvertError&) {
      // Not a topic number: the link does nothing.
    }
    return target;
  }
  if (StartsWithNoCase(link, "FLEXEL:")) {
    const std::string rest = link.substr(7);
    std::string code;
    std::string word;
    // "flexel:{DEU}gehen" leaves rest "{DEU}gehen"; close is 4, code "DEU", word "gehen". A "{"
    // without "}" returns kNone.
    if (!rest.empty() && rest.front() == '{') {
      const std::size_t close = rest.find('}');
      if (close == std::string::npos) return target;
      code = rest.substr(1, close - 1);
      word = rest.substr(close + 1);
    } else {
      word = rest;
    }
    // An empty word gives kNone even when a code was given.
    if (!word.empty()) {
      target.kind = LinkTarget::Kind::kWord;
      target.code = std::move(code);
      target.word = std::move(word);
    }
    return target;
  }
  target.kind = LinkTarget::Kind::kOther;
  target.link = link;
  return target;
}

NavigationDecision RouteNavigation(const std::string& address, const std::string& pageFile,
                                   const std::string& pageFolder) {
  std::string link = address;
  // Paths here start with "/", so only the scheme and its two slashes go.
  if (link.starts_with("file://")) link.erase(0, 7);
  // Decoding can throw, and the exception leaves this function unhandled.
  link = DecodeUrl(link);
  if (!pageFile.empty()) {
    // Only the first occurrence is removed, found on upper-cased copies so that case does not
    // matter.
    const std::size_t at = nls::ToUpper(link).find(nls::ToUpper(pageFile));
    if (at != std::string::npos) link.erase(at, pageFile.size());
  }
  if (!pageFolder.empty()) {
    // Unlike the file name, the folder is matched with case.
    const std::size_t at = link.find(pageFolder);
    if (at != std::string::npos) link.erase(at, pageFolder.size());
  }
  // Web links are checked before the query form, so they never become "flexel:" links.
  if (IsExternalLink(link)) return {NavigationDecision::Action::kExternal, link};
  // "?silcode=deu&verb=gehen" becomes "flexel:{DEU}gehen". When neither field is present the link
  // empties and the view navigates.
  if (!link.empty() && link.front() == '?') {
    const std::string_view query = std::string_view(link).substr(1);
    bool hasCode = false;
    bool hasVerb = false;
    const std::string code = QueryField(query, "silcode", hasCode);
    const std::string verb = QueryField(query, "verb", hasVerb);
    std::string result;
    if (hasCode) result = "{" + nls::ToUpper(code) + "}";
    if (hasVerb) result += verb;
    link = result.empty() ? std::string() : "flexel:" + result;
  }
  if (!link.empty() && link.front() != '#') return {NavigationDecision::Action::kLink, link};
  return {NavigationDecision::Action::kNavigate, {}};
}

std::vector<std::string> LimitLinkLines(std::vector<std::string> lines, std::size_t maxLinks) {
  std::size_t links = 0;
  for (std::string& line : lines) {
    if (!line.starts_with("<a")) continue;
    // The pre-increment counts this line, so the first maxLinks anchor lines pass unchanged; with
    // maxLinks 0 every one is shortened.
    if (++links <= maxLinks) continue;
    const std::size_t close = line.find('>');
    // From the 101st anchor line on (at the default), `<a href="x">gehen</a>` becomes "gehen, ". A
    // line without ">" becomes just ", ".
    std::string text = close == std::string::npos ? std::string() : line.substr(close + 1);
    text = text.substr(0, text.find('<'));
    line = text + ", ";
  }
  return lines;
}

}  // namespace flexel::desktop
