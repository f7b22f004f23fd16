/*
 * Builds, at compile time, the two automation type libraries declared in the header, one for the
 * XML engine and one for the VLX engine. Each interface has a constant array of member
 * descriptions. One row per object kind pairs its class and interface with the member array each
 * engine uses and its four GUIDs. Per-engine InterfaceInfo and CoClassInfo arrays are expanded
 * from those rows. Static asserts keep the rows one-to-one with ObjectKind and in its order,
 * because classes are looked up by the kind's numeric value.
 */
#include "engine/type_library.h"

#include <iterator>
#include <utility>

namespace flexel::engine {
namespace {

using automation::DISPATCH_PROPERTYGET;
using automation::DISPATCH_PROPERTYPUT;
using automation::DISPID;
using automation::DISPID_NEWENUM;
using automation::ParamInfo;
using automation::VarType;

// Makes a property-get member whose result is a plain value, so the interface-name slot stays
// empty. The Member tag is stored as an int and read back by MemberOf. The object code switches on
// that tag, not on the DISPID.
constexpr MemberInfo Get(std::string_view name, DISPID id, VarType type, Member tag,
                         std::span<const ParamInfo> params = {}, std::string_view doc = {}) {
  // Positional order, as Object shows: name, DISPID, dispatch kind, result type, parameters,
  // interface name of an object result, doc string, tag.
  return MemberInfo{name, id, DISPATCH_PROPERTYGET, type, params, {}, doc, static_cast<int>(tag)};
}

// Makes a property-get member that returns another automation object. The result type is
// kDispatch, and typeName names the interface of the returned object, such as "IWords".
constexpr MemberInfo Object(std::string_view name, DISPID id, std::string_view typeName, Member tag,
                            std::span<const ParamInfo> params = {}) {
  // An object member carries no doc string.
  return MemberInfo{name,     id, DISPATCH_PROPERTYGET, VarType::kDispatch, params,
                    typeName, {}, static_cast<int>(tag)};
}

// Makes a property-put member with no listed parameters. The new value arrives as the call's first
// argument, which Tactiveword reads as args[0].
constexpr MemberInfo Put(std::string_view name, DISPID id, VarType type, Member tag) {
  return MemberInfo{name, id, DISPATCH_PROPERTYPUT, type, {}, {}, {}, static_cast<int>(tag)};
}

// Short aliases keep each table row on one line.
constexpr VarType kLong = VarType::kI4;
constexpr VarType kBstr = VarType::kBstr;
constexpr VarType kBool = VarType::kBool;

// Shared parameter lists. MemberInfo refers to them through spans, so they must keep static
// storage at namespace scope for as long as the tables are used.
constexpr ParamInfo kIndex[] = {{"Index", kLong}};
constexpr ParamInfo kSilcode[] = {{"silcode", kBstr}};
// Two longs, used only by Tense.Col and Tense.ColHTML.
constexpr ParamInfo kIndexColumn[] = {{"Index", kLong}, {"column", kLong}};

// Collections list Count, Item and _NewEnum; four of them put Item first.
constexpr MemberInfo Count() { return Get("Count", 1, kLong, Member::kCollectionCount); }
// DISPID 0 is the automation default member, so a client can write collection(i) as well as
// collection.Item(i). Each Item takes a single long Index.
constexpr MemberInfo Item(std::string_view itemInterface) {
  return Object("Item", 0, itemInterface, Member::kCollectionItem, kIndex);
}
// _NewEnum returns an IUnknown under DISPID_NEWENUM, which automation clients use for For Each
// enumeration.
constexpr MemberInfo NewEnum() {
  return Get("_NewEnum", DISPID_NEWENUM, VarType::kUnknown, Member::kCollectionNewEnum);
}

constexpr MemberInfo kLanguagesXmlMembers[] = {
    Count(),
    Item("ILanguage"),
    NewEnum(),
    Get("GetIndex", 201, kLong, Member::kLanguagesGetIndex, kSilcode),
    Put("stringdata", 202, kBstr, Member::kLanguagesStringData),
    Get("ListColor", 203, kLong, Member::kLanguagesListColor),
    Put("htmldir", 204, kBstr, Member::kLanguagesHtmlDir),
    Get("filter", 205, kBstr, Member::kLanguagesFilter),
    Get("Copyright", 206, kBstr, Member::kLanguagesCopyright),
};

constexpr MemberInfo kLanguagesVlxMembers[] = {
    Count(),
    Item("ILanguage"),
    NewEnum(),
    Get("GetIndex", 201, kLong, Member::kLanguagesGetIndex, kSilcode),
    Put("stringdata", 202, kBstr, Member::kLanguagesStringData),
    Get("ListColor", 203, kLong, Member::kLanguagesListColor),
    Put("htmldir", 204, kBstr, Member::kLanguagesHtmlDir),
    Get("Filter", 205, kBstr, Member::kLanguagesFilter),
    Get("Copyright", 206, kBstr, Member::kLanguagesCopyright, {}, "copyright\tname\temail"),
};

// Sixteen members shared by both Language interfaces. Rows are in vtable order, not DISPID order:
// ActiveWord (208) comes before Morphology (207). Moving a row changes the interface layout. The
// macro is undefined right after its two uses.
#define FLEXEL_LANGUAGE_COMMON_MEMBERS                                                      \
  Get("Name", 3, kBstr, Member::kLanguageName), Get("id", 201, kLong, Member::kLanguageId), \
      Get("silcode", 202, kBstr, Member::kLanguageSilCode),                                 \
      Get("population", 203, kLong, Member::kLanguagePopulation),                           \
      Get("family", 204, kBstr, Member::kLanguageFamily),                                   \
      Object("PartsOfSpeech", 205, "IPartsOfSpeech", Member::kLanguagePartsOfSpeech),       \
      Object("Wherespoken", 206, "ICountries", Member::kLanguageWherespoken),               \
      Object("ActiveWord", 208, "IActiveWord", Member::kLanguageActiveWord),                \
      Object("Morphology", 207, "IMorphology", Member::kLanguageMorphology),                \
      Get("NLSlangid", 209, kLong, Member::kLanguageNlsLangId),                             \
      Get("NLSsortid", 210, kLong, Member::kLanguageNlsSortId),                             \
      Get("issorted", 211, kBool, Member::kLanguageIsSorted),                               \
      Get("NLSsublangid", 212, kLong, Member::kLanguageNlsSubLangId),                       \
      Get("flagimage", 213, kBstr, Member::kLanguageFlagImage),                             \
      Object("References", 214, "IBooks", Member::kLanguageReferences),                     \
      Get("HTML", 215, kBstr, Member::kLanguageHtml)

// XML adds date, as a double, plus summary and isRTL at DISPIDs 216–218, after the shared members.
constexpr MemberInfo kLanguageXmlMembers[] = {
    FLEXEL_LANGUAGE_COMMON_MEMBERS,
    Get("date", 216, VarType::kR8, Member::kLanguageDate),
    Get("summary", 217, kBstr, Member::kLanguageSummary),
    Get("isRTL", 218, kBool, Member::kLanguageIsRtl),
};

// VLX adds only Summary, and it reuses DISPID 216, which XML gives to date. This is why dispatch
// goes through the Member tag: 216 maps to kLanguageDate in one engine and to kLanguageSummary in
// the other.
constexpr MemberInfo kLanguageVlxMembers[] = {
    FLEXEL_LANGUAGE_COMMON_MEMBERS,
    Get("Summary", 216, kBstr, Member::kLanguageSummary),
};

#undef FLEXEL_LANGUAGE_COMMON_MEMBERS

// A plain collection in the Count, Item, _NewEnum order.
constexpr MemberInfo kPartsOfSpeechMembers[] = {Count(), Item("IPartOfSpeech"), NewEnum()};

// Words returns an IWords collection for this part of speech.
constexpr MemberInfo kPartOfSpeechMembers[] = {
    Get("Name", 201, kBstr, Member::kPartOfSpeechName),
    Get("id", 202, kLong, Member::kPartOfSpeechId),
    Object("Words", 203, "IWords", Member::kPartOfSpeechWords),
    Get("heuristic", 204, kBool, Member::kPartOfSpeechHeuristic),
};

// The same member array serves both engines, as in every row where xmlMembers and vlxMembers name
// one array.
constexpr MemberInfo kWordsMembers[] = {Count(), Item("IWord"), NewEnum()};

// Name and NameW are both strings. In Tword, NameW passes Name's text through the conjugator's
// WordDisplay.
constexpr MemberInfo kWordMembers[] = {
    Get("Name", 201, kBstr, Member::kWordName),
    Get("ty", 202, kLong, Member::kWordTy),
    Get("NameW", 203, kBstr, Member::kWordNameW),
    Get("IsCommon", 204, kBool, Member::kWordIsCommon),
};

// Name is listed twice under DISPID 205, once as a get and once as a put, which makes it
// read/write. Tactiveword tells the two apart by member.kind. partofspeechid is put-only, and
// VerbExists keeps DISPID 201 although it follows Name.
#define FLEXEL_ACTIVEWORD_COMMON_MEMBERS                                           \
  Put("partofspeechid", 202, kLong, Member::kActiveWordPartOfSpeechId),            \
      Get("typeid", 203, kLong, Member::kActiveWordTypeId),                        \
      Get("extrainfo", 204, kBstr, Member::kActiveWordExtraInfo),                  \
      Get("Name", 205, kBstr, Member::kActiveWordName),                            \
      Put("Name", 205, kBstr, Member::kActiveWordName),                            \
      Get("VerbExists", 201, kBool, Member::kActiveWordVerbExists),                \
      Get("TensesRaw", 206, kBstr, Member::kActiveWordTensesRaw),                  \
      Object("TenseNames", 207, "IInflections", Member::kActiveWordTenseNames),    \
      Object("SameType", 208, "ISameTypes", Member::kActiveWordSameType),          \
      Object("RelatedWord", 209, "IRelatedWords", Member::kActiveWordRelatedWord), \
      Get("NameW", 210, kBstr, Member::kActiveWordNameW)

// XML appends pageexist and page at 211 and 212. VLX has no such members.
constexpr MemberInfo kActiveWordXmlMembers[] = {
    FLEXEL_ACTIVEWORD_COMMON_MEMBERS,
    Get("pageexist", 211, kBool, Member::kActiveWordPageExist),
    Get("page", 212, kBstr, Member::kActiveWordPage),
};

// VLX uses only the eleven shared ActiveWord members.
constexpr MemberInfo kActiveWordVlxMembers[] = {FLEXEL_ACTIVEWORD_COMMON_MEMBERS};

#undef FLEXEL_ACTIVEWORD_COMMON_MEMBERS

// Inflection is a get/put pair under DISPID 201, and PartOfSpeech is put-only. As elsewhere, table
// order, not DISPID, fixes the vtable slot.
constexpr MemberInfo kMorphologyMembers[] = {
    Put("PartOfSpeech", 202, kLong, Member::kMorphologyPartOfSpeech),
    Get("Inflection", 201, kBstr, Member::kMorphologyInflection),
    Put("Inflection", 201, kBstr, Member::kMorphologyInflection),
    Object("Guesses", 205, "IGuesses", Member::kMorphologyGuesses),
    Get("NextWord", 203, kBstr, Member::kMorphologyNextWord),
    Get("IsImplemented", 204, kBool, Member::kMorphologyIsImplemented),
};

// Guesses, Inflections, Tenses and Books list Item before Count. That changes their vtable order
// but not their DISPIDs.
constexpr MemberInfo kGuessesMembers[] = {Item("IGuess"), Count(), NewEnum()};

constexpr MemberInfo kGuessMembers[] = {
    Get("Name", 201, kBstr, Member::kGuessName),
    Get("percentage", 202, kLong, Member::kGuessPercentage),
    Get("info", 203, kBstr, Member::kGuessInfo),
    Get("PartOfSpeech", 204, kLong, Member::kGuessPartOfSpeech),
};

// Each Inflection is reached through Item with a long Index.
constexpr MemberInfo kInflectionsMembers[] = {Item("IInflection"), Count(), NewEnum()};

constexpr MemberInfo kInflectionMembers[] = {
    Get("Inflections", 201, kBstr, Member::kInflectionInflections),
    Get("indent", 203, kLong, Member::kInflectionIndent),
    Get("Name", 204, kBstr, Member::kInflectionName),
    Object("Tenses", 205, "ITenses", Member::kInflectionTenses),
};

// The collection members keep their fixed DISPIDs, 0 for Item and 1 for Count, whatever their
// order.
constexpr MemberInfo kTensesMembers[] = {Item("ITense"), Count(), NewEnum()};

// This Count is Tense's own member, with DISPID 204 and tag kTenseCount. It is not the collection
// Count at DISPID 1. Col and ColHTML take Index and column.
constexpr MemberInfo kTenseMembers[] = {
    Get("Count", 204, kLong, Member::kTenseCount),
    Get("Col", 209, kBstr, Member::kTenseCol, kIndexColumn),
    Get("ColHTML", 210, kBstr, Member::kTenseColHtml, kIndexColumn),
    Get("ColCount", 205, kLong, Member::kTenseColCount),
    Get("HTML", 201, kBstr, Member::kTenseHtml),
};

// Books is the collection returned by Language.References.
constexpr MemberInfo kBooksMembers[] = {Item("IBook"), Count(), NewEnum()};

// Edition and PrintYear are longs; every other Book member is a string.
constexpr MemberInfo kBookMembers[] = {
    Get("Author", 201, kBstr, Member::kBookAuthor),
    Get("Name", 202, kBstr, Member::kBookName),
    Get("Publisher", 203, kBstr, Member::kBookPublisher),
    Get("Edition", 204, kLong, Member::kBookEdition),
    Get("Printplace", 205, kBstr, Member::kBookPrintplace),
    Get("PrintYear", 206, kLong, Member::kBookPrintYear),
    Get("Booklanguage", 207, kBstr, Member::kBookBooklanguage),
    Get("Serie", 208, kBstr, Member::kBookSerie),
    Get("ISBN", 209, kBstr, Member::kBookIsbn),
};

// Countries is the collection returned by Language.Wherespoken.
constexpr MemberInfo kCountriesMembers[] = {Count(), Item("ICountry"), NewEnum()};

// Name is the only Country member.
constexpr MemberInfo kCountryMembers[] = {Get("Name", 201, kBstr, Member::kCountryName)};

// SameTypes is returned by ActiveWord.SameType.
constexpr MemberInfo kSameTypesMembers[] = {Count(), Item("ISameType"), NewEnum()};

// Name and NameW follow the same pattern as Word's.
constexpr MemberInfo kSameTypeMembers[] = {
    Get("Name", 201, kBstr, Member::kSameTypeName),
    Get("NameW", 202, kBstr, Member::kSameTypeNameW),
};

// RelatedWords is returned by ActiveWord.RelatedWord.
constexpr MemberInfo kRelatedWordsMembers[] = {Count(), Item("IRelatedWord"), NewEnum()};

// DISPID 205 is unused here: Name and NameW take 203 and 204, and Meaning starts at 206.
constexpr MemberInfo kRelatedWordMembers[] = {
    Get("WordType", 201, kLong, Member::kRelatedWordWordType),
    Get("TargetLanguage", 202, kBstr, Member::kRelatedWordTargetLanguage),
    Get("Name", 203, kBstr, Member::kRelatedWordName),
    Get("NameW", 204, kBstr, Member::kRelatedWordNameW),
    Get("Meaning", 206, kBstr, Member::kRelatedWordMeaning),
    Get("MeaningW", 207, kBstr, Member::kRelatedWordMeaningW),
};

// One row per object kind: its class and interface, the members each engine lists, and the
// four identities. The engines agree on everything but the identities and a few members.
struct ObjectRow {
  // Must equal the row's position in kObjects. RowsInKindOrder enforces this.
  ObjectKind kind;
  std::string_view className;  // "Languages"
  // Empty for every kind except Languages and Language, as is interfaceDoc.
  std::string_view classDoc;
  // True only for the Languages, PartsOfSpeech, Words and Countries rows.
  bool listsEnumerator;            // IEnumVARIANT named as a second interface of the class
  std::string_view interfaceName;  // "ILanguages"
  std::string_view interfaceDoc;
  // May refer to the same array as vlxMembers when the engines agree.
  std::span<const MemberInfo> xmlMembers;
  std::span<const MemberInfo> vlxMembers;
  // Each engine has its own interface and class identities. Swapping a pair here would register
  // one engine's objects under the other's GUIDs.
  GUID xmlIid;
  GUID xmlClsid;
  GUID vlxIid;
  GUID vlxClsid;
};

// Rows must stay in ObjectKind order and cover every kind. The two static asserts below reject the
// build otherwise.
constexpr ObjectRow kObjects[] = {
    {ObjectKind::kLanguages, "Languages", "Languages Collection Object", true, "ILanguages",
     "Dispatch interface for Languages Collection Object", kLanguagesXmlMembers,
     kLanguagesVlxMembers, GUID::Literal("{200CA957-6AEA-4C35-A8DE-367E0E74C320}"),
     GUID::Literal("{3BECF0AC-BC78-4ACE-80F3-A96EE29D3AC9}"),
     GUID::Literal("{EFE47567-42AE-48B0-8439-BC6EEF8D9BB0}"),
     GUID::Literal("{3BDA91F1-020E-48B8-BDB4-E6E3D771CD26}")},
    {ObjectKind::kLanguage, "Language", "Language Object", false, "ILanguage",
     "Dispatch interface for Language Object", kLanguageXmlMembers, kLanguageVlxMembers,
     GUID::Literal("{D496B865-70BA-4932-9E2D-83679AA61599}"),
     GUID::Literal("{F717B930-8240-4912-BA40-0ED5168D9391}"),
     GUID::Literal("{AAEEF89B-507E-4956-9B60-2A04D416EF60}"),
     GUID::Literal("{07AD2164-DB4B-438D-B2F5-4D200D44F2E3}")},
    {ObjectKind::kPartsOfSpeech, "PartsOfSpeech", "", true, "IPartsOfSpeech", "",
     kPartsOfSpeechMembers, kPartsOfSpeechMembers,
     GUID::Literal("{FC9FAF59-86B4-4F02-9338-CCDA486FDCC8}"),
     GUID::Literal("{6A53DD9A-7F99-4E63-98DE-52091A241A78}"),
     GUID::Literal("{4AE3090B-8CA0-467C-B0DB-B15B2F357BF0}"),
     GUID::Literal("{EA047687-F9B1-40DF-AA2A-0187EEB8C7D6}")},
    {ObjectKind::kPartOfSpeech, "PartOfSpeech", "", false, "IPartOfSpeech", "",
     kPartOfSpeechMembers, kPartOfSpeechMembers,
     GUID::Literal("{12594235-CFC8-4949-9B41-5E41A7503863}"),
     GUID::Literal("{6649B5F0-51E6-41F0-BE64-6E4DA753A4FF}"),
     GUID::Literal("{82CC8CBE-BBAC-4F08-969D-E2B2C74EB8D4}"),
     GUID::Literal("{40935294-F195-4342-9CC8-BF318D67EDB9}")},
    {ObjectKind::kWords, "Words", "", true, "IWords", "", kWordsMembers, kWordsMembers,
     GUID::Literal("{E12A93B9-918D-4253-B69E-68AB0FFA8151}"),
     GUID::Literal("{60BF5446-9A7B-41E9-A860-BE5B0E9C4E44}"),
     GUID::Literal("{0D80199D-D2AA-44A3-A5AA-9FF6ED92C376}"),
     GUID::Literal("{E51A13FC-CC0A-40A1-9E4A-8C47779B2B1C}")},
    {ObjectKind::kWord, "Word", "", false, "IWord", "", kWordMembers, kWordMembers,
     GUID::Literal("{88E9D06A-705A-4B2A-9D6C-41FCF257C534}"),
     GUID::Literal("{2A7E663F-784A-4818-A48E-27688E629705}"),
     GUID::Literal("{B4175BA4-7C73-431F-B8BC-03CD9B0391EF}"),
     GUID::Literal("{7F906078-688A-4F37-9E13-758158C0A83A}")},
    {ObjectKind::kActiveWord, "ActiveWord", "", false, "IActiveWord", "", kActiveWordXmlMembers,
     kActiveWordVlxMembers, GUID::Literal("{8EFA60A6-0A98-40A2-869E-5FA90B78FB8F}"),
     GUID::Literal("{5C071BCA-1FB9-4B73-BA49-FEC08B949DFC}"),
     GUID::Literal("{3ADFBA71-4FB2-426D-B558-D15EA5B35B95}"),
     GUID::Literal("{9C0FAC45-E3E4-4B38-AB5C-F292D7D10D63}")},
    {ObjectKind::kMorphology, "Morphology", "", false, "IMorphology", "", kMorphologyMembers,
     kMorphologyMembers, GUID::Literal("{9F5F05CF-4181-426C-B4C0-123DFBCCB0A6}"),
     GUID::Literal("{49267674-4555-4A4C-9774-472FA9C419FC}"),
     GUID::Literal("{9FA1D86B-6B63-4942-9E0D-B0F8918E37D3}"),
     GUID::Literal("{A5677089-BE75-4A2D-A050-A14C4A489C63}")},
    {ObjectKind::kGuesses, "Guesses", "", false, "IGuesses", "", kGuessesMembers, kGuessesMembers,
     GUID::Literal("{3CD3D4D3-4A9B-44F0-9B46-FAD51CC96E14}"),
     GUID::Literal("{9D1AD316-D1DD-4B20-8FBD-F994ECBB5F0F}"),
     GUID::Literal("{3DF1FD63-3FE5-4B45-8D20-5A71B77D1490}"),
     GUID::Literal("{95A5713B-7808-4363-80AF-984B1081E77E}")},
    {ObjectKind::kGuess, "Guess", "", false, "IGuess", "", kGuessMembers, kGuessMembers,
     GUID::Literal("{EF9AB687-391C-401D-BC5A-1E75900909AF}"),
     GUID::Literal("{1988EFC1-7C3F-4495-9844-00566CE6CDAB}"),
     GUID::Literal("{2A794218-D73A-49D8-9A6A-39E3E0951DFF}"),
     GUID::Literal("{C82AA482-A376-41B9-AF9D-8F0E9D5183F4}")},
    {ObjectKind::kInflections, "Inflections", "", false, "IInflections", "", kInflectionsMembers,
     kInflectionsMembers, GUID::Literal("{85502AD2-C0D9-409F-8F65-6F611D461E32}"),
     GUID::Literal("{4347EDE1-B9D2-4384-88A5-321B4A853FBB}"),
     GUID::Literal("{37AC7EDC-FEA3-4A3F-A3AA-0E9262ABF2D8}"),
     GUID::Literal("{74D2C337-7B78-4F6C-8B3C-87B8C9F5A711}")},
    {ObjectKind::kInflection, "Inflection", "", false, "IInflection", "", kInflectionMembers,
     kInflectionMembers, GUID::Literal("{1A5BDD6F-2F82-4610-9FEA-160A8383EDE5}"),
     GUID::Literal("{3E541F38-7939-4B16-9E4C-0E06E8516C5D}"),
     GUID::Literal("{1736245C-C231-4311-8494-92A950EA1A97}"),
     GUID::Literal("{8C9BDB7F-6F69-4C61-A362-A952F238802E}")},
    {ObjectKind::kTenses, "Tenses", "", false, "ITenses", "", kTensesMembers, kTensesMembers,
     GUID::Literal("{BF671D12-F67A-402D-A494-DB320CE260F3}"),
     GUID::Literal("{96B2323B-D48B-434A-8C2E-850BD16DFDB0}"),
     GUID::Literal("{25DDE9BE-B760-4449-ABED-30D4E3637E40}"),
     GUID::Literal("{4ADD238A-FED1-43A0-A077-B0447FD3FE97}")},
    {ObjectKind::kTense, "Tense", "", false, "ITense", "", kTenseMembers, kTenseMembers,
     GUID::Literal("{B264921F-5D3F-4868-A905-B33690F14AB2}"),
     GUID::Literal("{A27F94A3-FBB8-417D-A399-E24DCACABB61}"),
     GUID::Literal("{2734C36A-E21E-4018-B9E3-2D1AC7F75C55}"),
     GUID::Literal("{9B3397B6-D7FF-4379-B15B-FF4F3D395E6D}")},
    {ObjectKind::kBooks, "Books", "", false, "IBooks", "", kBooksMembers, kBooksMembers,
     GUID::Literal("{7E849AD3-5D9F-4C56-B3BC-D26F01467F12}"),
     GUID::Literal("{3039A22E-E7D6-4D7A-A420-133764783855}"),
     GUID::Literal("{916417C2-1928-4C62-8C30-4FC4B8FF2A22}"),
     GUID::Literal("{E64169BD-942E-42C7-B08B-EF4A97BD8B72}")},
    {ObjectKind::kBook, "Book", "", false, "IBook", "", kBookMembers, kBookMembers,
     GUID::Literal("{0E8FEBDD-0048-44F8-BAA1-8E1EFEB2052D}"),
     GUID::Literal("{7CD91391-58EA-46AF-B46C-988171007FD7}"),
     GUID::Literal("{281A3DF8-E19A-4262-80A2-1656E2930079}"),
     GUID::Literal("{528A758A-1E25-452A-9CF7-AD17C6A1B584}")},
    {ObjectKind::kCountries, "Countries", "", true, "ICountries", "", kCountriesMembers,
     kCountriesMembers, GUID::Literal("{BFF6F103-9048-4D75-958F-7C69489BD5B1}"),
     GUID::Literal("{1C40B182-51F7-4490-B011-E8C549B16A8E}"),
     GUID::Literal("{1A6997A9-3A1C-438B-8C0D-10D55E982136}"),
     GUID::Literal("{0B0B5C8C-15C8-4200-9876-5DA0BF33A38E}")},
    {ObjectKind::kCountry, "Country", "", false, "ICountry", "", kCountryMembers, kCountryMembers,
     GUID::Literal("{74060E7C-462A-4806-9706-B477A7882BF1}"),
     GUID::Literal("{3CEB361B-DB5A-416A-981B-C2705A2D3131}"),
     GUID::Literal("{C8B5781E-C78C-4B24-8163-F540F74CDC07}"),
     GUID::Literal("{74FBCF3C-15C0-4DC7-8F3D-348B79CCCBD0}")},
    {ObjectKind::kSameTypes, "SameTypes", "", false, "ISameTypes", "", kSameTypesMembers,
     kSameTypesMembers, GUID::Literal("{5F68A613-BABF-4A70-A55E-AD4389811EAB}"),
     GUID::Literal("{FC242D28-3806-497D-B864-0CBAC6FED086}"),
     GUID::Literal("{5A720FE2-540A-4331-9FAE-142F2045C467}"),
     GUID::Literal("{5FF4EAE4-178A-4D48-80AB-554511EAC2D2}")},
    {ObjectKind::kSameType, "SameType", "", false, "ISameType", "", kSameTypeMembers,
     kSameTypeMembers, GUID::Literal("{2F039510-4F25-46E3-826B-E25C8BF9EC3A}"),
     GUID::Literal("{BB49B2D9-863E-4B62-B355-A289C9A3EA85}"),
     GUID::Literal("{20A1FD5D-DE15-4DEE-8C5F-9B6EB7F03F58}"),
     GUID::Literal("{FD7E2908-9139-42E7-BD4A-0B735F154A6F}")},
    {ObjectKind::kRelatedWords, "RelatedWords", "", false, "IRelatedWords", "",
     kRelatedWordsMembers, kRelatedWordsMembers,
     GUID::Literal("{9B7FE892-EEAD-40E9-9462-21AC3D840824}"),
     GUID::Literal("{5115598B-6832-4863-B0F3-3BBC8585147A}"),
     GUID::Literal("{4C5B878E-F306-45B1-A40B-04F4EE995956}"),
     GUID::Literal("{F1E5F836-E150-44D7-8238-7088450A724D}")},
    {ObjectKind::kRelatedWord, "RelatedWord", "", false, "IRelatedWord", "", kRelatedWordMembers,
     kRelatedWordMembers, GUID::Literal("{818FB371-6DB6-41DD-B4EB-1BE6E6669BFA}"),
     GUID::Literal("{8022D279-14E5-4ACB-BF1A-7AEF48594B3A}"),
     GUID::Literal("{8E14FAE7-EBC9-4217-AB8B-D04B52481A7D}"),
     GUID::Literal("{7FD3286C-8623-4A55-AAA6-F6F840462259}")},
};
// A row missing or added without a matching enumerator fails here, because kObjectKinds is derived
// from the last enumerator.
static_assert(std::size(kObjects) == kObjectKinds, "one row per object kind");

// Evaluated at compile time. If the Words and Word rows were swapped, kObjects[4].kind would be
// kWord (5), not 4, and the assert would fail.
constexpr bool RowsInKindOrder() {
  for (std::size_t i = 0; i < std::size(kObjects); ++i) {
    if (static_cast<std::size_t>(kObjects[i].kind) != i) return false;
  }
  return true;
}
// Class(kind) indexes the classes array by the kind's value, so this order is what makes those
// lookups return the right class.
static_assert(RowsInKindOrder(), "rows in the order of ObjectKind");

// Selects which IID, CLSID and member array a row contributes. It is used only while building the
// tables.
enum class Engine { kXml, kVlx };

template <std::size_t... I>
constexpr std::array<InterfaceInfo, kObjectKinds> MakeInterfaces(Engine engine,
                                                                 std::index_sequence<I...>) {
  // The returned array is brace-initialised from the expanded pack, so its element i always comes
  // from kObjects[i].
  return {InterfaceInfo{
      kObjects[I].interfaceName, engine == Engine::kXml ? kObjects[I].xmlIid : kObjects[I].vlxIid,
      kObjects[I].interfaceDoc,
      engine == Engine::kXml ? kObjects[I].xmlMembers : kObjects[I].vlxMembers}...};
}

// Each class stores &interfaces[I]. Callers pass the namespace-scope interface arrays, so those
// pointers stay valid for the whole program and remain constant expressions.
template <std::size_t... I>
constexpr std::array<CoClassInfo, kObjectKinds> MakeClasses(
    Engine engine, const std::array<InterfaceInfo, kObjectKinds>& interfaces,
    std::index_sequence<I...>) {
  // Fields in order: class name, engine CLSID, pointer to the same-index interface, class doc, and
  // enumerator flag.
  return {CoClassInfo{kObjects[I].className,
                      engine == Engine::kXml ? kObjects[I].xmlClsid : kObjects[I].vlxClsid,
                      &interfaces[I], kObjects[I].classDoc, kObjects[I].listsEnumerator}...};
}

// The index sequence 0..kObjectKinds−1 drives both pack expansions.
constexpr auto kKinds = std::make_index_sequence<kObjectKinds>();
// The interface arrays are defined before the libraries because each library's classes point into
// them.
constexpr std::array<InterfaceInfo, kObjectKinds> kXmlInterfaces =
    MakeInterfaces(Engine::kXml, kKinds);
constexpr std::array<InterfaceInfo, kObjectKinds> kVlxInterfaces =
    MakeInterfaces(Engine::kVlx, kKinds);

// Both libraries share their name's form, help string, version and locale.
constexpr TypeLibrary kXmlLibrary{"Lexoro5xml",
                                  GUID::Literal("{B4929EAA-661D-4FA5-9676-66FC257DF217}"),
                                  "Lexoro Conjugator-Deconjugator Library",
                                  1,
                                  0,
                                  0x409,
                                  MakeClasses(Engine::kXml, kXmlInterfaces, kKinds)};
// Differs from the XML library only in name, LIBID and class array. Help string, version 1.0 and
// the 0x409 lcid are the same.
constexpr TypeLibrary kVlxLibrary{"Lexoro5vlx",
                                  GUID::Literal("{47EA14B9-8446-4B6C-8D6B-9F5105636ECB}"),
                                  "Lexoro Conjugator-Deconjugator Library",
                                  1,
                                  0,
                                  0x409,
                                  MakeClasses(Engine::kVlx, kVlxInterfaces, kKinds)};

}  // namespace

// Returns a reference to a constant-initialised object, so it is usable even while other static
// objects are being initialised.
const TypeLibrary& XmlTypeLibrary() noexcept { return kXmlLibrary; }
// A separate object from XmlTypeLibrary's. Its classes point into kVlxInterfaces.
const TypeLibrary& VlxTypeLibrary() noexcept { return kVlxLibrary; }

}  // namespace flexel::engine
