/*
 * Implements the PartsOfSpeech, PartOfSpeech, Words, Word and ActiveWord automation objects. The
 * collections report counts from the engine's conjugator and create item objects that hold only
 * indices. Item objects switch on the Member tag from the type library and read values from the
 * conjugator on each call. ActiveWord acts on the conjugator's single active word.
 */
#include <climits>
#include <cstdlib>

#include "engine/object_model.h"

namespace flexel::engine {

int TPartsOfSpeech::Count() { return Conjugator().PartOfSpeechCount(); }

// Each call creates a new PartOfSpeech object that holds only the index. No range check happens
// here.
RefPtr<IDispatch> TPartsOfSpeech::Item(int index) {
  return MakeRef<TPartOfSpeech>(Engine(), index);
}

// Dispatches on the Member tag, not the DISPID, so the same code serves both engines. All members
// here are gets, so the arguments are ignored.
void TPartOfSpeech::InvokeMember(const MemberInfo& member, std::span<const Variant>,
                                 Variant& result) {
  switch (MemberOf(member)) {
    case Member::kPartOfSpeechName:
      result = Conjugator().PartOfSpeechName(m_index);
      break;
    case Member::kPartOfSpeechId:
      // The id is the part of speech's position itself, not a value looked up from the conjugator.
      result = m_index;
      break;
    case Member::kPartOfSpeechWords:
      // The Words collection is bound to this part-of-speech index. Its Count and Item pass that
      // index on to the conjugator.
      result = MakeRef<Twords>(Engine(), m_index);
      break;
    case Member::kPartOfSpeechHeuristic:
      result = Conjugator().PartOfSpeechHeuristic(m_index);
      break;
    default:
      // Reached for any tag that belongs to another interface. The Error names the member.
      throw Error("Member " + std::string(member.name) + " is not served by PartOfSpeech");
  }
}

int Twords::Count() { return Conjugator().WordCount(m_partOfSpeech); }

RefPtr<IDispatch> Twords::Item(int index) {
  return MakeRef<Tword>(Engine(), m_partOfSpeech, index);
}

// NameW passes the same stored text through WordDisplay, so Name and NameW differ only by that
// conversion.
void Tword::InvokeMember(const MemberInfo& member, std::span<const Variant>, Variant& result) {
  TBaseConjugator& conjugator = Conjugator();
  switch (MemberOf(member)) {
    case Member::kWordName:
      result = conjugator.WordText(m_partOfSpeech, m_index);
      break;
    case Member::kWordNameW:
      result = conjugator.WordDisplay(conjugator.WordText(m_partOfSpeech, m_index));
      break;
    case Member::kWordTy: {
      // The sign of the stored type drives IsCommon, and its magnitude drives Ty. For example, −3
      // gives Ty 3 and IsCommon false.
      const int type = conjugator.WordType(m_partOfSpeech, m_index);
      // abs(INT_MIN) does not fit in an int, so that one value is mapped to INT_MAX instead.
      result = type == INT_MIN ? INT_MAX : std::abs(type);
      break;
    }
    case Member::kWordIsCommon:
      result = conjugator.WordType(m_partOfSpeech, m_index) > 0;
      break;
    default:
      throw Error("Member " + std::string(member.name) + " is not served by Word");
  }
}

void Tactiveword::InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                               Variant& result) {
  TBaseConjugator& conjugator = Conjugator();
  // Every member below acts on this one active word, shared through the conjugator.
  TBaseverb& word = conjugator.ActiveWord();
  switch (MemberOf(member)) {
    case Member::kActiveWordPartOfSpeechId:
      // Stored only on this object, with no result. A later Name put on the same object passes it
      // to SetWord.
      m_partOfSpeech = args[0].ToInt();
      break;
    case Member::kActiveWordTypeId:
      result = word.ConjugationPattern();
      break;
    case Member::kActiveWordExtraInfo:
      // When ConjugationPattern is below 1, the result is an empty string rather than the word's
      // ExtraInfo.
      result = word.ConjugationPattern() < 1 ? std::string() : word.ExtraInfo();
      break;
    case Member::kActiveWordName:
      // Name appears twice under DISPID 205, so member.kind tells a put from a get. A put loads
      // the word from args[0] in the current language and the stored part of speech.
      if (member.kind == automation::DISPATCH_PROPERTYPUT)
        word.SetWord(conjugator.CurrentLanguage(), m_partOfSpeech, args[0].ToString());
      else
        result = word.WordName();
      break;
    case Member::kActiveWordVerbExists:
      // Checks whether the active word's current name exists in the conjugator's word list.
      result = conjugator.VerbExists(word.WordName());
      break;
    case Member::kActiveWordTensesRaw:
      result = word.TensesRaw();
      break;
    case Member::kActiveWordTenseNames:
      // A new object is returned on each call, bound only to the engine. Its contents come from
      // the active word at the time it is read.
      result = MakeRef<Tinflections>(Engine());
      break;
    case Member::kActiveWordSameType:
      result = MakeRef<TSameTypes>(Engine());
      break;
    case Member::kActiveWordRelatedWord:
      result = MakeRef<Trelatedwords>(Engine());
      break;
    case Member::kActiveWordNameW:
      result = word.WordNameW();
      break;
    case Member::kActiveWordPageExist:
      result = word.HasPage();
      break;
    case Member::kActiveWordPage:
      result = word.PageHTML();
      break;
    default:
      throw Error("Member " + std::string(member.name) + " is not served by ActiveWord");
  }
}

}  // namespace flexel::engine
