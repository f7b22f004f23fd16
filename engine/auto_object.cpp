/*
 * Implements the engine's automation objects. TAutoObject provides reference counting, interface
 * lookup, name-to-id lookup and Invoke, all over the interface that the engine's library describes
 * for the object's kind. TCollection adds Count, Item and an enumerator over them. Process-wide
 * atomic counters track live objects and server locks. Invoke prepares the arguments, then runs
 * the member inside Guarded and returns its HRESULT. Fail records error info directly and returns
 * a failure code.
 */
#include "engine/auto_object.h"

namespace flexel::engine {
namespace {

std::atomic<long> g_liveObjects{0};
std::atomic<long> g_serverLocks{0};

}  // namespace

namespace detail {

void ObjectCreated() noexcept { ++g_liveObjects; }
void ObjectDestroyed() noexcept { --g_liveObjects; }

}  // namespace detail

using namespace automation;

long LiveObjectCount() noexcept { return g_liveObjects; }
long ServerLockCount() noexcept { return g_serverLocks; }

void LockServer(bool lock) noexcept {
  if (lock)
    ++g_serverLocks;
  else
    --g_serverLocks;
}

TAutoObject::TAutoObject(EngineRef engine, ObjectKind kind) noexcept
    : m_engine(std::move(engine)), m_kind(kind) {
  detail::ObjectCreated();
}

TAutoObject::~TAutoObject() { detail::ObjectDestroyed(); }

const InterfaceInfo& TAutoObject::Interface() const noexcept {
  return m_engine->Library().Interface(m_kind);
}

HRESULT TAutoObject::QueryInterface(const GUID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  // IUnknown, IDispatch and the object's own interface id all return the same IDispatch pointer.
  // Other ids go to QueryOther, which TCollection overrides to add IEnumVARIANT.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == Interface().iid)
    *out = static_cast<IDispatch*>(this);
  else if (iid == IID_ISupportErrorInfo)
    *out = static_cast<ISupportErrorInfo*>(this);
  else
    *out = QueryOther(iid);
  if (!*out) return E_NOINTERFACE;
  // Each successful query adds a reference that the caller must release.
  AddRef();
  return S_OK;
}

void* TAutoObject::QueryOther(const GUID&) { return nullptr; }

std::uint32_t TAutoObject::AddRef() { return ++m_refs; }

std::uint32_t TAutoObject::Release() {
  const std::uint32_t left = --m_refs;
  // The object deletes itself on the last release; the count is taken first, so no member is
  // touched after the delete.
  if (left == 0) delete this;
  return left;
}

HRESULT TAutoObject::GetIDsOfNames(std::string_view name, DISPID* id) {
  if (!id) return E_POINTER;
  const auto found = Interface().IdOfName(name);
  *id = found.value_or(DISPID_UNKNOWN);
  return found ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT TAutoObject::Invoke(DISPID id, std::uint16_t flags, std::span<const Variant> args,
                            Variant* result) {
  Variant ignored;
  // The result pointer may be null; the member then writes into a local that is discarded.
  Variant& out = result ? *result : ignored;
  out = Variant();
  const MemberInfo* member = nullptr;
  std::vector<Variant> coerced;
  bool asGiven = false;
  if (HRESULT hr = PrepareInvoke(Interface(), id, flags, args, &member, coerced, nullptr, &asGiven);
      Failed(hr))
    return hr;
  // PrepareInvoke reports through asGiven whether the caller's arguments can be passed unchanged;
  // otherwise the coerced copies are used.
  const std::span<const Variant> passed = asGiven ? args : std::span<const Variant>(coerced);
  return Guarded(Interface().iid, [this] { return ErrorSource(); }, out,
                 [&] { InvokeMember(*member, passed, out); });
}

const InterfaceInfo* TAutoObject::GetTypeInfo() { return &Interface(); }

HRESULT TAutoObject::InterfaceSupportsErrorInfo(const GUID& iid) {
  return iid == Interface().iid ? S_OK : S_FALSE;
}

HRESULT TAutoObject::Fail(const std::string& message, HRESULT hr) const noexcept {
  try {
    SetErrorInfo(ErrorInfo{Interface().iid, ErrorSource(), message, {}, 0});
  } catch (...) {
    SetErrorInfo(std::nullopt);
  }
  // A non-failure code passed in becomes E_UNEXPECTED, so Fail always returns a failure. If
  // building the error info throws, the error info is cleared instead.
  return hr < 0 ? hr : E_UNEXPECTED;
}

void TCollection::InvokeMember(const MemberInfo& member, std::span<const Variant> args,
                               Variant& result) {
  switch (MemberOf(member)) {
    case Member::kCollectionCount:
      result = Count();
      break;
    case Member::kCollectionItem:
      result = Item(args[0].ToInt());
      break;
    case Member::kCollectionNewEnum:
      // Asking for the enumerator rewinds the position that Next, Skip and the clones share.
      m_position = 0;
      result = RefPtr<IUnknown>(static_cast<IEnumVARIANT*>(this));
      break;
    default:
      throw Error("Member " + std::string(member.name) + " is not served by this collection");
  }
}

void* TCollection::QueryOther(const GUID& iid) {
  return iid == IID_IEnumVARIANT ? static_cast<IEnumVARIANT*>(this) : nullptr;
}

HRESULT TCollection::Next(std::uint32_t count, Variant* items, std::uint32_t* fetched) {
  if (fetched) *fetched = 0;
  if (count > 0 && !items) return E_POINTER;
  std::uint32_t stored = 0;
  Variant item;
  // An item that cannot be made is a failure of its own, not the end of the collection.
  const HRESULT hr = Guarded(Interface().iid, [this] { return ErrorSource(); }, item, [&] {
    while (stored < count && m_position < Count()) {
      // Items stored before a later Item call throws remain in items and are counted in fetched.
      items[stored] = Item(static_cast<int>(m_position));
      ++stored;
      ++m_position;
    }
  });
  if (fetched) *fetched = stored;
  if (Failed(hr)) return hr;
  // S_FALSE means the collection ran out before count items were fetched.
  return stored == count ? S_OK : S_FALSE;
}

HRESULT TCollection::Skip(std::uint32_t count) {
  int total = 0;
  Variant ignored;
  // Count is read under Guarded, so a failure to count comes back as an HRESULT rather than as an
  // exception.
  if (HRESULT hr = Guarded(Interface().iid, [this] { return ErrorSource(); }, ignored, [&] { total = Count(); });
      Failed(hr))
    return hr;
  const std::int64_t last = total > 0 ? total - 1 : 0;
  m_position += count;
  if (m_position > last) {
    m_position = last;
    return S_FALSE;
  }
  return S_OK;
}

HRESULT TCollection::Reset() {
  m_position = 0;
  return S_OK;
}

HRESULT TCollection::Clone(IEnumVARIANT** out) {
  if (!out) return E_POINTER;
  // The clone is this same enumerator: it shares the position.
  *out = this;
  AddRef();
  return S_OK;
}

}  // namespace flexel::engine
