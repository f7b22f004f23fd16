#pragma once
// The open language extension (`CurrentLanguage`): which engine serves it, which language is
// selected and how much that language offers. The main window fills it; the views read it.

#include <cstdint>
#include <string>

#include "platform/automation/client.h"

namespace flexel::desktop {

struct TFlexelLanguage {
  std::string SilCode;           // `silcode` of the selected language
  std::string Name;              // `name` of the selected language
  std::string PartOfSpeechName;  // written by the conjugation view
  automation::Dispatch Engine;   // the engine's Languages object; empty when none is held
  std::int32_t LanguageIndex = -1;
  // 2: words to conjugate; 1: only information (HTML text, references or countries); 0: none.
  std::int32_t ContentLevel = 0;
  std::string EngineProgID;
  std::string ExtensionFileName;

  [[nodiscard]] bool HasEngine() const noexcept { return Engine.IsObject(); }
  // The selected Language object (`Engine.item[LanguageIndex]`). Throws when none is selected.
  [[nodiscard]] automation::Dispatch SelectedLanguage() const;
};

// "lexoro5xml.languages" for ".xml", "lexoro5vlx.languages" for ".vlx" in any letter case;
// empty for any other file name.
[[nodiscard]] std::string ProgIDForFile(const std::string& fileName);

// How much a language offers, each probe on its own: an engine error counts as absence.
// Returns 2 when the first part of speech has words, else 1 when the HTML text is not empty or
// there are references or countries, else 0.
[[nodiscard]] std::int32_t ProbeContentLevel(const automation::Dispatch& language) noexcept;

}  // namespace flexel::desktop
