// flexel conjugate: every tense of words through one engine object, as text, JSON or HTML.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/engine_client.h"
#include "cli/form_marks.h"
#include "cli/html_text.h"
#include "cli/json_writer.h"
#include "cli/nearest_words.h"
#include "cli/text_table.h"
#include "cli/word_reader.h"
#include "common/flexel_strings.h"
#include "platform/core/error.h"
#include "platform/nls/nls.h"

namespace flexel::cli {

namespace {

using automation::Dispatch;

// Each entry gives an option's name, the placeholder for its value (empty for the flag --html) and
// its help line. RunConjugate reads these options by name, so a renamed option must be renamed
// there as well.
constexpr OptionSpec kConjugateOptions[] = {
    {"--words-from", "FILE", "more words, one per line, from FILE (\"-\" for standard input)"},
    {"--language", "CODE", "the language with this code (default: the first of the file)"},
    {"--pos", "N", "the part of speech N, counted from 0 (default 0)"},
    {"--format", "FORMAT", "text (default), json (one object per word and line) or html"},
    {"--color", "WHEN",
     "text: marked forms in colour: auto (default: on a terminal unless NO_COLOR is set), "
     "always or never"},
    {"--html", "", "json: each tense's table as HTML too, in \"html\""},
    {"--htmldir", "DIR", "keep the pictures the engine writes in DIR (default: a temporary one)"},
};

// The exit codes and the JSON shape described here are the ones RunConjugate and JsonWriter
// produce, so a change to either belongs in this text too.
constexpr std::string_view kConjugateHelp =
    R"(Conjugates each WORD in the language's part of speech and prints every tense.
All words go through one engine object, so a long list costs one start.

formats:
  text  headings and tenses indented by their level, each tense a table
        aligned for the terminal; marked forms are coloured on a terminal,
        otherwise followed by a sign, and a line under the word's tables
        names the marks that occur:
          * irregular   ° orthographic change   † archaic   ~ not in use
  json  one object per word and line:
        {"language","silcode","partOfSpeech","word","nameW","typeid",
         "verbExists","didYouMean":[word,...],"inflections":[{"name",
         "indent","tenses":[{"rows":[[cell,...],...],
         "marks":[[mark,...],...]}]}]}
        ("didYouMean" only for a word that is not listed and has near ones)
        "marks" has the shape of "rows": each cell's mark, one per
        alternative joined by "; " as the cell joins them: "normal",
        "irregular", "orto" (orthographic change), "archaic", "notused"
        (not in use) or "pronoun" (column 0); "" for an empty cell
        with --html each tense also gives its table as HTML in "html";
        a VLX file gives each tense's stored page in "html" and no rows;
        a word the engine fails on gives {"word","error"}
  html  one standalone UTF-8 page holding the tables of every word

A word that is not listed gets the nearest listed words ("did you mean"). A
word holding "/", ";" or a tab, or longer than 200 letters, is refused; one
holding a blank is conjugated as one word, with a warning.

Exits 0 when every word was conjugated, 1 when a word got no conjugation (or
the language or part of speech does not exist), 3 when the engine failed on a
word (the other words are still printed).

examples:
  flexel conjugate data/languages/spanish.xml hablar comer
  flexel conjugate data/languages/spanish.xml --color always ser | less -R
  flexel conjugate data/languages/spanish.xml --format json --words-from examples/spanish-verbs.txt
  flexel conjugate data/languages/spanish.xml --format json --html hablar
  flexel conjugate build/data/english.vlx --format html --htmldir page/ go > page/go.html
)";

enum class Format { kText, kJson, kHtml };

// A missing --format means text. The names are matched exactly, so "JSON" or any other value is a
// usage error.
Format ParseFormat(const std::optional<std::string>& value) {
  if (!value || *value == "text") {
    return Format::kText;
  }
  if (*value == "json") {
    return Format::kJson;
  }
  if (*value == "html") {
    return Format::kHtml;
  }
  throw UsageError("option '--format' takes text, json or html, not '" + *value + "'");
}

// Holds one tense as read from the engine: its cells row by row, each cell's marks in the same
// shape when marks were asked for, and its HTML page when that was needed.
struct TenseForms {
  TextRows rows;
  MarkRows marks;  // parallel to rows when read for the text format
  std::string html;
};

// indent is the engine's level for this heading, and the writers clamp it through ShownIndent
// before using it.
struct InflectionForms {
  std::string name;
  int indent = 0;
  std::vector<TenseForms> tenses;
};

// Holds one word's whole answer, filled by ReadWord and handed to a writer. didYouMean is set
// afterwards by RunConjugate, not by ReadWord.
struct WordForms {
  std::string word;
  std::string nameW;
  int typeId = 0;
  bool verbExists = false;
  std::vector<InflectionForms> inflections;
  std::vector<std::string> didYouMean;  // listed words near one that is not listed

  // Some tense has a form or a page: an unknown word of a VLX file keeps the tense list but
  // has empty pages.
  [[nodiscard]] bool HasResult() const {
    for (const InflectionForms& inflection : inflections) {
      for (const TenseForms& tense : inflection.tenses) {
        if (!tense.rows.empty() || !tense.html.empty()) {
          return true;
        }
      }
    }
    return false;
  }
};

// Says which parts of a tense ReadTense fetches, and NeedsOf picks them for each format. The first
// three fields have no default, so every initializer must give them.
struct Needs {
  bool rows;
  bool html;
  bool htmlWithoutRows;  // the page only when the tense gives no cells (text of a VLX tense)
  bool marks = false;    // each cell's marks beside its text
};

// Rows are numbered from 1 to Count and columns from 0 to ColCount - 1. With ColCount 3 and Count
// 6 it reads Col(1,0) through Col(6,2), giving six rows of three cells. A ColCount of 0 or less
// means the tense has no cells, and then only its page can fill it.
TenseForms ReadTense(const Dispatch& tense, const Needs& needs) {
  TenseForms forms;
  if (needs.rows || needs.htmlWithoutRows) {
    const int columns = tense.Get("ColCount").ToInt();
    if (columns > 0) {
      const int count = tense.Get("Count").ToInt();
      // A negative Count reserves nothing, and the loop below then runs zero times.
      forms.rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
      for (int r = 1; r <= count; ++r) {
        std::vector<std::string>& row = forms.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
          row.push_back(tense.Get("Col", {r, c}).ToString());
        }
      }
      if (needs.marks) {
        forms.marks = ReadTenseMarks(tense, count, columns);
      }
    }
  }
  // With htmlWithoutRows the page is fetched only when no rows came back, so a text run over cell
  // tables does not also pull every page.
  if (needs.html || (needs.htmlWithoutRows && forms.rows.empty())) {
    forms.html = tense.Get("HTML").ToString();
  }
  return forms;
}

// Reads every inflection and tense of one word through the shared ActiveWord. Each Get is a call
// into the engine, and any Error it throws leaves this function, so the caller reports the whole
// word as failed.
WordForms ReadWord(const Dispatch& activeWord, int partOfSpeech, const std::string& word,
                   const Needs& needs) {
  // Both properties are put for every word, because one ActiveWord object serves the whole run.
  activeWord.Put("partofspeechid", partOfSpeech);
  activeWord.Put("Name", word);
  WordForms forms;
  // Name is read back from the engine rather than copied from the argument, so the output shows
  // the word as the engine holds it.
  forms.word = activeWord.Get("Name").ToString();
  forms.nameW = activeWord.Get("NameW").ToString();
  forms.typeId = activeWord.Get("typeid").ToInt();
  forms.verbExists = activeWord.Get("VerbExists").ToBool();
  // TenseNames lists the inflections from index 0, and each holds its own Tenses list, also from
  // 0. This differs from the rows inside a tense, which start at 1.
  const Dispatch inflections = activeWord.Get("TenseNames");
  const int count = inflections.Get("Count").ToInt();
  forms.inflections.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const Dispatch inflection = inflections.Get("Item", {i});
    InflectionForms& entry = forms.inflections.emplace_back();
    entry.name = inflection.Get("Name").ToString();
    entry.indent = inflection.Get("indent").ToInt();
    const Dispatch tenses = inflection.Get("Tenses");
    const int tenseCount = tenses.Get("Count").ToInt();
    for (int k = 0; k < tenseCount; ++k) {
      entry.tenses.push_back(ReadTense(tenses.Get("Item", {k}), needs));
    }
  }
  return forms;
}

// Holds text shared by every word of the run, read once from the selected language before any
// word.
struct Heading {
  std::string language;
  std::string silcode;
  std::string partOfSpeech;
};

// Writes the words of one run in one format; each word's text is flushed at once.
class Writer {
 public:
  // With flushEach the stream is flushed after each word, so whoever reads a pipe sees each word
  // as soon as it is done.
  Writer(std::ostream& out, Heading heading, bool flushEach)
      : m_out(out), m_heading(std::move(heading)), m_flushEach(flushEach) {}
  virtual ~Writer() = default;
  // Begin and End are called once, around all the words. Word receives a word that was read, with
  // or without a conjugation. Failure receives a word that was refused or that the engine failed
  // on.
  virtual void Begin() {}
  virtual void Word(const WordForms& forms) = 0;
  virtual void Failure(const std::string& word, const std::string& message) = 0;
  virtual void End() {}

 protected:
  // A batch stops at the first output that cannot be written rather than conjugating on.
  void Flush(const std::string& text) {
    m_out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (m_flushEach) m_out.flush();
    // The stream state is checked after every write, so the first failed write throws FileError.
    // RunConjugate calls writers outside its try blocks, so this ends the run instead of being
    // reported as one word's failure.
    if (!m_out) {
      throw FileError("cannot write the output");
    }
  }

  std::ostream& m_out;
  Heading m_heading;
  bool m_flushEach;
};

// A level the terminal can still show; a hostile file's indent does not push text off screen.
int ShownIndent(int indent) { return std::clamp(indent, 0, 16); }

// Writes one block per word: a heading line, a did-you-mean line, then each inflection indented
// two spaces per level with its tenses two spaces deeper, and finally the legend of the marks that
// occurred.
class TextWriter final : public Writer {
 public:
  TextWriter(std::ostream& out, Heading heading, bool flushEach, bool color)
      : Writer(out, std::move(heading), flushEach), m_marked(color) {}

  void Word(const WordForms& forms) override {
    std::string text;
    Separate(text);
    // nameW is preferred when the engine gives one; otherwise the name read back is shown.
    text += forms.nameW.empty() ? forms.word : forms.nameW;
    text += "  (" + m_heading.language + ", " + m_heading.partOfSpeech + ")";
    const bool conjugated = forms.HasResult();
    text += conjugated ? "\n" : ": no conjugation\n";
    if (!forms.didYouMean.empty()) {
      text += "  not listed; did you mean ";
      for (std::size_t i = 0; i < forms.didYouMean.size(); ++i) {
        // The last near word is joined with "or" and the others with commas. For three words, i=1
        // gives ", " and i=2 gives " or ", so the line reads "a, b or c".
        if (i > 0) text += i + 1 == forms.didYouMean.size() ? " or " : ", ";
        text += forms.didYouMean[i];
      }
      text += "?\n";
    }
    // A word without result is flushed with only its heading line and suggestions.
    if (!conjugated) {
      Flush(text);
      return;
    }
    for (const InflectionForms& inflection : forms.inflections) {
      // A level of 3 gives six spaces, and the clamp caps the indent at 32 spaces.
      const std::string indent(static_cast<std::size_t>(ShownIndent(inflection.indent)) * 2, ' ');
      text += indent + inflection.name + '\n';
      for (const TenseForms& tense : inflection.tenses) {
        AppendTense(text, tense, indent + "  ");
      }
    }
    // The legend line goes under all of the word's tables, as the help describes.
    text += m_marked.TakeLegend("");
    Flush(text);
  }

  // Text output gets nothing for a refused or failed word, because RunConjugate has already
  // written the reason to standard error.
  void Failure(const std::string&, const std::string&) override {}

 private:
  // Puts a blank line before every word except the first.
  void Separate(std::string& text) {
    if (m_any) {
      text += '\n';
    }
    m_any = true;
  }

  // A tense with cells is printed from them together with its marks. Otherwise its page is split
  // into blocks: tables are aligned, and other text is indented as one line per block.
  void AppendTense(std::string& text, const TenseForms& tense, const std::string& indent) {
    if (!tense.rows.empty()) {
      m_marked.Append(text, tense.rows, tense.marks, indent);
      return;
    }
    for (const HtmlBlock& block : HtmlTextBlocks(tense.html)) {
      if (block.isTable) {
        AppendTable(text, block.rows, indent);
      } else {
        text += indent + block.text + '\n';
      }
    }
  }

  bool m_any = false;
  // The colour choice is fixed at construction, and this member also supplies the word's legend.
  MarkedTables m_marked;
};

// Writes each word's line as the engine answers: a cell goes from the engine's result straight
// into the line, with no table of the word kept in between.
class JsonWriter final : public Writer {
 public:
  JsonWriter(std::ostream& out, Heading heading, bool flushEach, bool withHtml)
      : Writer(out, std::move(heading), flushEach), m_withHtml(withHtml) {}

  // Builds the same line as ReadWord, but from a WordForms already read, taking the marks from the
  // stored ones.
  void Word(const WordForms& forms) override {
    std::string text;
    AppendHead(text, forms.word, forms.nameW, forms.typeId, forms.verbExists, forms.didYouMean);
    for (std::size_t i = 0; i < forms.inflections.size(); ++i) {
      const InflectionForms& inflection = forms.inflections[i];
      AppendInflectionHead(text, i, inflection.name, inflection.indent);
      for (std::size_t t = 0; t < inflection.tenses.size(); ++t) {
        const TenseForms& tense = inflection.tenses[t];
        text += t == 0 ? "{\"rows\":[" : ",{\"rows\":[";
        for (std::size_t r = 0; r < tense.rows.size(); ++r) {
          text += r == 0 ? "[" : ",[";
          for (std::size_t c = 0; c < tense.rows[r].size(); ++c) {
            if (c > 0) text += ',';
            AppendJsonString(text, tense.rows[r][c]);
          }
          text += ']';
        }
        text += ']';
        AppendJsonMarks(text, tense.marks);
        // The page is written when --html asked for it or when the tense has no rows, so a tense
        // without cells still carries its content.
        if (m_withHtml || tense.rows.empty()) {
          text += ",\"html\":";
          AppendJsonString(text, tense.html);
        }
        text += '}';
      }
      text += "]}";
    }
    text += "]}\n";
    Flush(text);
  }

  // Reads the word from the engine into its line, written by WriteWord. Returns whether some
  // tense has a form or a page. `nearest` gives the listed words near one that is not listed.
  bool ReadWord(const Dispatch& activeWord, int partOfSpeech, const std::string& word,
                      const std::function<std::vector<std::string>()>& nearest) {
    activeWord.Put("partofspeechid", partOfSpeech);
    activeWord.Put("Name", word);
    // The line is rebuilt from empty for each word. A word that throws partway leaves a partial
    // line behind, but RunConjugate then skips WriteWord, so that line is never written.
    m_text.clear();
    // VerbExists is read first so that nearest, and with it the reading of the word list, runs
    // only for a word that is not listed.
    const bool verbExists = activeWord.Get("VerbExists").ToBool();
    AppendHead(m_text, activeWord.Get("Name").ToString(), activeWord.Get("NameW").ToString(),
               activeWord.Get("typeid").ToInt(), verbExists,
               verbExists ? std::vector<std::string>{} : nearest());
    bool result = false;
    const Dispatch inflections = activeWord.Get("TenseNames");
    const int count = inflections.Get("Count").ToInt();
    for (int i = 0; i < count; ++i) {
      const Dispatch inflection = inflections.Get("Item", {i});
      AppendInflectionHead(m_text, static_cast<std::size_t>(i),
                           inflection.Get("Name").ToString(), inflection.Get("indent").ToInt());
      const Dispatch tenses = inflection.Get("Tenses");
      const int tenseCount = tenses.Get("Count").ToInt();
      for (int k = 0; k < tenseCount; ++k) {
        // The call comes before the OR, so every tense is still appended after one has already
        // given a result.
        result = AppendTense(m_text, k, tenses.Get("Item", {k})) || result;
      }
      m_text += "]}";
    }
    m_text += "]}\n";
    return result;
  }

  // Must follow a ReadWord that returned normally, because it writes the line that ReadWord built.
  void WriteWord() { Flush(m_text); }

  // A failed word still gets a JSON line holding only word and error, so every input word keeps
  // its own line.
  void Failure(const std::string& word, const std::string& message) override {
    std::string text = "{\"word\":";
    AppendJsonString(text, word);
    text += ",\"error\":";
    AppendJsonString(text, message);
    text += "}\n";
    Flush(text);
  }

 private:
  // Writes the head of a word object and leaves "inflections" open. The caller closes it with "]}"
  // and a newline after the last inflection.
  void AppendHead(std::string& text, const std::string& word, const std::string& nameW, int typeId,
                  bool verbExists, const std::vector<std::string>& didYouMean) const {
    text += "{\"language\":";
    AppendJsonString(text, m_heading.language);
    text += ",\"silcode\":";
    AppendJsonString(text, m_heading.silcode);
    text += ",\"partOfSpeech\":";
    AppendJsonString(text, m_heading.partOfSpeech);
    text += ",\"word\":";
    AppendJsonString(text, word);
    text += ",\"nameW\":";
    AppendJsonString(text, nameW);
    text += ",\"typeid\":";
    AppendJsonInt(text, typeId);
    text += ",\"verbExists\":";
    AppendJsonBool(text, verbExists);
    // didYouMean is left out entirely when it is empty, as the help promises.
    if (!didYouMean.empty()) {
      text += ",\"didYouMean\":[";
      for (std::size_t i = 0; i < didYouMean.size(); ++i) {
        if (i > 0) text += ',';
        AppendJsonString(text, didYouMean[i]);
      }
      text += ']';
    }
    text += ",\"inflections\":[";
  }

  // Opens one inflection object and its "tenses" array, and the caller closes both with "]}".
  // Index 0 gets no leading comma.
  static void AppendInflectionHead(std::string& text, std::size_t index, const std::string& name,
                                   int indent) {
    text += index == 0 ? "{\"name\":" : ",{\"name\":";
    AppendJsonString(text, name);
    text += ",\"indent\":";
    AppendJsonInt(text, indent);
    text += ",\"tenses\":[";
  }

  // The tense's rows, and its page when asked for or when it gives no cells (a VLX tense).
  bool AppendTense(std::string& text, int index, const Dispatch& tense) const {
    text += index == 0 ? "{\"rows\":[" : ",{\"rows\":[";
    const int columns = tense.Get("ColCount").ToInt();
    // Count is asked for only when there are columns. A tense without cells therefore gives an
    // empty "rows" and a count of 0, which makes the page be fetched below.
    const int count = columns > 0 ? tense.Get("Count").ToInt() : 0;
    for (int r = 1; r <= count; ++r) {
      text += r == 1 ? "[" : ",[";
      for (int c = 0; c < columns; ++c) {
        if (c > 0) text += ',';
        AppendJsonString(text, tense.Get("Col", {r, c}).ToString());
      }
      text += ']';
    }
    text += ']';
    // The marks are read from the engine with the same count and columns as the rows, so "marks"
    // keeps the shape of "rows".
    AppendJsonMarks(text, tense, count, columns);
    // A tense counts as a result when it has a row or a non-empty page, and the page counts only
    // when it was fetched.
    bool result = count > 0;
    if (m_withHtml || count <= 0) {
      text += ",\"html\":";
      const std::string html = tense.Get("HTML").ToString();
      AppendJsonString(text, html);
      result = result || !html.empty();
    }
    text += '}';
    return result;
  }

  bool m_withHtml;
  std::string m_text;  // the line being written, its room kept from word to word
};

// Text that is valid UTF-8 is kept as it is; other text is first decoded with nls::DecodeLegacy.
// Either way it is escaped for markup before being appended.
void AppendHtmlText(std::string& out, std::string_view text) {
  AppendMarkupEscaped(out, nls::IsValidUtf8(text) ? std::string(text) : nls::DecodeLegacy(text));
}

// Writes one page for the whole run: Begin writes the head with its style sheet, each word becomes
// a section, and End closes the page.
class HtmlWriter final : public Writer {
 public:
  using Writer::Writer;

  // The classes carry the same names as the marks listed in the help. The "nothing" class styles a
  // word without result or a failure message.
  void Begin() override {
    std::string text = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    AppendHtmlText(text, m_heading.language);
    text +=
        "</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 1em 2em; }\n"
        "table { border-collapse: collapse; margin: 0.2em 0 1em 0; }\n"
        "td { padding: 0 1.5em 0 0; vertical-align: top; }\n"
        "td p { margin: 0; }\n"
        "h3 { margin: 0.6em 0 0.2em 0; font-size: 1em; }\n"
        ".normal { }\n"
        ".orto { color: #0000c0; }\n"
        ".irregular { color: #c00000; font-weight: bold; }\n"
        ".archaic { color: #800080; }\n"
        ".notused { color: #808080; }\n"
        ".pronoun { color: #008000; }\n"
        ".nothing { font-style: italic; }\n"
        "</style>\n</head>\n<body>\n";
    Flush(text);
  }

  void Word(const WordForms& forms) override {
    std::string text = "<section class=\"word\">\n<h1>";
    AppendHtmlText(text, forms.nameW.empty() ? forms.word : forms.nameW);
    text += "</h1>\n<p>";
    AppendHtmlText(text, m_heading.language + ", " + m_heading.partOfSpeech);
    text += "</p>\n";
    // A word without result gets a "No conjugation." paragraph instead of tables.
    if (!forms.HasResult()) {
      text += "<p class=\"nothing\">No conjugation.</p>\n</section>\n";
      Flush(text);
      return;
    }
    for (const InflectionForms& inflection : forms.inflections) {
      // The margin is given in em, two per shown level, so it is at most 32em.
      const std::string margin = std::to_string(ShownIndent(inflection.indent) * 2);
      // An inflection with no tenses is a heading on its own and gets h2; one with tenses gets h3.
      text += inflection.tenses.empty() ? "<h2 style=\"margin-left: " : "<h3 style=\"margin-left: ";
      text += margin + "em\">";
      AppendHtmlText(text, inflection.name);
      text += inflection.tenses.empty() ? "</h2>\n" : "</h3>\n";
      for (const TenseForms& tense : inflection.tenses) {
        text += "<div style=\"margin-left: " + margin + "em\">\n";
        // HtmlBodyContent's result goes into the page unescaped, inside a div with the same margin
        // as the heading.
        text += HtmlBodyContent(tense.html);
        text += "\n</div>\n";
      }
    }
    text += "</section>\n";
    Flush(text);
  }

  void Failure(const std::string& word, const std::string& message) override {
    std::string text = "<section class=\"word\">\n<h1>";
    AppendHtmlText(text, word);
    text += "</h1>\n<p class=\"nothing\">";
    AppendHtmlText(text, message);
    text += "</p>\n</section>\n";
    Flush(text);
  }

  void End() override { Flush("</body>\n</html>\n"); }
};

// Every format other than JSON and HTML gets a text writer. withHtml reaches only the JSON writer,
// and color only the text writer.
std::unique_ptr<Writer> MakeWriter(Format format, std::ostream& out, Heading heading,
                                   bool flushEach, bool withHtml, bool color) {
  switch (format) {
    case Format::kJson:
      return std::make_unique<JsonWriter>(out, std::move(heading), flushEach, withHtml);
    case Format::kHtml:
      return std::make_unique<HtmlWriter>(out, std::move(heading), flushEach);
    case Format::kText:
      break;
  }
  return std::make_unique<TextWriter>(out, std::move(heading), flushEach, color);
}

// The words of the part of speech without homonym numbers ("2@haben" is "haben").
std::vector<std::string> ListedWords(const Dispatch& language, int partOfSpeech) {
  // The part of speech is indexed from 0, the same way --pos counts it.
  const Dispatch words = language.Get("PartsOfSpeech").Get("Item", {partOfSpeech}).Get("Words");
  const int count = words.Get("Count").ToInt();
  std::vector<std::string> listed;
  listed.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int n = 0; n < count; ++n) {
    std::string name = words.Get("Item", {n}).Get("Name").ToString();
    // A prefix is removed only when everything before the first "@" is digits. "2@haben" has "@"
    // at 1 and its first non-digit also at 1, so it becomes "haben". "a@b" and "@b" keep their
    // names.
    const std::size_t at = name.find('@');
    if (at != std::string::npos && at > 0 &&
        name.find_first_not_of("0123456789") == at) {
      name.erase(0, at + 1);
    }
    // A name is dropped only when it equals the one just before it, so homonyms listed next to
    // each other give one entry.
    if (listed.empty() || listed.back() != name) listed.push_back(std::move(name));
  }
  return listed;
}

// Longer than any word of a language, and short enough that every form of it fits a table cell.
constexpr std::size_t kMaxWordLetters = 200;

// Why a typed word cannot be conjugated at all, in a user's terms; empty when it can.
std::string WordFault(const std::string& word) {
  // The engines keep a tense's forms as rows ended by "/", cells parted by tabs and
  // alternatives by ";": a word holding one of them would cut its own table apart.
  const std::size_t separator = word.find_first_of("/;\t\r\n");
  // Only the first separator found is named. "ser/estar" gives `not a word: it holds "/"`, and a
  // carriage return or a line feed both read as "a line break".
  if (separator != std::string::npos) {
    const char c = word[separator];
    const std::string shown = c == '\t' ? "a tab" : c == '\r' || c == '\n' ? "a line break"
                                                                           : "\"" + std::string(1, c) + "\"";
    return "not a word: it holds " + shown;
  }
  // Letters are counted as code points, not bytes, so a 150-letter word of three-byte letters
  // passes. A word of 201 letters gives "a word of 201 letters is too long to conjugate (at most
  // 200)".
  const std::size_t letters = nls::CodePointCount(word);
  if (letters > kMaxWordLetters) {
    return "a word of " + std::to_string(letters) + " letters is too long to conjugate (at most " +
           std::to_string(kMaxWordLetters) + ")";
  }
  return {};
}

// HTML fetches only pages. Text asks for marks and for a page only where a tense has no cells.
Needs NeedsOf(Format format) {
  switch (format) {
    case Format::kJson:  // written as read, see JsonWriter::ReadWord
    case Format::kHtml:
      return {false, true, false};
    case Format::kText:
      break;
  }
  // rows is false here, yet ReadTense still reads the cells, because htmlWithoutRows also triggers
  // them.
  return {false, false, true, true};
}

// Checks all options before the language file is loaded and opens the word source. It then selects
// the language and part of speech and conjugates the positional words first, followed by those
// from --words-from, all through one ActiveWord.
int RunConjugate(const Arguments& args, Context& context) {
  const auto& positionals = args.Positionals();
  if (positionals.empty()) {
    throw UsageError("missing FILE and WORD");
  }
  const auto wordsFrom = args.Value("--words-from");
  // With --words-from, FILE alone is enough.
  if (positionals.size() < 2 && !wordsFrom) {
    throw UsageError("missing WORD (or --words-from FILE)");
  }
  const Format format = ParseFormat(args.Value("--format"));
  const bool withHtml = args.Has("--html");
  // --html and --color given with the wrong format are refused rather than ignored.
  if (withHtml && format != Format::kJson) {
    throw UsageError("option '--html' goes with '--format json'");
  }
  const auto colorValue = args.Value("--color");
  if (colorValue && format != Format::kText) {
    throw UsageError("option '--color' goes with '--format text'");
  }
  // NO_COLOR is passed as found in the environment. UseColor decides from it, from the mode and
  // from whether the output is a terminal.
  const bool color =
      UseColor(ParseColorMode(colorValue), context.outIsTerminal, std::getenv("NO_COLOR"));
  const int partOfSpeech = PartOfSpeechOption(args.Value("--pos"));

  std::ifstream wordFile;
  std::istream* wordInput = nullptr;
  if (wordsFrom && *wordsFrom == "-") {
    wordInput = &std::cin;
  } else if (wordsFrom) {
    std::error_code ec;
    // The error code keeps a missing path from throwing here, and the open below then reports it
    // as one that cannot be opened.
    if (std::filesystem::is_directory(*wordsFrom, ec)) {
      throw FileError(*wordsFrom + ": Is a directory");
    }
    // The file is opened in binary mode, so line ends reach WordReader as they are.
    wordFile.open(*wordsFrom, std::ios::binary);
    if (!wordFile) {
      throw FileError(*wordsFrom + ": cannot be opened");
    }
    wordInput = &wordFile;
  }

  // The word source is opened before the language file, so a bad --words-from fails without
  // loading the language.
  const LanguageFile file(positionals[0], args.Value("--htmldir"));
  const Dispatch language = file.SelectLanguage(args.Value("--language"));
  Heading heading{language.Get("Name").ToString(), language.Get("silcode").ToString(),
                  CheckPartOfSpeech(language, partOfSpeech)};
  const Dispatch activeWord = language.Get("ActiveWord");
  const Needs needs = NeedsOf(format);
  const std::unique_ptr<Writer> writer =
      MakeWriter(format, context.out, std::move(heading), context.flushEachResult, withHtml, color);
  // A JSON writer switches the loop to the streaming path, where each word goes from the engine
  // straight into its line without a WordForms.
  auto* const jsonWriter = dynamic_cast<JsonWriter*>(writer.get());

  bool failed = false;
  bool missing = false;
  std::optional<NearestWordFinder> nearWords;  // made at the first unlisted word
  // count includes refused words. A run whose every word is refused therefore ends with missing
  // set, not with "no words to conjugate".
  std::size_t count = 0;
  // A word the engine fails on is reported and the batch goes on; output that cannot be
  // written ends it.
  auto conjugate = [&](const std::string& word) {
    ++count;
    // A refused word never reaches the engine. It sets missing rather than failed, so it can lead
    // only to the no-result exit.
    if (const std::string fault = WordFault(word); !fault.empty()) {
      missing = true;
      context.err << "flexel conjugate: " << ShownText(word) << ": " << fault << '\n';
      writer->Failure(word, fault);
      return;
    }
    // The no-break space is its two bytes: its last byte alone ends letters too (习, ठ).
    if (word.find(' ') != std::string::npos || word.find("\u00a0") != std::string::npos) {
      context.err << "flexel conjugate: warning: '" << ShownText(word)
                  << "' holds a blank and is conjugated as one word; give each word as its own "
                     "argument or line\n";
    }
    // The listed words are read once, at the first word that needs suggestions, and the finder is
    // reused for later words.
    auto nearest = [&] {
      if (!nearWords) nearWords.emplace(ListedWords(language, partOfSpeech));
      return nearWords->Find(word);
    };
    if (jsonWriter != nullptr) {
      try {
        // The call comes before the OR so that it runs for every word. A false result means no
        // tense had a form or a page.
        missing = !jsonWriter->ReadWord(activeWord, partOfSpeech, word, nearest) || missing;
      } catch (const Error& error) {
        failed = true;
        context.err << "flexel conjugate: " << ShownText(word) << ": " << error.what() << '\n';
        // The engine's message goes both to standard error and into the output, in whatever way
        // the writer shows failures.
        writer->Failure(word, error.what());
        return;
      }
      jsonWriter->WriteWord();
      return;
    }
    WordForms forms;
    try {
      forms = ReadWord(activeWord, partOfSpeech, word, needs);
    } catch (const Error& error) {
      failed = true;
      context.err << "flexel conjugate: " << ShownText(word) << ": " << error.what() << '\n';
      writer->Failure(word, error.what());
      return;
    }
    // Suggestions are looked up after the word was read, and only when VerbExists is false.
    missing = missing || !forms.HasResult();
    if (!forms.verbExists) {
      forms.didYouMean = nearest();
    }
    writer->Word(forms);
  };

  writer->Begin();
  for (std::size_t i = 1; i < positionals.size(); ++i) {
    // Positional words are decoded with nls::DecodeLegacy, while words from the file are passed on
    // as WordReader gives them.
    conjugate(nls::DecodeLegacy(positionals[i]));
  }
  if (wordInput != nullptr) {
    // "-" is named "standard input" in WordReader's messages.
    WordReader reader(*wordInput, *wordsFrom == "-" ? "standard input" : *wordsFrom);
    std::string word;
    while (reader.Next(word)) {
      conjugate(word);
    }
  }
  // End runs before the empty check, so the HTML page is closed even when no words were given.
  writer->End();
  if (count == 0) {
    throw NoResultError("no words to conjugate");
  }
  // An engine failure outranks a missing conjugation: kExitFailure (the help's 3) wins over the
  // no-result exit.
  if (failed) {
    return kExitFailure;
  }
  return missing ? kExitNoResult : kExitOk;
}

}  // namespace

const Command& ConjugateCommand() {
  // The command is built on the first call and kept for the rest of the program. It holds the
  // name, usage line, summary, help, options and RunConjugate.
  static const Command command{
      "conjugate",
      "[--language CODE] [--pos N] [--format text|json|html] [--color WHEN] [--html] "
      "[--htmldir DIR] "
      "[--words-from FILE|-] FILE WORD...",
      "Conjugate words and print every tense",
      kConjugateHelp,
      kConjugateOptions,
      &RunConjugate};
  return command;
}

}  // namespace flexel::cli
