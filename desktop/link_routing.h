#pragma once
// Where a link followed in a page goes, decided as text so the page view only forwards: web
// links to the system's handler, "help:N" to a help topic, "flexel:{CODE}word" and
// "?silcode=..&verb=.." to a word, anything else to the page's owner.

#include <string>
#include <string_view>
#include <vector>

namespace flexel::desktop {

// "http:", "https:", "ftp:", "gopher:", "mailto:", "news:", "telnet:" or "wais:" at the start, any case.
[[nodiscard]] bool IsExternalLink(std::string_view link);

// Decodes "%XX", "%%" and "+". Throws Error "Error decoding URL style (%XX) encoded string at
// position N" for a cut-off escape and "Invalid URL encoded character (XX) at position N" for
// one that is not hexadecimal (N counts from 1).
[[nodiscard]] std::string DecodeUrl(std::string_view text);

struct LinkTarget {
  enum class Kind { kNone, kHelp, kWord, kOther };
  Kind kind = Kind::kNone;
  int helpTopic = 0;   // kHelp
  std::string code;    // kWord: the language code, may be empty
  std::string word;    // kWord
  std::string link;    // kOther: the link unchanged
};

// `ProcessLink`: "help:N" (N an integer) is topic N; "flexel:{CODE}word" and "flexel:word" a
// word (nothing when the word is empty or "{" has no "}"); any other link goes to the owner.
[[nodiscard]] LinkTarget ProcessLink(const std::string& link);

struct NavigationDecision {
  enum class Action { kNavigate, kExternal, kLink };
  Action action = Action::kNavigate;
  std::string target;  // kExternal: the address to open; kLink: the link for ProcessLink
};

// What to do before the web view follows address while it shows pageFile (in pageFolder, which
// ends in "/"): the page itself and in-page anchors navigate, web links open outside, every
// other link is handed to ProcessLink and the view stays. Throws the errors of DecodeUrl.
[[nodiscard]] NavigationDecision RouteNavigation(const std::string& address,
                                                 const std::string& pageFile,
                                                 const std::string& pageFolder);

// For the internal viewer: every line starting with "<a" after the first maxLinks of them keeps
// only its text followed by ", ", so a page of thousands of links stays quick to lay out.
[[nodiscard]] std::vector<std::string> LimitLinkLines(std::vector<std::string> lines,
                                                      std::size_t maxLinks = 100);

}  // namespace flexel::desktop
