/*
 * Serves the Morphology object and its Guesses collection over the conjugator's morphology. The
 * guesses text is fetched and split into lines again at every Count and Item call. Each Tguess
 * keeps a copy of its one line, which the morphology's Guess methods take apart when a property is
 * read.
 */
#include "engine/object_model.h"

namespace flexel::engine {

void TMorphology::InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                               Variant& result) {
  TBaseMorpho& morphology = Conjugator().Morphology();
  switch (MemberOf(member)) {
    case Member::kMorphologyPartOfSpeech:
      // Writes the part of speech from the argument; nothing is returned.
      morphology.SetPartOfSpeech(args[0].ToInt());
      break;
    case Member::kMorphologyInflection:
      // Inflection is the one member here with both a put and a get. The call kind picks the
      // branch, and a put leaves result empty.
      if (member.kind == automation::DISPATCH_PROPERTYPUT)
        morphology.SetInflection(args[0].ToString());
      else
        result = morphology.Inflection();
      break;
    case Member::kMorphologyGuesses:
      result = MakeRef<Tguesses>(Engine());
      break;
    case Member::kMorphologyNextWord:
      result = morphology.NextWord();
      break;
    case Member::kMorphologyIsImplemented:
      result = morphology.Implemented();
      break;
    default:
      throw Error("Member " + std::string(member.name) + " is not served by Morphology");
  }
}

// Line 0 of the guesses text is not a guess.
int Tguesses::Count() {
  const auto lines = SplitTextLines(Conjugator().Morphology().GuessesText());
  // An empty text gives 0 rather than -1.
  return lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
}

RefPtr<IDispatch> Tguesses::Item(int index) {
  const auto lines = SplitTextLines(Conjugator().Morphology().GuessesText());
  const std::size_t line = static_cast<std::size_t>(index) + 1;
  // A negative index, or one at Count or above, gives a guess over an empty line rather than an
  // error.
  return MakeRef<Tguess>(Engine(), index >= 0 && line < lines.size() ? lines[line] : std::string());
}

void Tguess::InvokeMember(const MemberInfo& member, std::span<const Variant>, Variant& result) {
  TBaseMorpho& morphology = Conjugator().Morphology();
  switch (MemberOf(member)) {
    case Member::kGuessName:
      result = morphology.GuessName(m_line);
      break;
    case Member::kGuessInfo:
      result = morphology.GuessInfo(m_line);
      break;
    case Member::kGuessPercentage:
      result = morphology.GuessPercentage(m_line);
      break;
    case Member::kGuessPartOfSpeech:
      result = morphology.GuessPartOfSpeech(m_line);
      break;
    default:
      throw Error("Member " + std::string(member.name) + " is not served by Guess");
  }
}

}  // namespace flexel::engine
