#pragma once
// What the morphology view shows: the guesses of the engine's `Morphology` object for an
// inflected form, as lines of guess TAB percentage with the next-word suggestion last, and the
// rows drawn from them (text, bar width, percentage text).

#include <string>
#include <vector>

#include "platform/automation/client.h"

namespace flexel::desktop {

// Whether the language analyses inflected forms; false when asking fails.
[[nodiscard]] bool MorphologyImplemented(const automation::Dispatch& language) noexcept;
// The guess lines for a form (consecutive duplicates dropped), then the next word; none for an
// empty form. Engine errors reach the caller.
[[nodiscard]] std::vector<std::string> GuessLines(const automation::Dispatch& language,
                                                  const std::string& form);

struct TMorphoRecord {
  std::string Text;
  int Percentage = 0;
  bool NextWord = false;  // the last row: the engine's next-word suggestion
};

[[nodiscard]] std::vector<TMorphoRecord> MorphoRecords(const std::vector<std::string>& lines);
// Width in pixels of a guess's bar.
[[nodiscard]] inline int BarWidth(int percentage) noexcept { return percentage / 2; }
// The second column's text: "37%" for a guess, "Next word" for the last row.
[[nodiscard]] std::string SecondColumnText(const TMorphoRecord& record);

}  // namespace flexel::desktop
