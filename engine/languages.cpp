/*
 * Serves the Languages collection and the Language object by passing each member on to the
 * engine's conjugator, and writes a language's flag picture out as a bitmap file. Item selects a
 * language in the conjugator before it makes a TLanguage, and a TLanguage reads whatever language
 * is current at each call. That selection is what gives the new object its meaning.
 */
#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/object_model.h"
#include "platform/imaging/imaging.h"

namespace flexel::engine {

int TLanguages::Count() { return Conjugator().LanguageCount(); }

RefPtr<IDispatch> TLanguages::Item(int index) {
  // Checked first, so a bad index leaves the current language as it was.
  if (index < 0 || index >= Conjugator().LanguageCount()) throw ListIndexError(index);
  // Selecting changes the shared engine, so every TLanguage made earlier from this root now also
  // shows the language at this index.
  Conjugator().SelectLanguage(index);
  return MakeRef<TLanguage>(Engine());
}

std::string TLanguages::ErrorSource() const { return Engine()->Library().ProgID(); }

void TLanguages::InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                              Variant& result) {
  TBaseConjugator& conjugator = Conjugator();
  switch (MemberOf(member)) {
    case Member::kLanguagesGetIndex:
      // args[0] is present here because arguments are checked against the member's type
      // information before InvokeMember runs.
      result = conjugator.FindLanguageByCode(args[0].ToString());
      break;
    case Member::kLanguagesStringData:
      conjugator.OpenLanguageFile(args[0].ToString());
      break;
    case Member::kLanguagesListColor:
      // ListColor and Filter come from the descriptor the engine was made with, not from the
      // conjugator.
      result = Engine()->Descriptor().listColor;
      break;
    case Member::kLanguagesHtmlDir:
      conjugator.SetHtmlDirectory(args[0].ToString());
      break;
    case Member::kLanguagesFilter:
      result = Engine()->Descriptor().filter;
      break;
    case Member::kLanguagesCopyright:
      result = conjugator.CreatorText();
      break;
    default:
      // Members not listed here, among them Count, Item and _NewEnum, are left to TCollection.
      TCollection::InvokeMember(member, args, result);
  }
}

void TLanguage::InvokeMember(const MemberInfo& member, std::span<const Variant>, Variant& result) {
  TBaseConjugator& conjugator = Conjugator();
  switch (MemberOf(member)) {
    case Member::kLanguageName:
      result = conjugator.LanguageName();
      break;
    case Member::kLanguageId:
      result = conjugator.CurrentLanguage();
      break;
    case Member::kLanguageSilCode:
      result = conjugator.LanguageCode();
      break;
    case Member::kLanguageFamily:
      result = conjugator.LanguageFamily();
      break;
    case Member::kLanguagePartsOfSpeech:
      result = MakeRef<TPartsOfSpeech>(Engine());
      break;
    case Member::kLanguageWherespoken:
      result = MakeRef<TCountries>(Engine());
      break;
    case Member::kLanguageActiveWord:
      result = MakeRef<Tactiveword>(Engine());
      break;
    case Member::kLanguageMorphology:
      // Each read of this property first sets the morphology's language number from the current
      // language, and only then makes the object.
      conjugator.Morphology().SetLanguageNumber(conjugator.CurrentLanguage());
      result = MakeRef<TMorphology>(Engine());
      break;
    // These report fixed values whatever the language: 0 for population and the three NLS ids,
    // true for IsSorted and false for IsRtl.
    case Member::kLanguagePopulation:
    case Member::kLanguageNlsLangId:
    case Member::kLanguageNlsSortId:
    case Member::kLanguageNlsSubLangId:
      result = 0;
      break;
    case Member::kLanguageIsSorted:
      result = true;
      break;
    case Member::kLanguageIsRtl:
      result = false;
      break;
    case Member::kLanguageFlagImage:
      result = FlagImage();
      break;
    case Member::kLanguageReferences:
      result = MakeRef<Tbooks>(Engine(), conjugator.BooksText());
      break;
    case Member::kLanguageHtml:
      result = conjugator.LanguageInfoHTML();
      break;
    case Member::kLanguageDate:
      result = conjugator.LanguageDate();
      break;
    case Member::kLanguageSummary:
      result = conjugator.LanguageSummary();
      break;
    default:
      // Any other member throws, and the failure guard turns the message into error information.
      throw Error("Member " + std::string(member.name) + " is not served by Language");
  }
}

// The flag picture written as a bitmap file "flexel5N.$$$" into the HTML folder (else the data
// folder, made when missing); the client may delete it.
std::string TLanguage::FlagImage() {
  namespace fs = std::filesystem;
  TBaseConjugator& conjugator = Conjugator();
  const std::string picture = conjugator.FlagPicture();
  std::string folder = conjugator.HtmlDirectory();
  std::error_code ec;
  // The folder is settled, and created when missing, before the picture is looked at. So even a
  // language without a flag can leave a new data folder behind. Errors from is_directory only move
  // on to the next choice.
  if (!fs::is_directory(folder, ec)) {
    folder = conjugator.DataDirectory();
    if (!fs::is_directory(folder, ec)) {
      fs::create_directories(folder, ec);
      // Only a failed creation is fatal; the OS message is added to the folder name.
      if (ec) throw FileError(folder + ": " + ec.message());
    }
  }
  // An empty picture, or one that decodes to a width below 1, gives an empty path rather than an
  // error.
  if (picture.empty()) return {};
  const imaging::Image image = imaging::DecodeImage(picture);
  if (image.width < 1) return {};
  // For example "/srv/html" becomes "/srv/html/", so a name joins as "/srv/html/flexel5412.$$$".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // Names are drawn at random from 0..1233; the draw is repeated while the file exists, over
  // each number at most once, so a folder full of old flags ends the search.
  constexpr int kNames = 1234;
  // One generator per thread, seeded once, so calls in different threads never touch the same
  // generator state.
  static thread_local std::mt19937 random{std::random_device{}()};
  std::vector<int> numbers(kNames);
  for (int i = 0; i < kNames; ++i) numbers[i] = i;
  std::shuffle(numbers.begin(), numbers.end(), random);
  for (int number : numbers) {
    const std::string path = folder + "flexel5" + std::to_string(number) + ".$$$";
    // A name whose existence check reports an error is skipped like one that exists. A file is
    // written only where the check answered "free" without error.
    if (fs::exists(path, ec) || ec) continue;
    imaging::WriteBmp(path, image);
    return path;
  }
  // Reached only when all 1234 names were taken or could not be checked.
  throw FileError(folder + ": no free name for a flag file");
}

}  // namespace flexel::engine
