/*
 * Pairs each collection class with an item class. A collection supplies only Count and Item, and
 * TCollection builds Count, Item, _NewEnum and enumeration on top of them. Each Item call makes a
 * new item object that carries just the key it needs: an index, a part of speech with an index, a
 * text line or a tense key. Item classes supply only InvokeMember. Every class is built with the
 * engine reference moved in, so the whole tree reached from one Languages root shares that root's
 * TEngine.
 */
#pragma once
// The object model of both engines: Languages and everything reached from it. Each object is a
// light view over the engine's conjugator: it holds a counted reference to the engine and only
// the index or text that identifies what it shows, and reads the engine anew on every call
// (Books and XML Inflections keep the text they were made from). Every object-valued property
// makes a new object.

#include <string>
#include <vector>

#include "common/flexel_strings.h"
#include "engine/auto_object.h"

namespace flexel::engine {

// The root object that the server makes for each client. Among the collections here it alone adds
// members of its own beside Count, Item and _NewEnum, and it alone overrides ErrorSource.
class TLanguages final : public TCollection {
 public:
  explicit TLanguages(EngineRef engine) noexcept
      : TCollection(std::move(engine), ObjectKind::kLanguages) {}

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;
  std::string ErrorSource() const override;
};

// Always shows the engine's current language.
class TLanguage final : public TAutoObject {
 public:
  explicit TLanguage(EngineRef engine) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kLanguage) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  std::string FlagImage();
};

class TPartsOfSpeech final : public TCollection {
 public:
  explicit TPartsOfSpeech(EngineRef engine) noexcept
      : TCollection(std::move(engine), ObjectKind::kPartsOfSpeech) {}

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;
};

class TPartOfSpeech final : public TAutoObject {
 public:
  TPartOfSpeech(EngineRef engine, int index) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kPartOfSpeech), m_index(index) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  // Position of the part of speech, kept as given; the engine is asked about it by this index when
  // a property is read.
  int m_index;
};

// Twords and Tword both carry the part of speech, and a Tword adds its index within it, so a word
// is named by that pair.
class Twords final : public TCollection {
 public:
  Twords(EngineRef engine, int partOfSpeech) noexcept
      : TCollection(std::move(engine), ObjectKind::kWords), m_partOfSpeech(partOfSpeech) {}

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;

 private:
  int m_partOfSpeech;
};

// Neither key is checked against the engine when the object is made.
class Tword final : public TAutoObject {
 public:
  Tword(EngineRef engine, int partOfSpeech, int index) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kWord),
        m_partOfSpeech(partOfSpeech),
        m_index(index) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  int m_partOfSpeech;
  int m_index;
};

// The word itself lives in the engine; the object keeps only the part of speech last written
// to partofspeechid.
class Tactiveword final : public TAutoObject {
 public:
  explicit Tactiveword(EngineRef engine) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kActiveWord) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  // Starts at 0 until partofspeechid is written.
  int m_partOfSpeech = 0;
};

// Holds no state of its own; it works on whatever language number the morphology was last given.
class TMorphology final : public TAutoObject {
 public:
  explicit TMorphology(EngineRef engine) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kMorphology) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;
};

class Tguesses final : public TCollection {
 public:
  explicit Tguesses(EngineRef engine) noexcept
      : TCollection(std::move(engine), ObjectKind::kGuesses) {}

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;
};

class Tguess final : public TAutoObject {
 public:
  Tguess(EngineRef engine, std::string line) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kGuess), m_line(std::move(line)) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  // A copy of one guesses line taken when the Tguess was made, so later changes to the guesses
  // text do not reach it.
  std::string m_line;
};

class Tinflections final : public TCollection {
 public:
  explicit Tinflections(EngineRef engine) noexcept
      : TCollection(std::move(engine), ObjectKind::kInflections) {}

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;
};

// XML engine: keeps a copy of its line of the tense list; VLX engine: reads line index anew.
class Tinflection final : public TAutoObject {
 public:
  Tinflection(EngineRef engine, int line, InflectionEntry entry) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kInflection),
        m_line(line),
        m_entry(std::move(entry)) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  InflectionEntry Entry() const;

  int m_line;
  InflectionEntry m_entry;
};

// Keeps the ids text and the count it was made with. Count never reads the engine and stays fixed
// for the object's life.
class Ttenses final : public TCollection {
 public:
  Ttenses(EngineRef engine, std::string idsText, int count) noexcept
      : TCollection(std::move(engine), ObjectKind::kTenses),
        m_idsText(std::move(idsText)),
        m_count(count) {}

 protected:
  int Count() override { return m_count; }
  RefPtr<IDispatch> Item(int index) override;

 private:
  std::string m_idsText;
  int m_count;
};

class Ttense final : public TAutoObject {
 public:
  Ttense(EngineRef engine, int key) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kTense), m_key(key) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  int m_key;  // tense id (XML) or tense line index (VLX)
};

// A snapshot of the books text taken when the collection is made.
class Tbooks final : public TCollection {
 public:
  // This constructor is not noexcept, unlike the others here, because splitting the text into a
  // vector allocates.
  Tbooks(EngineRef engine, const std::string& booksText)
      : TCollection(std::move(engine), ObjectKind::kBooks), m_lines(SplitTextLines(booksText)) {}

 protected:
  int Count() override { return static_cast<int>(m_lines.size()); }
  RefPtr<IDispatch> Item(int index) override;

 private:
  // Count and Item read only these lines; an index outside them yields an empty line.
  std::vector<std::string> m_lines;
};

class Tbook final : public TAutoObject {
 public:
  Tbook(EngineRef engine, std::string line) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kBook), m_line(std::move(line)) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  // One tab-separated book line, which may be empty when the index was out of range.
  std::string m_line;
};

// Counts and names countries through the conjugator at every call, and addresses items by index
// only.
class TCountries final : public TCollection {
 public:
  explicit TCountries(EngineRef engine) noexcept
      : TCollection(std::move(engine), ObjectKind::kCountries) {}

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;
};

class TCountry final : public TAutoObject {
 public:
  TCountry(EngineRef engine, int index) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kCountry), m_index(index) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  // Passed to CountryName at each read without a range check of its own.
  int m_index;
};

// Making the collection clears the active word's same-type list.
class TSameTypes final : public TCollection {
 public:
  explicit TSameTypes(EngineRef engine) noexcept;

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;
};

class TSameType final : public TAutoObject {
 public:
  TSameType(EngineRef engine, int index) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kSameType), m_index(index) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  // Index into the active word's same-type list, looked up again at each read, so the item shows
  // whatever line now sits at that position.
  int m_index;
};

// Reads as empty while the active word's conjugation pattern is below 1.
class Trelatedwords final : public TCollection {
 public:
  explicit Trelatedwords(EngineRef engine) noexcept
      : TCollection(std::move(engine), ObjectKind::kRelatedWords) {}

 protected:
  int Count() override;
  RefPtr<IDispatch> Item(int index) override;
};

class Trelatedword final : public TAutoObject {
 public:
  Trelatedword(EngineRef engine, int index) noexcept
      : TAutoObject(std::move(engine), ObjectKind::kRelatedWord), m_index(index) {}

 protected:
  void InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                    Variant& result) override;

 private:
  // Index into the active word's related-words list, looked up again at each read.
  int m_index;
};

}  // namespace flexel::engine
