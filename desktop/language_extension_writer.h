#pragma once
// The file behind the language extension wizard's Finish: a first XML language extension built
// from the wizard's answers (language, author, one sample verb with its root and ending, and its
// forms in every tense), whose rules conjugate the sample verb and the regular verbs of its
// class. The wizard window and `flexel wizard` both write through this class, so the same
// answers give the same file.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace flexel::desktop {

struct WizardTense {
  std::string name;
  // One row per form slot: the pronoun and the inflected form.
  std::vector<std::pair<std::string, std::string>> forms;
};

struct WizardAnswers {
  std::string languageName;
  std::string silCode;
  std::string family;
  std::string firstName;
  std::string lastName;
  std::string email;
  std::string description;
  std::string root;
  std::string ending;
  // Only meaningful with an ending: all verbs with that ending are conjugated alike.
  bool heuristic = true;
  std::vector<WizardTense> tenses;
};

struct WizardDate {
  int day = 1;
  int month = 1;
  int year = 2000;
};

// Words and forms longer than this many letters are refused: comparing two of them takes time
// and memory that grow with the product of their lengths.
inline constexpr std::size_t kMaxWizardWordLength = 200;

class TLanguageExtensionWriter {
 public:
  explicit TLanguageExtensionWriter(WizardAnswers answers);

  // "&", "<", ">" and the double quote as character references ("&" first).
  [[nodiscard]] static std::string EscapeXml(std::string_view text);
  // "d.M.yyyy" without leading zeros, as the loader reads it.
  [[nodiscard]] static std::string DateText(const WizardDate& date);
  // The local calendar day.
  [[nodiscard]] static WizardDate Today();

  // One tense item per tense, each on a line of its own.
  [[nodiscard]] std::string TensesXml() const;
  // The check rule: with an ending, every word with that ending, its root the word without it;
  // otherwise exactly the sample verb.
  [[nodiscard]] std::string RulesXml() const;
  // Per tense and form slot, a code item adding the pronoun and one rewriting the root into
  // the form.
  [[nodiscard]] std::string CodeXml() const;

  // The whole file: UTF-8 with a matching XML declaration, lines ended by CR LF. Throws
  // flexel::Error naming the field when the answers cannot make a file (an empty root, no
  // tense, a character that XML cannot hold, a word that is too long).
  [[nodiscard]] std::string Text(const WizardDate& date) const;
  // Text written whole (temporary file and rename). Throws flexel::FileError naming the file.
  void Write(const std::string& path, const WizardDate& date) const;

  [[nodiscard]] const WizardAnswers& Answers() const noexcept { return m_answers; }

 private:
  void Check() const;

  WizardAnswers m_answers;
};

}  // namespace flexel::desktop
