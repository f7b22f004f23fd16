/*
 * FakeObject implements IDispatch over maps keyed by lower-cased names: members answer calls, puts
 * keep the last value put, and calls count invocations. GetIDsOfNames hands out ids from 1 in
 * order of first lookup, even for unknown names, so a missing member fails only at Invoke with
 * DISP_E_MEMBERNOTFOUND and error info. A put also replaces the member, so a later get reads it
 * back. FakeCollection layers Count and zero-based Item on top.
 */
#pragma once
// A late-bound object for tests of the desktop's plain classes: members are found by name
// without regard to case and answer from a table the test fills (a value, or a function of the
// arguments); a put stores the value, so it reads back and the test can look at it.

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/client.h"
#include "platform/automation/error_info.h"
#include "platform/automation/interfaces.h"
#include "platform/automation/variant.h"

namespace flexel::testing {

// The constructor is private, so every instance comes from Make on the heap, which the delete in
// Release needs.
class FakeObject final : public automation::IDispatch {
 public:
  using Variant = automation::Variant;
  using Member = std::function<Variant(std::span<const Variant> args)>;

  static automation::RefPtr<FakeObject> Make() {
    return automation::RefPtr<FakeObject>(new FakeObject);
  }

  FakeObject& Set(std::string_view name, Variant value) {
    // The value is captured by copy, and every call returns it whatever the arguments.
    m_members[Key(name)] = [value](std::span<const Variant>) { return value; };
    return *this;
  }
  FakeObject& Set(std::string_view name, Member member) {
    m_members[Key(name)] = std::move(member);
    return *this;
  }
  // A member that fails with message, as an engine member does.
  FakeObject& Fail(std::string_view name, std::string message) {
    // The thrown Error is caught in Invoke and turned into E_UNEXPECTED with the message as error
    // info.
    m_members[Key(name)] = [message](std::span<const Variant>) -> Variant { throw Error(message); };
    return *this;
  }
  // The last value put into name; empty when none was.
  [[nodiscard]] Variant Put(std::string_view name) const {
    const auto found = m_puts.find(Key(name));
    return found == m_puts.end() ? Variant() : found->second;
  }
  // Counts Invoke calls on the name, puts and failing calls included; 0 when there were none.
  [[nodiscard]] int Calls(std::string_view name) const {
    const auto found = m_calls.find(Key(name));
    return found == m_calls.end() ? 0 : found->second;
  }

  automation::HRESULT QueryInterface(const automation::GUID& iid, void** out) override {
    *out = nullptr;
    if (iid == automation::IID_IUnknown || iid == automation::IID_IDispatch) {
      *out = static_cast<automation::IDispatch*>(this);
      // The caller owns the returned reference, so it is counted here.
      AddRef();
      return automation::S_OK;
    }
    return automation::E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++m_refs; }
  std::uint32_t Release() override {
    const std::uint32_t left = --m_refs;
    // At zero the object deletes itself and must not be touched again.
    if (left == 0) delete this;
    return left;
  }
  automation::HRESULT GetIDsOfNames(std::string_view name, automation::DISPID* id) override {
    const std::string key = Key(name);
    // Ids are index + 1, so 0 and negative ids stay invalid.
    for (std::size_t i = 0; i < m_names.size(); ++i) {
      if (m_names[i] == key) {
        *id = static_cast<automation::DISPID>(i + 1);
        return automation::S_OK;
      }
    }
    // An unknown name still gets the next id: looking up "Count" and then "Item" on a new object
    // gives 1 and 2.
    m_names.push_back(key);
    *id = static_cast<automation::DISPID>(m_names.size());
    return automation::S_OK;
  }
  const automation::InterfaceInfo* GetTypeInfo() override { return nullptr; }
  automation::HRESULT Invoke(automation::DISPID id, std::uint16_t flags,
                             std::span<const Variant> args, Variant* result) override {
    // Only ids handed out by GetIDsOfNames, 1 to the number of names, are accepted.
    if (id < 1 || static_cast<std::size_t>(id) > m_names.size()) {
      return automation::DISP_E_MEMBERNOTFOUND;
    }
    const std::string& key = m_names[static_cast<std::size_t>(id - 1)];
    // Counted before the call runs, so puts and failing calls show in Calls too.
    ++m_calls[key];
    *result = Variant();
    if (flags & automation::DISPATCH_PROPERTYPUT) {
      if (args.empty()) return automation::DISP_E_BADPARAMCOUNT;
      // The value put is the last argument; Set then makes later gets return it.
      m_puts[key] = args.back();
      Set(key, args.back());
      return automation::S_OK;
    }
    const auto found = m_members.find(key);
    if (found == m_members.end()) {
      // The error info names the member, for callers that report it.
      automation::SetErrorInfo(automation::ErrorInfo{{}, "Fake", "Unknown member " + key, "", 0});
      return automation::DISP_E_MEMBERNOTFOUND;
    }
    try {
      *result = found->second(args);
    } catch (const Error& error) {
      automation::SetErrorInfo(automation::ErrorInfo{{}, "Fake", error.what(), "", 0});
      return automation::E_UNEXPECTED;
    }
    return automation::S_OK;
  }

 private:
  FakeObject() = default;
  static std::string Key(std::string_view name) {
    std::string key(name);
    // Casting to unsigned char keeps tolower defined for bytes above 127; only ASCII letters
    // change.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
  }

  std::uint32_t m_refs = 0;
  std::vector<std::string> m_names;
  std::map<std::string, Member> m_members;
  std::map<std::string, Variant> m_puts;
  std::map<std::string, int> m_calls;
};

// A collection: Count and Item(i) over the given objects or values.
inline automation::RefPtr<FakeObject> FakeCollection(std::vector<automation::Variant> items) {
  auto list = FakeObject::Make();
  list->Set("Count", automation::Variant(static_cast<std::int32_t>(items.size())));
  list->Set("Item", [items](std::span<const automation::Variant> args) {
    // A missing argument becomes -1, so Item without an index throws just as an out-of-range index
    // does.
    const int i = args.empty() ? -1 : args[0].ToInt();
    if (i < 0 || i >= static_cast<int>(items.size())) throw ListIndexError(i);
    return items[static_cast<std::size_t>(i)];
  });
  return list;
}

}  // namespace flexel::testing
