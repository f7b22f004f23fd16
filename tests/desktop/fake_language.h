/*
 * Builds a tree of FakeObjects from a FakeWord. The language holds Activeword, which holds a
 * tensenames collection of groups, each with a tenses collection, plus relatedword and sametype
 * collections. Each child enters its parent as a Variant holding an IDispatch reference, built
 * before the parent that holds it.
 */
#pragma once
// A fake `Language` object for the page writer: an active word with tense groups, related
// words and words inflected the same way, built from plain descriptions.

#include <string>
#include <vector>

#include "tests/desktop/fake_object.h"

namespace flexel::testing {

struct FakeTense {
  std::string html;
  int count = 1;  // forms of the tense
};

struct FakeGroup {
  std::string name;
  int indent = 0;
  std::vector<FakeTense> tenses;
};

struct FakeRelated {
  int type;  // 1 synonym, -1 antonym
  std::string meaning;
  std::string name;
  std::string nameW;
};

struct FakeWord {
  // The word's default name, also used where a test sets none.
  std::string nameW = "hablar";
  std::string extraInfo;
  std::vector<FakeGroup> groups;
  std::vector<FakeRelated> related;
  std::vector<std::string> sameTypes;  // names; the displayed name is the same
  std::string page;
};

// code is stored as silcode on the language object.
inline automation::RefPtr<FakeObject> MakeFakeLanguage(const FakeWord& word,
                                                       const std::string& code = "ES") {
  using automation::Variant;
  std::vector<Variant> groups;
  for (const FakeGroup& group : word.groups) {
    std::vector<Variant> tenses;
    for (const FakeTense& tense : group.tenses) {
      auto t = FakeObject::Make();
      t->Set("count", Variant(tense.count)).Set("HTML", Variant(tense.html));
      // Each tense object is stored as an IDispatch reference inside a Variant so a collection can
      // hold it.
      tenses.emplace_back(automation::RefPtr<automation::IDispatch>(t.get()));
    }
    auto g = FakeObject::Make();
    g->Set("name", Variant(group.name)).Set("indent", Variant(group.indent));
    // The group's tenses become a FakeCollection, answering Count and Item.
    g->Set("tenses",
           Variant(automation::RefPtr<automation::IDispatch>(FakeCollection(tenses).get())));
    groups.emplace_back(automation::RefPtr<automation::IDispatch>(g.get()));
  }
  std::vector<Variant> related;
  for (const FakeRelated& r : word.related) {
    auto item = FakeObject::Make();
    item->Set("WordType", Variant(r.type)).Set("meaningW", Variant(r.meaning));
    item->Set("Name", Variant(r.name)).Set("NameW", Variant(r.nameW));
    related.emplace_back(automation::RefPtr<automation::IDispatch>(item.get()));
  }
  std::vector<Variant> same;
  for (const std::string& name : word.sameTypes) {
    auto item = FakeObject::Make();
    // Same-type words get one name for both Name and NameW.
    item->Set("Name", Variant(name)).Set("NameW", Variant(name));
    same.emplace_back(automation::RefPtr<automation::IDispatch>(item.get()));
  }
  auto active = FakeObject::Make();
  active->Set("nameW", Variant(word.nameW)).Set("extrainfo", Variant(word.extraInfo));
  active->Set("page", Variant(word.page));
  active->Set("tensenames",
              Variant(automation::RefPtr<automation::IDispatch>(FakeCollection(groups).get())));
  active->Set("relatedword",
              Variant(automation::RefPtr<automation::IDispatch>(FakeCollection(related).get())));
  active->Set("sametype",
              Variant(automation::RefPtr<automation::IDispatch>(FakeCollection(same).get())));
  auto language = FakeObject::Make();
  language->Set("Activeword", Variant(automation::RefPtr<automation::IDispatch>(active.get())));
  language->Set("silcode", Variant(code));
  return language;
}

// Wraps a fake in automation::Dispatch for code that takes a late-bound object.
inline automation::Dispatch AsDispatch(const automation::RefPtr<FakeObject>& object) {
  return automation::Dispatch(automation::RefPtr<automation::IDispatch>(object.get()));
}

}  // namespace flexel::testing
