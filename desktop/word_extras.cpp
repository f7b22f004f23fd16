/*
 * Builds the content of the word extras pane: the HTML page of each tab (or its empty-tab
 * message), which tab buttons are enabled, the web-service addresses for a word's page and for the
 * query asking whether that page exists, and the caption shown after the reply. ExtrasRequest
 * remembers the last code and word, so announcing the same word again starts no new request.
 */
#include "desktop/word_extras.h"

#include "desktop/info_page.h"
#include "desktop/page_text.h"

namespace flexel::desktop {

namespace {

// One message per tab, in tab order; the last one belongs to the glossaries tab.
constexpr std::string_view kEmptyMessages[kExtraTabs] = {
    "<p>No extra information available.</p>",
    "<p>No translations available.</p>",
    "<p>No synonyms available.</p>",
    "<p>No antonyms available.</p>",
    "<p>No information from glossaries available.</p><p>Choose <a "
    "href=\"$Action13\">Translation-&gt;Manage Glossaries</a> to download free glossaries.</p>",
};

}  // namespace

std::string ExtrasPageText(int tab, const std::string& text) {
  // A tab outside 0..kExtraTabs-1 gives an empty string.
  if (tab < 0 || tab >= kExtraTabs) return {};
  if (text.empty()) {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
           "<link rel=\"stylesheet\" href=\"style.css\"><title>Select word</title></head>\r\n"
           "<body>" +
           std::string(kEmptyMessages[tab]) + "</body></html>\r\n";
  }
  return JoinLines({std::string(kExtrasHead), text, "</body></html>"});
}

std::array<bool, kExtraTabs> EnabledTabs(const std::array<std::string, kExtraTabs>& texts) {
  std::array<bool, kExtraTabs> enabled{};
  for (int i = 0; i < kExtraTabs; ++i)
    enabled[static_cast<std::size_t>(i)] = !texts[static_cast<std::size_t>(i)].empty();
  // The glossaries tab stays enabled even without text, so its empty page, with its link for
  // getting glossaries, can still be opened.
  enabled[kExtraTabs - 1] = true;
  return enabled;
}

std::string WordPageAddress(const std::string& webService, const std::string& code,
                            const std::string& word) {
  // Code and word are query-encoded; webService is prefixed exactly as given, with no slash
  // trimming.
  return webService + "/windowsflexel/v7/index.php?language=" + EncodeQueryValue(code) +
         "&verb=" + EncodeQueryValue(word);
}

std::string WordQueryAddress(const std::string& webService, const std::string& code,
                             const std::string& word) {
  return webService + "/windowsflexel/v7/moreinfo7.0.php?language=" + EncodeQueryValue(code) +
         "&verb=" + EncodeQueryValue(word);
}

bool InformationAvailable(const std::string& reply) {
  // Only the marker decides, so an empty reply also counts as available here.
  return reply.find(kNoInfoMarker) == std::string::npos;
}

std::string WordInfoCaption(bool available, const std::string& address, const std::string& word) {
  if (available) {
    // The address and the word are both HTML-escaped before going into the link.
    return "More info of <a href=\"" + EscapeHtml(address) + "\">'" + EscapeHtml(word) + "'</a> ";
  }
  return "No info for '" + EscapeHtml(word) + "' ";
}

bool ExtrasRequest::Request(const std::string& code, const std::string& word) {
  // The first call always returns true because m_any starts false; later calls return true only
  // when the code or word has changed.
  if (m_any && code == m_code && word == m_word) return false;
  m_any = true;
  m_code = code;
  m_word = word;
  return true;
}

}  // namespace flexel::desktop
