/*
 * Exposes the engine as an in-process automation server. It hands out a class factory for the
 * Languages class, builds a fresh engine and Languages root for each creation, answers whether the
 * library may unload, and writes or removes its registry entries. Each factory counts itself as a
 * live object. So ServerCanUnloadNow reports S_FALSE while any factory, any object of the model,
 * or any server lock remains. Registry failures become E_FAIL, with the message left as error
 * information.
 */
#include "engine/server.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "engine/auto_object.h"
#include "engine/object_model.h"
#include "platform/automation/error_info.h"
#include "platform/registry/registry.h"

namespace flexel::engine {

using namespace automation;

namespace {

// The class factory of Languages: each creation makes a new object with its own engine.
class TLanguagesFactory final : public IClassFactory {
 public:
  explicit TLanguagesFactory(const EngineDescriptor& descriptor) noexcept
      : m_descriptor(descriptor) {
    // Counted like any model object until the destructor lowers the count again.
    detail::ObjectCreated();
  }
  TLanguagesFactory(const TLanguagesFactory&) = delete;
  TLanguagesFactory& operator=(const TLanguagesFactory&) = delete;

  HRESULT QueryInterface(const GUID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *out = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++m_refs; }
  // Deleting at zero runs the private destructor, which lowers the live-object count.
  std::uint32_t Release() override {
    const std::uint32_t left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Aggregation is refused before any engine is built.
    if (outer) return CLASS_E_NOAGGREGATION;
    RefPtr<IDispatch> languages;
    Variant ignored;
    const GUID& languagesIid = m_descriptor.typeLibrary.Interface(ObjectKind::kLanguages).iid;
    // Construction runs under the same guard as members, with the Languages interface id as iid
    // and the ProgID as source. A failing engine start is reported as error information and its
    // HRESULT. The ProgID is read only on failure.
    if (HRESULT hr = Guarded(languagesIid, [this] { return m_descriptor.typeLibrary.ProgID(); }, ignored,
                             [&] { languages = CreateLanguages(m_descriptor); });
        Failed(hr))
      return hr;
    // The caller's interface comes from the new root's own QueryInterface, so an iid that
    // Languages does not offer is refused there.
    return languages->QueryInterface(iid, out);
  }
  HRESULT LockServer(bool lock) override {
    engine::LockServer(lock);
    return S_OK;
  }

 private:
  ~TLanguagesFactory() { detail::ObjectDestroyed(); }

  std::atomic<std::uint32_t> m_refs{0};
  // Held by reference, so the descriptor must outlive every factory made from it.
  const EngineDescriptor& m_descriptor;
};

// Leaves the failure's message for the registrar and returns its code.
HRESULT ReportFailure(const std::string& message, HRESULT hr) noexcept {
  SetErrorInfo(ErrorInfo{{}, {}, message, {}, 0});
  return hr;
}

template <class Work>
HRESULT RegistryWork(Work&& work) noexcept {
  try {
    work();
    return S_OK;
  } catch (const Error& e) {
    // std::bad_alloc is caught as std::exception and also becomes E_FAIL here.
    return ReportFailure(e.what(), E_FAIL);
  } catch (const std::exception& e) {
    return ReportFailure(e.what(), E_FAIL);
  } catch (...) {
    return ReportFailure("Unknown failure", E_FAIL);
  }
}

}  // namespace

std::string ModulePath() {
  Dl_info info{};
  // dladdr on the address of this very function finds the shared library that holds it.
  if (::dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || !info.dli_fname)
    throw Error("Cannot find the file of this engine library");
  std::error_code ec;
  // canonical resolves relative parts and symlinks; a failure throws with the OS message.
  const auto path = std::filesystem::canonical(info.dli_fname, ec);
  if (ec) throw FileError(std::string(info.dli_fname) + ": " + ec.message());
  return path.string();
}

std::string DataDirectory(const TypeLibrary& library) {
  const std::string module = ModulePath();
  // For example, "/opt/x/libeng.so" with library name "Lex" gives "/opt/x/Lex/".
  return module.substr(0, module.find_last_of('/') + 1) + std::string(library.name) + "/";
}

RefPtr<IDispatch> CreateLanguages(const EngineDescriptor& descriptor) {
  // Each call builds a new conjugator over that data folder and a new engine owning it, so each
  // Languages root has its own engine.
  auto engine = std::make_shared<TEngine>(
      descriptor, descriptor.createConjugator(DataDirectory(descriptor.typeLibrary)));
  return MakeRef<TLanguages>(std::move(engine));
}

HRESULT ServerGetClassObject(const EngineDescriptor& descriptor, const GUID* clsid, const GUID* iid,
                             void** out) noexcept {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return E_INVALIDARG;
  // Only the Languages class is served; any other CLSID is refused before a factory is made.
  if (*clsid != descriptor.typeLibrary.Class(ObjectKind::kLanguages).clsid)
    return CLASS_E_CLASSNOTAVAILABLE;
  try {
    const RefPtr<IClassFactory> factory(new TLanguagesFactory(descriptor));
    return factory->QueryInterface(*iid, out);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT ServerCanUnloadNow() noexcept {
  return LiveObjectCount() == 0 && ServerLockCount() == 0 ? S_OK : S_FALSE;
}

HRESULT ServerRegister(const EngineDescriptor& descriptor,
                       const std::string& libraryPath) noexcept {
  return RegistryWork([&] {
    const TypeLibrary& library = descriptor.typeLibrary;
    const CoClassInfo& languages = library.Class(ObjectKind::kLanguages);
    const std::string clsid = languages.clsid.ToString();
    const std::string progid = library.ProgID();
    // An empty libraryPath registers this library's own resolved path.
    const std::string path = libraryPath.empty() ? ModulePath() : libraryPath;
    char version[32];
    // For example, major 5 and minor 0 give "5.0".
    std::snprintf(version, sizeof version, "%d.%d", library.majorVersion, library.minorVersion);
    registry::UpdateHive(registry::Hive::kClassesRoot, [&](registry::Key& root) {
      registry::Key& classKey = root.Create("CLSID/" + clsid);
      classKey.SetDefault(std::string(languages.doc));
      registry::Key& server = classKey.Create("InprocServer32");
      server.SetDefault(path);
      server.SetString("ThreadingModel", "Apartment");
      classKey.Create("ProgID").SetDefault(progid);
      classKey.Create("Version").SetDefault(version);
      classKey.Create("TypeLib").SetDefault(library.libid.ToString());
      registry::Key& progidKey = root.Create(progid);
      progidKey.SetDefault(std::string(languages.doc));
      progidKey.Create("Clsid").SetDefault(clsid);
    });
  });
}

HRESULT ServerUnregister(const EngineDescriptor& descriptor) noexcept {
  return RegistryWork([&] {
    const TypeLibrary& library = descriptor.typeLibrary;
    const std::string classKey = "CLSID/" + library.Class(ObjectKind::kLanguages).clsid.ToString();
    const std::string progid = library.ProgID();
    registry::UpdateHive(registry::Hive::kClassesRoot, [&](registry::Key& root) {
      // The list names every subkey before the key that holds it, and progid/Clsid before progid.
      for (const std::string& key :
           {classKey + "/TypeLib", classKey + "/Version", classKey + "/ProgID", progid + "/Clsid",
            progid, classKey + "/InprocServer32", classKey})
        root.Delete(key);
    });
  });
}

}  // namespace flexel::engine
