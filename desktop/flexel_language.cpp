/*
 * Maps an extension file's name to the engine ProgID that reads it, and grades how much a language
 * object offers by asking the engine through automation calls.
 */
#include "desktop/flexel_language.h"

#include <filesystem>

#include "platform/nls/nls.h"

namespace flexel::desktop {

automation::Dispatch TFlexelLanguage::SelectedLanguage() const {
  return Engine.Get("item", {LanguageIndex});
}

std::string ProgIDForFile(const std::string& fileName) {
  // Upper-casing the extension lets "Spanish.Xml" match ".XML".
  const std::string extension =
      nls::ToUpper(std::filesystem::path(fileName).extension().string());
  if (extension == ".XML") return "lexoro5xml.languages";
  if (extension == ".VLX") return "lexoro5vlx.languages";
  return {};
}

std::int32_t ProbeContentLevel(const automation::Dispatch& language) noexcept {
  std::int32_t words = 0;
  try {
    // Only the first part of speech is asked; a failure anywhere along the chain counts as no
    // words.
    words = language.Get("partsofspeech").Get("item", {0}).Get("words").Get("count").ToInt();
  } catch (const std::exception&) {
    words = 0;
  }
  if (words >= 1) return 2;
  bool information = false;
  try {
    information = !language.Get("HTML").ToString().empty();
  } catch (const std::exception&) {
  }
  // Each later probe runs only while nothing has been found, and each has its own try, so one
  // failing probe does not stop the next.
  if (!information) {
    try {
      information = language.Get("references").Get("count").ToInt() > 0;
    } catch (const std::exception&) {
    }
  }
  if (!information) {
    try {
      information = language.Get("wherespoken").Get("count").ToInt() > 0;
    } catch (const std::exception&) {
    }
  }
  return information ? 1 : 0;
}

}  // namespace flexel::desktop
