/*
 * Builds and writes the HTML pages of the desktop viewer for one word. SetWord stores the
 * language, the active word and the word's extra data; everything else reads from them.
 * SelectTense or SetPageLayout fills the body lines, and VerbPageText wraps them with a heading
 * and, for some entries, the related-word sections. TemplatePageText instead fills a template's
 * tags. The related-word lists are built by ComputeExtras on first need while ExtrasReady is
 * false, and every writer records the file it wrote in m_pageFile.
 */
#include "desktop/page_writer.h"

#include "common/flexel_strings.h"
#include "desktop/page_text.h"
#include "platform/core/error.h"
#include "platform/file/whole_file.h"

namespace flexel::desktop {

namespace {

using automation::Dispatch;

// 16 MiB, the largest template ReadFileWhole is allowed to read.
constexpr std::size_t kMaxTemplateBytes = 16u << 20;
// The order must match the lists array in TemplatePageText, which pairs them by index.
constexpr const char* kListTags[] = {"synonyms", "antonyms", "translations", "sametypes"};

// TenseTag(1, 2) is "<flexel:{1-2}>".
std::string TenseTag(int group, int tense) {
  return "<flexel:{" + std::to_string(group) + "-" + std::to_string(tense) + "}>";
}

std::string NamedTag(std::string_view name) { return "<flexel:{" + std::string(name) + "}>"; }

std::string ListText(const std::vector<std::string>& list) { return JoinLines(list); }

}  // namespace

std::string WordLink(const std::string& name, const std::string& display) {
  // The name is escaped for the attribute; display is inserted as given.
  return "<a href=\"" + EscapeHtml(name) + "\">" + display + "</a>";
}

TPageWriter::TPageWriter(std::string templatesFolder, std::string extraDataFolder)
    : m_extraData(std::move(extraDataFolder)), m_templates(std::move(templatesFolder)) {}

Dispatch TPageWriter::ActiveWord() const { return m_activeWord; }

void TPageWriter::SetWord(const std::string& word, const Dispatch& language,
                          const Dispatch& activeWord) {
  m_language = language;
  // When no active word object is passed, the language's current one is used.
  m_activeWord = activeWord.IsObject() ? activeWord : language.Get("Activeword");
  m_hasLanguage = true;
  m_word = word;
  m_wordExtraData.clear();
  m_extraInfo.clear();
  // A missing extra info, or a failed lookup of the extra data by the language code, leaves the
  // field empty instead of failing.
  try {
    m_extraInfo = ActiveWord().Get("extrainfo").ToString();
  } catch (const Error&) {
    m_extraInfo.clear();
  }
  try {
    const std::string code = m_language.Get("silcode").ToString();
    m_wordExtraData = m_extraData.Lookup(code, word, kExtraDataPage);
  } catch (const Error&) {
    m_wordExtraData.clear();
  }
}

std::string TPageWriter::GetWordChildren(const std::string& code, const std::string& word) const {
  return m_extraData.Lookup(code, word, kExtraDataWordList);
}

std::string TPageWriter::GetExtraText(int kind) {
  // The lists are built on the first request only.
  if (!ExtrasReady) ComputeExtras();
  switch (kind) {
    case kExtraInfo:
      return m_extraInfo;
    case kTranslations:
      return ListText(m_translations);
    case kSynonyms:
      return ListText(m_synonyms);
    case kAntonyms:
      return ListText(m_antonyms);
    case kExtraDataList:
      return ListText(m_extraDataList);
    default:
      return {};
  }
}

void TPageWriter::AddRelatedWords(const Dispatch& related, int count, int type,
                                  std::vector<std::string>& list) const {
  bool first = true;
  std::string meaning;
  for (int i = 0; i < count; ++i) {
    const Dispatch item = related.Get("item", {i});
    // Type 1 selects synonyms and -1 antonyms.
    if (item.Get("WordType").ToInt() != type) continue;
    const std::string itemMeaning = item.Get("meaningW").ToString();
    // Consecutive items with the same meaning share one bold heading. For A and B with meaning m,
    // then C with meaning n, the list is " <b>m</b>: ", A",", B".", " <b>n</b>: ", C; the last
    // link gets no mark.
    if (!first && itemMeaning == meaning) {
      list.back() += ",";
    } else {
      meaning = itemMeaning;
      if (!list.empty()) list.back() += ".";
      list.push_back(" <b>" + meaning + "</b>: ");
    }
    first = false;
    list.push_back(WordLink(item.Get("Name").ToString(), item.Get("NameW").ToString()));
  }
}

void TPageWriter::ComputeExtras() {
  // Set first, so the lists are built once even when a step below throws.
  ExtrasReady = true;
  m_translations.clear();
  m_synonyms.clear();
  m_antonyms.clear();
  m_sameTypes.clear();
  m_extraDataList.clear();
  if (m_hasLanguage) {
    try {
      const Dispatch related = ActiveWord().Get("relatedword");
      const int count = related.Get("count").ToInt();
      if (count >= 1) {
        AddRelatedWords(related, count, 1, m_synonyms);
        AddRelatedWords(related, count, -1, m_antonyms);
      }
    } catch (const Error&) {
      // a word without related words
    }
    // Unlike the related words, errors while reading the same-type words reach the caller.
    const Dispatch same = ActiveWord().Get("sametype");
    const int count = same.Get("count").ToInt();
    for (int i = 0; i < count; ++i) {
      const Dispatch item = same.Get("Item", {i});
      m_sameTypes.push_back(WordLink(item.Get("Name").ToString(), item.Get("NameW").ToString()) +
                            (i == count - 1 ? "." : ", "));
      // With m_sameCount 3 and 10 words, the note follows the third link and the loop stops; a
      // limit below 1 shows all of them.
      if (m_sameCount >= 1 && static_cast<int>(m_sameTypes.size()) >= m_sameCount &&
          i < count - 1) {
        m_sameTypes.push_back("<b>" + std::to_string(m_sameCount) +
                              " first words shown as defined in Flexel options.</b>");
        break;
      }
    }
  }
  if (!m_wordExtraData.empty()) {
    for (const std::string& line : SplitTextLines(m_wordExtraData)) {
      // A separator line becomes a caption with every occurrence of the tag removed; it closes the
      // previous list and opens a new one.
      if (line.starts_with(kSeparatorTag)) {
        std::string caption = line;
        for (std::size_t at = caption.find(kSeparatorTag); at != std::string::npos;
             at = caption.find(kSeparatorTag)) {
          caption.erase(at, kSeparatorTag.size());
        }
        m_extraDataList.push_back("</ul>");
        m_extraDataList.push_back("<span class=\"my\">" + caption + "</span>");
        m_extraDataList.push_back("<ul>");
      } else {
        m_extraDataList.push_back("<li>" + line + "</li>");
      }
    }
    m_extraDataList.push_back("</ul>");
    // When the first line was a separator, no list was open yet, so the leading "</ul>" is
    // dropped.
    if (m_extraDataList.front() == "</ul>") m_extraDataList.erase(m_extraDataList.begin());
  }
}

std::string TPageWriter::Highlight(const std::string& html) const {
  if (HighlightForm.empty()) return html;
  // Only a form that is the whole text between two tags matches, ignoring case; the replacement
  // writes HighlightForm itself in place of the matched letters.
  return ReplaceIgnoringCase(html, ">" + HighlightForm + "<",
                             "><span style=\"background-color: Lime; font-weight: bolder;\">" +
                                 HighlightForm + "</span><");
}

void TPageWriter::SelectTense(int entry, int count) {
  m_body.clear();
  m_selectedEntry = entry;
  // -1 leaves the body empty.
  if (entry == -1) return;
  // Entries below SpecialEntryCount show every group; count is the total number of entries. With
  // SpecialEntryCount 2, entry 5 shows group 3.
  if (entry >= SpecialEntryCount) {
    AddTenseGroup(entry - SpecialEntryCount);
  } else {
    for (int g = 0; g < count - SpecialEntryCount; ++g) AddTenseGroup(g);
  }
}

void TPageWriter::AddTenseGroup(int group) {
  const Dispatch names = ActiveWord().Get("tensenames");
  // A group outside the language's range adds nothing.
  if (group < 0 || group > names.Get("count").ToInt() - 1) return;
  const Dispatch inflection = names.Get("Item", {group});
  const Dispatch tenses = inflection.Get("tenses");
  const int count = tenses.Get("count").ToInt();
  // The heading level follows the indent: indent 0 gives h2.
  const std::string level = std::to_string(inflection.Get("indent").ToInt() + 2);
  m_body.push_back("<h" + level + ">" + inflection.Get("name").ToString() + "</h" + level + ">");
  if (count < 1) return;
  // One or two tenses sit two to a row, more sit four to a row.
  const int perRow = count <= 2 ? 2 : 4;
  std::string row = count >= 2 ? "<table width=100%>" : "";
  for (int t = 0; t < count; ++t) {
    row += t % perRow == 0 ? "<tr><td width=25% valign=top>" : "<td width=25% valign=top>";
    const Dispatch tense = tenses.Get("Item", {t});
    // A tense with no forms leaves an empty cell.
    if (tense.Get("count").ToInt() >= 1) row += Highlight(tense.Get("HTML").ToString());
    row += t % perRow == perRow - 1 ? "</td></tr>" : "</td>";
  }
  if (count >= 2) {
    // Pads the last row; 5 tenses at 4 per row add 3 empty cells before "</tr>".
    if (count % perRow != 0) {
      for (int i = 0; i < perRow - count % perRow; ++i) row += "<td></td>";
      row += "</tr>";
    }
    row += "</table>";
  }
  m_body.push_back(std::move(row));
  m_body.push_back("<hr size=1>");
}

void TPageWriter::SetPageLayout(const std::string& text) {
  m_selectedEntry = 0;
  // Entry 0 means the extras are shown when SpecialEntryCount is 2 or 3.
  m_body = SplitTextLines(Highlight(text));
}

std::string TPageWriter::VerbPageText() {
  std::vector<std::string> lines;
  lines.emplace_back(RightToLeft ? "<html  dir=rtl>" : "<html>");
  lines.push_back(std::string(kPageHead) + "<title>" + EscapeHtml(m_languageName) + ": " +
                  EscapeHtml(m_partOfSpeechName) + ": " + EscapeHtml(m_word) +
                  "</title></head><body>");
  lines.push_back("<h1>" + EscapeHtml(ActiveWord().Get("nameW").ToString()) + "</h1>");
  lines.insert(lines.end(), m_body.begin(), m_body.end());
  // Extra sections appear for entry 0 with two or three special entries, or for entry 1 with
  // three.
  const bool withExtras =
      (m_selectedEntry == 1 && SpecialEntryCount == 3) ||
      (m_selectedEntry == 0 && (SpecialEntryCount == 3 || SpecialEntryCount == 2));
  if (withExtras) {
    if (!ExtrasReady) ComputeExtras();
    if (!m_extraInfo.empty()) {
      lines.emplace_back("<h2>Info</h2>");
      lines.push_back(m_extraInfo);
    }
    const std::pair<const char*, const std::vector<std::string>*> sections[] = {
        {"<h2>Words inflected in the same way</h2>", &m_sameTypes},
        {"<h2>Translations</h2>", &m_translations},
        {"<h2>Synonyms</h2>", &m_synonyms},
        {"<h2>Antonyms</h2>", &m_antonyms},
    };
    for (const auto& [heading, list] : sections) {
      if (list->empty()) continue;
      lines.emplace_back(heading);
      lines.emplace_back("<p>");
      lines.insert(lines.end(), list->begin(), list->end());
      lines.emplace_back("</p>");
      lines.emplace_back("<hr size=1>");
    }
  }
  lines.emplace_back("</body></html>");
  return JoinLines(lines);
}

void TPageWriter::Write(const std::string& file, const std::string& text) {
  try {
    file::WriteFileWhole(file, text, false);
  } catch (const FileError&) {
    // The library's FileError is replaced by one naming only the target file.
    throw FileError("Can't write file " + file);
  }
}

void TPageWriter::WriteVerbPage(const std::string& file) {
  m_pageFile = file;
  // Without a language the file is written empty.
  Write(file, m_hasLanguage ? VerbPageText() : std::string());
}

std::string TPageWriter::TemplatePageText(const std::string& templateText) {
  std::string text = templateText;
  const Dispatch names = ActiveWord().Get("tensenames");
  const int groups = names.Get("count").ToInt();
  for (int g = 0; g < groups; ++g) {
    const Dispatch tenses = names.Get("Item", {g}).Get("tenses");
    const int count = tenses.Get("count").ToInt();
    for (int t = 0; t < count; ++t) {
      const std::string tag = TenseTag(g, t);
      // Tags are found with case, but once found every variant in any case is replaced.
      if (text.find(tag) == std::string::npos) continue;
      text =
          ReplaceIgnoringCase(text, tag, Highlight(tenses.Get("Item", {t}).Get("HTML").ToString()));
    }
  }
  const std::vector<std::string>* lists[] = {&m_synonyms, &m_antonyms, &m_translations,
                                             &m_sameTypes};
  for (int i = 0; i < 4; ++i) {
    const std::string tag = NamedTag(kListTags[i]);
    if (text.find(tag) == std::string::npos) continue;
    // The lists are built only when the template uses one of their tags.
    if (!ExtrasReady) ComputeExtras();
    text = ReplaceIgnoringCase(text, tag, ListText(*lists[i]));
  }
  return text;
}

void TPageWriter::WriteTemplatePage(const std::string& templateFile, const std::string& file) {
  // A word without tense groups writes nothing and leaves m_pageFile unchanged; a failed template
  // read also leaves it unchanged.
  if (ActiveWord().Get("tensenames").Get("count").ToInt() == 0) return;
  const std::string text = TemplatePageText(file::ReadFileWhole(templateFile, kMaxTemplateBytes));
  m_pageFile = file;
  Write(file, text);
}

void TPageWriter::WriteSelectWordPage(const std::string& file) {
  m_pageFile = file;
  Write(file, std::string(kSelectWordPage) + std::string(kCrLf));
}

void TPageWriter::WriteNoInflectionsPage(const std::string& file) {
  m_pageFile = file;
  Write(file, std::string(kNoInflectionsPage) + std::string(kCrLf));
}

// Lists each group's name followed by its tense tags, then "Other tags" and the four list tags.
// The result is empty when there are no groups.
std::string TPageWriter::GetTenseListTags() const {
  const Dispatch names = ActiveWord().Get("tensenames");
  const int groups = names.Get("count").ToInt();
  if (groups == 0) return {};
  std::string text;
  for (int g = 0; g < groups; ++g) {
    const Dispatch inflection = names.Get("Item", {g});
    text += inflection.Get("name").ToString();
    text += kCrLf;
    const int count = inflection.Get("tenses").Get("count").ToInt();
    for (int t = 0; t < count; ++t) {
      text += TenseTag(g, t);
      text += kCrLf;
    }
  }
  text += "Other tags";
  text += kCrLf;
  for (const char* name : kListTags) {
    text += NamedTag(name);
    text += kCrLf;
  }
  return text;
}

}  // namespace flexel::desktop
