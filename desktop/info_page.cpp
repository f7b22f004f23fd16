/*
 * Builds the language information page as HTML from a late-bound language object: a heading, the
 * object's own HTML, where the language is spoken and a list of books, joined by JoinLines with
 * the closing tags. The heading reads its properties unguarded, so its errors reach the caller.
 * Each later piece catches Error and gives empty text instead. WriteFlag, called on its own, turns
 * the flag picture into a PNG beside the page and returns the img tag for it.
 */
#include "desktop/info_page.h"

#include <cctype>
#include <filesystem>

#include "desktop/page_text.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"
#include "platform/imaging/imaging.h"
#include "platform/nls/nls.h"

namespace flexel::desktop {

namespace {

using automation::Dispatch;

// 8 << 20 is 8,388,608 bytes, the limit passed to ReadFileWhole for the flag file.
constexpr std::size_t kMaxFlagBytes = 8u << 20;

std::string Heading(const Dispatch& language, const InfoPageInput& input) {
  std::string text =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"><link "
      "rel=\"stylesheet\" href=\"style.css\">";
  text += "<title>" + input.name + "</title></head><body><h1>";
  text += input.flagTag;
  text += input.name + "</h1>";
  // With no web service the code is plain text; otherwise it links to the lookup address.
  if (input.webService.empty()) {
    text += "<p><b>SIL code: </b>" + input.silCode + "</p>";
  } else {
    text += "<p><b>SIL code: </b><a href=\"" +
            EscapeHtml(CodeLookupAddress(input.webService, input.silCode)) + "\">" + input.silCode +
            "</a></p>";
  }
  text += "<p><b>Classification: </b>" + input.classification + "</p>";
  const std::string summary = language.Get("Summary").ToString();
  if (!summary.empty()) text += "<p><b>Summary: </b>" + summary + "</p>";
  // A population of zero or less is left out, as is an empty summary.
  const int population = language.Get("Population").ToInt();
  if (population > 0) text += "<p><b>Population: </b>" + std::to_string(population) + "</p>";
  text += "<hr>";
  return text;
}

std::string HtmlPiece(const Dispatch& language) {
  try {
    return language.Get("HTML").ToString();
  } catch (const Error&) {
    return {};
  }
}

std::string Distribution(const Dispatch& language) {
  try {
    const Dispatch countries = language.Get("wherespoken");
    const int count = countries.Get("count").ToInt();
    // No countries gives no heading at all; two countries named Spain and Peru give "Spain,
    // Peru.".
    if (count <= 0) return {};
    std::string text = "<h2>Geographic distribution</h2>";
    for (int i = 0; i < count; ++i) {
      if (i > 0) text += ", ";
      // The catch is around the whole loop, so one failing item drops the whole section.
      text += countries.Get("item", {i}).Get("name").ToString();
    }
    return text + ".";
  } catch (const Error&) {
    return {};
  }
}

std::string References(const Dispatch& language) {
  try {
    const Dispatch books = language.Get("references");
    const int count = books.Get("count").ToInt();
    if (count < 1) return {};
    std::string text = "<h2>References:</h2><ul>";
    for (int i = 0; i < count; ++i) {
      text += "<li>" + BookText(books.Get("item", {i})) + "</li>";
    }
    return text + "</ul><hr>";
  } catch (const Error&) {
    return {};
  }
}

}  // namespace

std::string EncodeQueryValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : value) {
    // RFC 3986 unreserved bytes stay and every other byte becomes %XY: a space gives "%20", and
    // the UTF-8 byte 0xC3 gives "%C3".
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      text.push_back(static_cast<char>(c));
    } else {
      text.push_back('%');
      text.push_back(kHex[c >> 4]);
      text.push_back(kHex[c & 15]);
    }
  }
  return text;
}

std::string CodeLookupAddress(const std::string& webService, const std::string& code) {
  // Counts code points, not bytes: "spa" gives "...jumper.asp?sil=spa", and a four-letter code
  // takes the key "silx".
  const std::string key = nls::CodePointCount(code) < 4 ? "sil" : "silx";
  return webService + "/windowsflexel/system/jumper.asp?" + key + "=" +
         EncodeQueryValue(nls::ToLower(code));
}

std::string BookText(const Dispatch& book) {
  std::string text;
  const auto part = [&text](const std::string& value) {
    if (!value.empty()) text += value + ". ";
  };
  const auto number = [&text](int value) {
    if (value != 0) text += std::to_string(value) + ". ";
  };
  part(book.Get("author").ToString());
  const std::string isbn = book.Get("ISBN").ToString();
  const std::string name = book.Get("name").ToString();
  // The name is a link only when there is an ISBN to search by; the ISBN is also written out near
  // the end.
  if (!name.empty() && !isbn.empty()) {
    // A plain link to the bookstore's page of the book: no referral, no tracking picture.
    text += "<a href=\"https://www.amazon.com/s?k=" + EncodeQueryValue(isbn) +
            "\"><span style=\"text-decoration:underline;\">" + name + "</span></a>. ";
  } else if (!name.empty()) {
    text += name + ". ";
  }
  part(book.Get("publisher").ToString());
  // A zero edition or print year is left out, like an empty text.
  number(book.Get("edition").ToInt());
  part(book.Get("printplace").ToString());
  number(book.Get("printyear").ToInt());
  part(book.Get("serie").ToString());
  if (!isbn.empty()) text += "ISBN " + isbn + ". ";
  return text;
}

std::string WriteFlag(const Dispatch& language, const std::string& htmlDir) {
  const std::string target = htmlDir + "flag.png";
  std::error_code error;
  // The old flag goes first and its error is ignored, so a language without a picture never shows
  // the previous language's flag.
  std::filesystem::remove(target, error);
  try {
    const std::string source = language.Get("flagimage").ToString();
    if (source.empty()) return {};
    const imaging::Image image = imaging::DecodeImage(file::ReadFileWhole(source, kMaxFlagBytes));
    // A width of zero or less counts as no picture.
    if (image.width <= 0) return {};
    imaging::WritePng(target, image);
    return "<img src=\"flag.png\" align=\"right\">";
  } catch (const Error&) {
    return {};  // a language shows without its flag
  }
}

std::string InfoPageText(const Dispatch& language, const InfoPageInput& input) {
  return JoinLines({Heading(language, input), HtmlPiece(language), Distribution(language),
                    References(language), "</body></html>"});
}

}  // namespace flexel::desktop
