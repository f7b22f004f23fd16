/*
 * Reads inflection guesses from the engine's automation objects and turns them into rows for the
 * morphology view. GuessLines feeds a form to the language's morphology object and collects "name
 * TAB percentage" lines with the next-word suggestion appended. MorphoRecords parses those lines
 * back into records, and SecondColumnText labels each row.
 */
#include "desktop/morphology_guesses.h"

#include "common/flexel_strings.h"
#include "platform/core/error.h"
#include "platform/core/integer_text.h"

namespace flexel::desktop {

bool MorphologyImplemented(const automation::Dispatch& language) noexcept {
  try {
    return language.Get("morphology").Get("isimplemented").ToBool();
  } catch (...) {
    return false;
  }
}

std::vector<std::string> GuessLines(const automation::Dispatch& language, const std::string& form) {
  std::vector<std::string> lines;
  if (form.empty()) return lines;
  const automation::Dispatch morphology = language.Get("morphology");
  // Both properties are set before guesses is read, so the guesses belong to this form.
  morphology.Put("partofspeech", 0);
  morphology.Put("inflection", form);
  const automation::Dispatch guesses = morphology.Get("guesses");
  const int count = guesses.Get("count").ToInt();
  for (int i = 0; i < count; ++i) {
    const automation::Dispatch guess = guesses.Get("item", {i});
    std::string line =
        guess.Get("name").ToString() + "\t" + std::to_string(guess.Get("percentage").ToInt());
    // Only adjacent equal lines are dropped; repeats further apart stay.
    if (lines.empty() || lines.back() != line) lines.push_back(std::move(line));
  }
  // Appended even when there are no guesses, so a non-empty form always yields at least one line.
  lines.push_back(morphology.Get("nextword").ToString());
  return lines;
}

std::vector<TMorphoRecord> MorphoRecords(const std::vector<std::string>& lines) {
  std::vector<TMorphoRecord> records;
  records.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TMorphoRecord& record = records.emplace_back();
    record.Text = Field(0, "\t", lines[i]);
    // The last line is always the next word, so its Percentage stays 0.
    record.NextWord = i + 1 == lines.size();
    // A missing or non-numeric percentage becomes 0.
    if (!record.NextWord) record.Percentage = StrToIntDef(Field(1, "\t", lines[i]), 0);
  }
  return records;
}

std::string SecondColumnText(const TMorphoRecord& record) {
  return record.NextWord ? "Next word" : std::to_string(record.Percentage) + "%";
}

}  // namespace flexel::desktop
