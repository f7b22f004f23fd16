#pragma once
// The pages and addresses of the word extras pane: five tabs of HTML about the conjugated word
// (extra information, translations, synonyms, antonyms, glossaries), the empty-tab pages, and
// the program's web service that says whether it has a page about the word.

#include <array>
#include <string>

namespace flexel::desktop {

inline constexpr int kExtraTabs = 5;
inline constexpr std::string_view kExtrasHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
    "rel=\"stylesheet\" href=\"style.css\"><style type=\"text/css\"><!--body {margin-left: 0px; "
    "margin-top: 0px; margin-right: 0px; margin-bottom: 0px;}ul {display: inline;font-size: "
    "8pt}li {font-size: 8pt}.my {height: auto; width: 100%; border-bottom-width: 1px; "
    "border-bottom-style: solid; border-bottom-color: #999999; text-align: left; "
    "background-color: #C6DBF7;}a {text-decoration: underline; color:#000000; }--></style>";
inline constexpr std::string_view kNoInfoMarker = "Flexel:NOINFO";

// The page of a tab: its text between the extras head and the closing, or the empty-tab page
// when the text is empty. Lines end in CR LF.
[[nodiscard]] std::string ExtrasPageText(int tab, const std::string& text);
// Which of the five buttons are enabled for these texts (glossaries always).
[[nodiscard]] std::array<bool, kExtraTabs> EnabledTabs(
    const std::array<std::string, kExtraTabs>& texts);

// The word's page of the web service and the address asked whether there is one.
[[nodiscard]] std::string WordPageAddress(const std::string& webService, const std::string& code,
                                          const std::string& word);
[[nodiscard]] std::string WordQueryAddress(const std::string& webService, const std::string& code,
                                           const std::string& word);
// A reply without "Flexel:NOINFO" (an empty one too) means a page exists.
[[nodiscard]] bool InformationAvailable(const std::string& reply);
// The strip's caption after the answer; the word is HTML-escaped.
[[nodiscard]] std::string WordInfoCaption(bool available, const std::string& address,
                                          const std::string& word);

// The pane's request bookkeeping: a word announced again is not asked for again.
class ExtrasRequest {
 public:
  // True when (code, word) differs from the last request: the timer is to be started.
  bool Request(const std::string& code, const std::string& word);
  [[nodiscard]] const std::string& Code() const noexcept { return m_code; }
  [[nodiscard]] const std::string& Word() const noexcept { return m_word; }

 private:
  std::string m_code;
  std::string m_word;
  bool m_any = false;
};

}  // namespace flexel::desktop
