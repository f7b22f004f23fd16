#pragma once
// The generated 20-tense language of the XML engine's benchmarks, written into a temporary file
// that lives as long as its LanguageFile.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace flexel::bench {

constexpr int kTenses = 20;
constexpr int kForms = 6;

inline std::string WordStem(int i) {
  std::string stem;
  for (int n = i + 26 * 26; n > 0; n /= 26) stem += static_cast<char>('a' + n % 26);
  return stem;
}

// Two patterns (-ar and -er verbs) of `words` listed words with pronouns, endings, a stem change
// and a root transducer in every tense, like a real language file. With endingsPerTense each
// tense has endings of its own, as in a real language, so a form is found in one tense.
inline std::string GenerateLanguage(int words, bool endingsPerTense) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<languages><language>"
      "<info><name>Bench</name><code>ben</code></info><words>"
      "<groups><group id=\"[V]\">a,e,i,o,u</group></groups>"
      "<verbs published=\"yes\"><tenses>";
  for (int t = 1; t <= kTenses; ++t) {
    xml += "<item id=\"" + std::to_string(t) + "\" forms=\"" + std::to_string(kForms) +
           "\" indent=\"1\">Tense " + std::to_string(t) + "</item>";
  }
  xml +=
      "</tenses><rules><check>"
      "<rule id=\"1\" resulttype=\"1\" replace=\"1\">*{ar:}</rule>"
      "<rule id=\"2\" resulttype=\"2\" replace=\"1\">*{er:}</rule>"
      "</check></rules><code>";
  for (int pattern = 1; pattern <= 2; ++pattern) {
    for (int t = 1; t <= kTenses; ++t) {
      auto record = [&](const std::string& mask, const std::string& command,
                        const std::string& text) {
        xml += "<item type=\"" + std::to_string(pattern) + "\" tense=\"" + std::to_string(t) +
               "\" mask=\"" + mask + "\" command=\"" + command + "\">" + text + "</item>";
      };
      for (int s = 1; s <= kForms; ++s) {
        std::string mask(kForms, '0');
        mask[s - 1] = '1';
        record(mask, "add", "p" + std::to_string(s) + "%tab%%root%");
      }
      for (int s = 1; s <= kForms; ++s) {
        std::string mask(s, '0');
        mask[s - 1] = '1';
        const std::string tenseLetter =
            endingsPerTense ? std::string(1, static_cast<char>('a' + t)) : std::string();
        record(mask, "add",
               (pattern == 1 ? "a" : "e") + tenseLetter + std::string(s % 3 + 1, 'o') + "*");
      }
      record("010010", "replace", "o&gt;u");
      record("100000", "roottransducer", "*[V]{r:rr}|*");
      record("", "add", ";%root[1]%+");
    }
  }
  xml += "</code><items>";
  for (int i = 0; i < words; ++i) {
    const bool ar = i % 2 == 0;
    xml += "<item type=\"" + std::string(ar ? "1" : "2") + "\">" + WordStem(i) +
           (ar ? "ar" : "er") + "</item>";
  }
  xml += "</items></verbs></words></language></languages>\n";
  return xml;
}

class LanguageFile {
 public:
  LanguageFile(const std::string& name, int words, bool endingsPerTense)
      : m_path((std::filesystem::temp_directory_path() /
                (name + "_" + std::to_string(::getpid()) + ".xml"))
                   .string()) {
    std::ofstream(m_path) << GenerateLanguage(words, endingsPerTense);
  }
  ~LanguageFile() { std::filesystem::remove(m_path); }
  LanguageFile(const LanguageFile&) = delete;
  LanguageFile& operator=(const LanguageFile&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace flexel::bench
