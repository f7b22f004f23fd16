// The findings of `flexel check`. Each check compares a cell with what the same pattern gives the
// other listed words, so a language needs no tables of its own here.

#include "cli/rule_check.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/core/error.h"
#include "platform/xml/xml_document.h"

namespace flexel::cli {

namespace {

// The text of a cell without the form markers of the rules' output.
std::vector<std::string> Alternatives(const std::string& text) {
  // Parts are split at ';' and trimmed of spaces, and empty parts are dropped. Using "<=" still
  // reads the part after the last ';', so "a; b;" gives {"a", "b"}.
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    std::string part = text.substr(start, end - start);
    while (!part.empty() && part.front() == ' ') part.erase(part.begin());
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (!part.empty()) out.push_back(std::move(part));
    start = end + 1;
  }
  return out;
}

// Malformed UTF-8 yields U+FFFD per step, so every position still becomes one code point.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    out.push_back(c < 0 ? 0xFFFD : static_cast<char32_t>(c));
  }
  return out;
}

// Only lowercase unaccented ASCII vowels count.
bool IsVowel(char32_t c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Conjoining jamo stand for letters of a Hangul syllable that was never put together.
bool IsLooseJamo(char32_t c) {
  // These are the Hangul Jamo block and its Extended-A and Extended-B blocks.
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xD7B0 && c <= 0xD7FF);
}

// The form keeps the whole word before an ending ("cambiareo" of cambiare).
bool KeepsWord(const std::string& form, const std::string& word) {
  // An empty word would prefix every token, so it never matches.
  if (word.empty()) return false;
  std::size_t start = 0;
  while (start < form.size()) {
    const std::size_t end = std::min(form.find_first_of(" ;", start), form.size());
    const std::string_view token(form.data() + start, end - start);
    // A token counts only when it is strictly longer than the word. "cambiare" itself does not
    // match, "cambiareo" does, and tokens are split at spaces and ';'.
    if (token.size() > word.size() && token.substr(0, word.size()) == word) return true;
    start = end + 1;
  }
  return false;
}

std::string LastToken(const std::string& form) {
  // Only the last space-separated token is returned, so "io ho" gives "ho"; a form without spaces
  // is returned whole.
  const std::size_t space = form.find_last_of(' ');
  return space == std::string::npos ? form : form.substr(space + 1);
}

// A vowel written twice at the end of a form where the word has no such pair and the pair
// does not begin in the word's own letters ("hoo" of avere, "staubsaugteen"; not "cree" of
// crear, "agii" of agire, "copiiez"), or any letter written three times.
bool RepeatsEnding(const std::string& form, const std::string& word) {
  const std::vector<char32_t> letters = CodePoints(LastToken(form));
  const std::vector<char32_t> own = CodePoints(word);
  for (std::size_t i = 0; i + 2 < letters.size(); ++i) {
    if (letters[i] == letters[i + 1] && letters[i] == letters[i + 2] && u_isalpha(letters[i])) {
      return true;
    }
  }
  // A pair that starts inside this shared prefix belongs to the word's own letters and is skipped
  // below.
  std::size_t common = 0;
  while (common < letters.size() && common < own.size() && letters[common] == own[common]) {
    ++common;
  }
  const std::size_t n = letters.size();
  // Only pairs starting among the last four letters are tried. For "hoo" of "avere" the prefix is
  // 0, 'o' at index 1 doubles, the rest is empty, and "avere" has no "oo", so it reports. For
  // "cree" of "crear" the prefix is 3, so the pair at index 2 is skipped.
  for (std::size_t i = n >= 4 ? n - 4 : 0; i + 1 < n; ++i) {
    if (i < common || !IsVowel(letters[i]) || letters[i] != letters[i + 1]) continue;
    // Only an ending follows the pair (shook, forsook change their stem vowel), and "ie" + "e"
    // is a stem and its ending (schriee).
    std::u32string rest(letters.begin() + static_cast<std::ptrdiff_t>(i) + 2, letters.end());
    if (!(rest.empty() || rest == U"n" || rest == U"s" || rest == U"t" || rest == U"st")) continue;
    if (letters[i] == 'e' && i > 0 && letters[i - 1] == 'i') continue;
    // Romance endings meet a stem's i (Italian sii, capii; French criiez).
    if (letters[i] == 'i') continue;
    bool inWord = false;
    // The word having the same doubled vowel anywhere excuses the pair.
    for (std::size_t k = 0; k + 1 < own.size(); ++k) {
      inWord = inWord || (own[k] == letters[i] && own[k + 1] == letters[i]);
    }
    if (!inWord) return true;
  }
  return false;
}

// What is left of the rules: a macro, a variable, a transducer bracket, a cross reference.
bool HasLeftover(const std::string& text, const std::vector<std::string>& groups) {
  if (text.find('%') != std::string::npos || text.find('{') != std::string::npos ||
      text.find('}') != std::string::npos || text.find('[') != std::string::npos ||
      text.find('#') != std::string::npos) {
    return true;
  }
  for (const std::string& group : groups) {
    // Empty group names are skipped, since "(" alone would match any parenthesis.
    if (!group.empty() && text.find(group + "(") != std::string::npos) return true;
  }
  // A rewrite that was never applied: "(a:b)".
  const std::size_t open = text.find('(');
  return open != std::string::npos && text.find(':', open) != std::string::npos;
}

using CellKey = std::tuple<std::string, int, int>;

CellKey KeyOf(const CheckCell& cell) { return {cell.tense, cell.row, cell.column}; }

// The shape of a form against its word: how many letters of the word it drops and what it
// adds, so "hablo" of "hablar" and "como" of "comer" have the same shape.
std::string Shape(const std::string& form, const std::string& word) {
  // Shape("hablo", "hablar") has a common prefix of 4 bytes, giving "2:o"; Shape("como", "comer")
  // has 3 of 5, also "2:o". The dropped count is in bytes, not letters.
  std::size_t common = 0;
  while (common < form.size() && common < word.size() && form[common] == word[common]) {
    ++common;
  }
  // Never split a UTF-8 sequence.
  while (common > 0 && (static_cast<unsigned char>(form[common]) & 0xC0) == 0x80) --common;
  return std::to_string(word.size() - common) + ":" + form.substr(common);
}

void Add(std::vector<Finding>& out, FindingKind kind, const CheckWord& word,
         const CheckCell& cell, std::string message) {
  out.push_back({kind, word.word, cell.tense, cell.row, cell.column, cell.text,
                 std::move(message)});
}

}  // namespace

// The fallback covers a value outside the enumerators.
const char* FindingName(FindingKind kind) {
  switch (kind) {
    case FindingKind::kLeftover:
      return "leftover";
    case FindingKind::kEmpty:
      return "empty";
    case FindingKind::kRepeatedEnding:
      return "repeated-ending";
    case FindingKind::kBareInfinitive:
      return "bare-infinitive";
    case FindingKind::kForeignLetter:
      return "foreign-letter";
    case FindingKind::kRepeatedAlternative:
      return "repeated-alternative";
    case FindingKind::kUnusedRule:
      return "unused-rule";
    case FindingKind::kSamePattern:
      return "same-pattern";
  }
  return "finding";
}

// Works in passes over the same words: scripts, counts per pattern and per top pattern, findings
// per cell, transliteration letters, unused rules, then equal shapes. Findings come out in that
// order.
std::vector<Finding> CheckConjugations(const std::vector<CheckWord>& words,
                                      const CheckFacts& facts) {
  std::vector<Finding> out;

  // The scripts of the language: those of its listed words, and those most of its forms use.
  std::map<UScriptCode, std::size_t> letterCounts;
  std::size_t letterTotal = 0;
  std::set<UScriptCode> scripts;
  for (const CheckWord& word : words) {
    for (const char32_t c : CodePoints(word.word)) {
      UErrorCode status = U_ZERO_ERROR;
      const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
      if (U_SUCCESS(status) && u_isalpha(static_cast<UChar32>(c))) scripts.insert(script);
    }
    for (const CheckCell& cell : word.cells) {
      for (const char32_t c : CodePoints(cell.text)) {
        if (!u_isalpha(static_cast<UChar32>(c))) continue;
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        if (U_SUCCESS(status)) {
          ++letterCounts[script];
          ++letterTotal;
        }
      }
    }
  }
  for (const auto& [script, count] : letterCounts) {
    // A script with at least a tenth of the forms' letters joins the language: 10 Cyrillic letters
    // out of 100 are enough, 9 are not.
    if (count * 10 >= letterTotal) scripts.insert(script);
  }

  // The pattern a word's pattern inherits from, at the top.
  auto familyOf = [&](int pattern) {
    // The walk stops at a pattern with no parent or with itself as parent. A cycle ends after 64
    // steps on whatever pattern it reached.
    for (int guard = 0; guard < 64; ++guard) {
      const auto parent = facts.parent.find(pattern);
      if (parent == facts.parent.end() || parent->second == pattern) break;
      pattern = parent->second;
    }
    return pattern;
  };
  // The cell is empty on purpose when the pattern or one it inherits clears it to nothing.
  auto meantEmpty = [&](int pattern, const CheckCell& cell) {
    const auto id = facts.tenseIds.find(cell.tense);
    if (id == facts.tenseIds.end()) return false;
    // The cell's row is used as the slot. An unknown tense name, or a walk reaching pattern 0,
    // means the cell was not meant empty.
    for (int guard = 0; guard < 64 && pattern > 0; ++guard) {
      if (facts.blank.count({pattern, id->second, cell.row})) return true;
      const auto parent = facts.parent.find(pattern);
      pattern = parent == facts.parent.end() ? 0 : parent->second;
    }
    return false;
  };
  // These are counted per top pattern and cell, across all the words that share that ancestor.
  std::map<std::pair<int, CellKey>, std::size_t> familyFilled;
  std::map<std::pair<int, CellKey>, std::size_t> familyCells;
  for (const CheckWord& word : words) {
    for (const CheckCell& cell : word.cells) {
      const auto key = std::make_pair(familyOf(word.pattern), KeyOf(cell));
      ++familyCells[key];
      if (!cell.text.empty()) ++familyFilled[key];
    }
  }

  // Per pattern and cell: how many words have a form there, and the forms' shapes.
  std::map<std::pair<int, CellKey>, std::size_t> filled;
  std::map<std::pair<int, CellKey>, std::size_t> infinitiveLike;
  std::map<std::pair<int, CellKey>, std::size_t> familyInfinitiveLike;
  std::map<std::pair<int, CellKey>, std::size_t> keepsWord;
  std::map<std::pair<int, CellKey>, std::size_t> familyKeepsWord;
  for (const CheckWord& word : words) {
    for (const CheckCell& cell : word.cells) {
      const auto key = std::make_pair(word.pattern, KeyOf(cell));
      if (!cell.text.empty()) ++filled[key];
      if (cell.finite && !cell.text.empty() && KeepsWord(cell.text, word.Written())) {
        ++keepsWord[key];
        ++familyKeepsWord[std::make_pair(familyOf(word.pattern), KeyOf(cell))];
      }
      if (cell.finite && !cell.text.empty() && cell.text == word.Written()) {
        ++infinitiveLike[key];
        ++familyInfinitiveLike[std::make_pair(familyOf(word.pattern), KeyOf(cell))];
      }
    }
  }

  for (const CheckWord& word : words) {
    for (const CheckCell& cell : word.cells) {
      const auto key = std::make_pair(word.pattern, KeyOf(cell));
      if (cell.text.empty()) {
        // This cell is empty, so the count holds only the other words.
        const std::size_t others = filled.count(key) ? filled.at(key) : 0;
        const auto familyKey = std::make_pair(familyOf(word.pattern), KeyOf(cell));
        const std::size_t kin = familyFilled.count(familyKey) ? familyFilled.at(familyKey) : 0;
        // A blank set on purpose by the pattern or one it inherits silences both reports below.
        if (meantEmpty(word.pattern, cell)) continue;
        if (others > 0) {
          Add(out, FindingKind::kEmpty, word, cell,
              "empty, while " + std::to_string(others) + " other word(s) of pattern " +
                  std::to_string(word.pattern) + " have a form here");
        } else if (kin * 2 > familyCells.at(familyKey)) {
          Add(out, FindingKind::kEmpty, word, cell,
              "empty, while most words of pattern " + std::to_string(familyKey.first) +
                  ", which pattern " + std::to_string(word.pattern) +
                  " inherits, have a form here");
        }
        // An empty cell gets no further checks.
        continue;
      }
      if (HasLeftover(cell.text, facts.partsOfSpeech)) {
        Add(out, FindingKind::kLeftover, word, cell, "a piece of the rules is left in the form");
      }
      const std::vector<std::string> alternatives = Alternatives(cell.text);
      std::set<std::string> seen;
      for (const std::string& alternative : alternatives) {
        // Duplicates are compared after trimming, so "hablo; hablo" reports once, for the second.
        if (!seen.insert(alternative).second) {
          Add(out, FindingKind::kRepeatedAlternative, word, cell,
              "the alternative \"" + alternative + "\" is given twice");
        }
        if (RepeatsEnding(alternative, word.Written())) {
          Add(out, FindingKind::kRepeatedEnding, word, cell,
              "\"" + alternative + "\" repeats a letter of its ending");
        }
      }
      // Both the word's own pattern and the one it inherits mostly differ from the infinitive
      // here (German "wir nehmen" is the infinitive, as in every German verb).
      const auto familyKey = std::make_pair(familyOf(word.pattern), KeyOf(cell));
      const std::size_t familyLike =
          familyInfinitiveLike.count(familyKey) ? familyInfinitiveLike.at(familyKey) : 0;
      // The at() calls cannot throw: this cell is filled and equals Written(), so both its keys
      // were counted. The form reports when fewer than half agree, for example 1 of 5 (2 < 5), but
      // not 3 of 5.
      if (cell.finite && cell.text == word.Written() && infinitiveLike.at(key) * 2 < filled.at(key) &&
          familyLike * 2 < familyFilled.at(familyKey)) {
        Add(out, FindingKind::kBareInfinitive, word, cell,
            "the form is the bare infinitive, which most words of pattern " +
                std::to_string(word.pattern) + " do not have here");
      }
      const std::size_t familyKeeps =
          familyKeepsWord.count(familyKey) ? familyKeepsWord.at(familyKey) : 0;
      // The same majority test as above, with its own counts and the same finding kind.
      if (cell.finite && KeepsWord(cell.text, word.Written()) && keepsWord.at(key) * 2 < filled.at(key) &&
          familyKeeps * 2 < familyFilled.at(familyKey)) {
        Add(out, FindingKind::kBareInfinitive, word, cell,
            "the form keeps the whole word before its ending, which most words of pattern " +
                std::to_string(word.pattern) + " do not");
      }
      // At most one letter finding is made per cell, for the first offending letter. The jamo test
      // comes before u_isalpha. Common and Inherited script letters are never foreign.
      for (const char32_t c : CodePoints(cell.text)) {
        if (IsLooseJamo(c)) {
          Add(out, FindingKind::kForeignLetter, word, cell,
              "a Hangul letter stands outside a syllable");
          break;
        }
        if (!u_isalpha(static_cast<UChar32>(c))) continue;
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
        if (U_SUCCESS(status) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED &&
            !scripts.count(script)) {
          Add(out, FindingKind::kForeignLetter, word, cell,
              std::string("a letter of the ") + uscript_getName(script) +
                  " script, which the language does not use");
          break;
        }
      }
    }
  }

  // Letters of a listed word that the transliteration table drops ('ilhada: no l).
  if (!facts.imeLetters.empty()) {
    // Only the first missing letter of each word is reported. It is encoded back to UTF-8, at most
    // 4 bytes, for the message.
    for (const CheckWord& word : words) {
      for (const char32_t c : CodePoints(word.word)) {
        if (!facts.imeLetters.count(c)) {
          std::string letter;
          const auto cp = static_cast<UChar32>(c);
          std::uint8_t buffer[4];
          std::int32_t length = 0;
          U8_APPEND_UNSAFE(buffer, length, cp);
          letter.assign(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
          out.push_back({FindingKind::kForeignLetter, word.word, "", 0, 0, "",
                         "the letter \"" + letter +
                             "\" is not in the transliteration table, which drops it"});
          break;
        }
      }
    }
  }

  // Rules and patterns no listed word uses.
  std::set<int> used;
  // The loop stops at a pattern already marked, so shared chains are walked once and a cycle ends.
  for (const CheckWord& word : words) {
    for (int p = word.pattern; p > 0 && used.insert(p).second;) {
      const auto parent = facts.parent.find(p);
      p = parent == facts.parent.end() ? 0 : parent->second;
    }
  }
  for (const CheckRule& rule : facts.rules) {
    // A rule whose result type is 0, meaning absent or not a number, is never reported.
    if (rule.resultType > 0 && !used.count(rule.resultType)) {
      out.push_back({FindingKind::kUnusedRule, "", "", 0, 0, rule.text,
                     "check rule " + std::to_string(rule.position) + " gives pattern " +
                         std::to_string(rule.resultType) + ", which no listed word has"});
    }
  }
  for (const int pattern : facts.codePatterns) {
    const bool ruled = std::any_of(facts.rules.begin(), facts.rules.end(), [&](const CheckRule& r) {
      return r.resultType == pattern;
    });
    if (!used.count(pattern) && !ruled) {
      out.push_back({FindingKind::kUnusedRule, "", "", 0, 0, "",
                     "pattern " + std::to_string(pattern) +
                         " has code, but no listed word and no check rule uses it"});
    }
  }

  // Words of different patterns that conjugate to the same shapes in every cell.
  std::map<std::vector<std::string>, std::vector<const CheckWord*>> byShapes;
  // Shapes are compared cell by cell in order, so only words with the same cell list can group.
  // Words with every cell empty are left out.
  for (const CheckWord& word : words) {
    std::vector<std::string> shapes;
    bool any = false;
    for (const CheckCell& cell : word.cells) {
      shapes.push_back(Shape(cell.text, word.Written()));
      any = any || !cell.text.empty();
    }
    if (any) byShapes[shapes].push_back(&word);
  }
  for (const auto& [shapes, group] : byShapes) {
    std::map<int, std::vector<const CheckWord*>> patterns;
    for (const CheckWord* word : group) patterns[word->pattern].push_back(word);
    // A group of a single pattern has no finding.
    if (patterns.size() < 2) continue;
    // The pattern most of these words have is taken as theirs; the others are the suspects.
    int common = 0;
    std::size_t most = 0;
    for (const auto& [pattern, members] : patterns) {
      // Because the test is strict and the map is ascending, a tie goes to the lower pattern
      // number. With two words each of patterns 3 and 7, pattern 7's words are reported.
      if (members.size() > most) {
        most = members.size();
        common = pattern;
      }
    }
    for (const auto& [pattern, members] : patterns) {
      if (pattern == common) continue;
      for (const CheckWord* word : members) {
        out.push_back({FindingKind::kSamePattern, word->word, "", 0, 0, "",
                       "conjugates exactly as \"" + patterns.at(common).front()->word +
                           "\" of pattern " + std::to_string(common) + ", not as pattern " +
                           std::to_string(pattern) + " of its own"});
      }
    }
  }
  return out;
}

namespace {

// An empty or non-numeric text gives 0, as does an out-of-range number. std::stoi reads a leading
// number, so "12abc" gives 12.
int Number(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

CheckFacts ReadCheckFacts(const std::string& path, const std::string& language,
                          const std::string& group) {
  const xml::XmlDocument doc = xml::XmlDocument::OpenFile(path);
  CheckFacts facts;
  for (const xml::XmlElement& lang : doc.Root().Children()) {
    // Only the first language element with a matching name is read, since the loop returns inside.
    // No match gives empty facts.
    if (lang.Name() != "language" || lang.Child("info").Child("name").RawText() != language) {
      continue;
    }
    const xml::XmlElement words = lang.Child("words");
    for (const xml::XmlElement& g : words.Children()) {
      // Every child of the words element except "groups" is taken as a part of speech name.
      if (g.Name() != "groups") facts.partsOfSpeech.push_back(g.Name());
    }
    const xml::XmlElement ime = lang.Child("ime");
    if (ime && ime.AttributeOr("processor", "") != "pinyin") {
      for (const xml::XmlElement& e : ime.Children()) {
        std::string key = e.RawText();
        for (const char* marker : {"{e}", "{E}"}) {
          // Each "{e}" or "{E}" marker (3 bytes) is removed from a key before its letters are
          // collected.
          for (std::size_t at = key.find(marker); at != std::string::npos; at = key.find(marker)) {
            key.erase(at, 3);
          }
        }
        for (const char32_t c : CodePoints(key)) facts.imeLetters.insert(c);
      }
    }
    const xml::XmlElement pos = words.Child(group);
    // Without the group, the facts hold only the part of speech names and the transliteration
    // letters.
    if (!pos) return facts;
    int position = 0;
    for (const xml::XmlElement& rule : pos.Child("rules").Child("check").Children()) {
      facts.rules.push_back(
          {++position, rule.RawText(), Number(rule.AttributeOr("resulttype", ""))});
    }
    std::map<int, int> formsOf;
    std::string heading;
    // A tense with no forms is a heading that prefixes the following indented tenses. Heading
    // "Indicativo" then indented "Presente" gives "Indicativo / Presente"; a tense at indent 0
    // clears the heading and keeps its plain name.
    for (const xml::XmlElement& t : pos.Child("tenses").Children()) {
      const int forms = Number(t.AttributeOr("forms", ""));
      if (forms == 0) {
        heading = t.RawText();
        continue;
      }
      const int id = Number(t.AttributeOr("id", ""));
      formsOf[id] = forms;
      if (Number(t.AttributeOr("indent", "")) == 0) heading.clear();
      facts.tenseIds[heading.empty() ? t.RawText() : heading + " / " + t.RawText()] = id;
    }
    std::set<int> patterns;
    for (const xml::XmlElement& item : pos.Child("code").Children()) {
      const int type = Number(item.AttributeOr("type", ""));
      const int inherits = Number(item.AttributeOr("inherits", ""));
      // An inheriting record only sets the parent and adds no code.
      if (inherits != 0) {
        facts.parent[type] = inherits;
        continue;
      }
      if (type > 0) patterns.insert(type);
      const int tense = Number(item.AttributeOr("tense", ""));
      const std::string mask = item.AttributeOr("mask", "");
      const std::string command = item.AttributeOr("command", "");
      const std::string text = item.RawText();
      const std::size_t tab = text.rfind("%tab%");
      // Either empty text or text ending exactly at its last "%tab%" clears to nothing, so
      // "io%tab%" does and "io%tab%x" does not.
      const bool clearsToNothing =
          command == "clear" && (tab == std::string::npos ? text.empty() : tab + 5 == text.size());
      const int forms = formsOf.count(tense) ? formsOf.at(tense) : 0;
      // An empty mask selects every slot; otherwise a slot needs '1' at position slot-1, and slots
      // beyond the mask are skipped. Records apply in document order, so a later non-clearing
      // record erases an earlier blank.
      for (int slot = 1; slot <= forms; ++slot) {
        if (!mask.empty() && (static_cast<std::size_t>(slot) > mask.size() || mask[slot - 1] != '1')) {
          continue;
        }
        if (clearsToNothing) {
          facts.blank.insert({type, tense, slot});
        } else {
          facts.blank.erase({type, tense, slot});
        }
      }
    }
    // Code patterns come out ascending, and only types above 0 are included.
    facts.codePatterns.assign(patterns.begin(), patterns.end());
    return facts;
  }
  return facts;
}

}  // namespace flexel::cli
