#pragma once
// The language information page: code, classification, summary, speakers, the extension's own
// HTML, where the language is spoken and books about it, read late-bound from the engine's
// `Language` object and written as UTF-8 lines ended by CR LF. It links only to public pages
// (the code lookup of the program's web service when one is set, a bookstore page per ISBN)
// and loads nothing from elsewhere.

#include <string>

#include "platform/automation/client.h"

namespace flexel::desktop {

inline constexpr std::string_view kNoInfoPage =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
    "rel=\"stylesheet\" href=\"style.css\"><title>Select word</title></head>\r\n<body><h1>No info "
    "available for this language.</h1><p><b>Related help topic:</b> <a href=\"help:2001\">How to "
    "filter language list</a></p></body></html>";

struct InfoPageInput {
  std::string name;            // CurrentLanguage.Name
  std::string silCode;         // CurrentLanguage.SilCode
  std::string classification;  // the language's family
  std::string flagTag;         // the flag's img tag, or empty
  std::string webService;      // the program's web service ("https://host"), or empty
};

// The five pieces (heading, HTML text, geographic distribution, references, closing), each a
// line ended by CR LF. The optional pieces are empty when their engine call fails; the heading
// lets errors through.
[[nodiscard]] std::string InfoPageText(const automation::Dispatch& language,
                                       const InfoPageInput& input);
// The code lookup address: webService + "/windowsflexel/system/jumper.asp?sil=" (or "silx="
// for codes of 4 or more characters) + the code in lower case, percent-encoded.
[[nodiscard]] std::string CodeLookupAddress(const std::string& webService, const std::string& code);
// A book's text: its parts each followed by ". ".
[[nodiscard]] std::string BookText(const automation::Dispatch& book);
// Converts the language's flag picture (the file `flagimage` names) to htmlDir + "flag.png"
// and returns its img tag; removes an older flag first. Empty when there is no picture or it
// cannot be decoded.
[[nodiscard]] std::string WriteFlag(const automation::Dispatch& language,
                                    const std::string& htmlDir);
// Percent-encoding of a query value (UTF-8 bytes; unreserved characters kept).
[[nodiscard]] std::string EncodeQueryValue(const std::string& value);

}  // namespace flexel::desktop
