/*
 * Tests the failures of CreateObject and RegisterServer against a registry kept in a fresh
 * temporary folder. SetUp creates that folder under FLEXEL_REGISTRY, or the system temp directory
 * when it is unset, and points the registry at it; TearDown unsets the registry and deletes the
 * folder. Each test registers the ProgID "Test.Languages" with a class identifier and, optionally,
 * a library path. Failures are caught as AutomationError and checked for their HRESULT and exact
 * message. Loader failures are compared with the text dlopen itself gives for the same file.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/automation/client.h"
#include "platform/registry/registry.h"
#include "tests/expect_message.h"

namespace flexel::automation {
namespace {

namespace fs = std::filesystem;

const GUID kClsid = GUID::Literal("{3BECF0AC-BC78-4ACE-80F3-A96EE29D3AC9}");

// The text dlopen gives for a file, so the message can be checked whole.
std::string DlopenError(const std::string& path) {
  // RTLD_NOW resolves every symbol at open, so a library with unresolved symbols fails here and
  // not later.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle) {
    ::dlclose(handle);
    // A marker that cannot equal a loader error, so a library that does load makes the expected
    // message mismatch.
    return "(loaded)";
  }
  // dlerror returns the text of the last failed dlopen in this thread.
  return ::dlerror();
}

class CreateObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("FLEXEL_REGISTRY");
    // An empty FLEXEL_REGISTRY counts as unset.
    fs::path parent = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(parent);
    std::string pattern = (parent / "create-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in the buffer itself, so `pattern` then holds the
    // created folder's name.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern + "/";
    registry::SetRegistryFolder(m_folder);
  }
  void TearDown() override {
    registry::SetRegistryFolder("");
    fs::remove_all(m_folder);
  }
  // Registers "Test.Languages" for kClsid with the given library (none when empty).
  static void Register(const std::string& library, const std::string& clsidText) {
    registry::UpdateHive(registry::Hive::kClassesRoot, [&](registry::Key& root) {
      root.Create("Test.Languages/Clsid").SetDefault(clsidText);
      if (!library.empty())
        root.Create("CLSID/" + kClsid.ToString() + "/InprocServer32").SetDefault(library);
    });
  }
  static void ExpectFailure(const std::function<void()>& call, HRESULT hr,
                            const std::string& message) {
    // Caught returns nothing when no AutomationError is thrown, which the assertion reports as "no
    // error".
    const auto error = test_support::Caught<AutomationError>(call);
    ASSERT_TRUE(error) << "no error";
    EXPECT_EQ(error->hresult(), hr);
    EXPECT_EQ(std::string(error->what()), message);
  }

  std::string m_folder;
};

TEST_F(CreateObjectTest, UnregisteredProgIdIsClassNotRegistered) {
  ExpectFailure([] { (void)CreateObject("Nobody.Languages"); }, REGDB_E_CLASSNOTREG,
                "Class not registered: Nobody.Languages");
}

TEST_F(CreateObjectTest, ProgIdOfAClassWithoutLibraryIsClassNotRegistered) {
  Register("", kClsid.ToString());
  // The ProgID is found in lower case as well. The message then names the class identifier,
  // because the failure is the missing library under it.
  ExpectFailure([] { (void)CreateObject("test.languages"); }, REGDB_E_CLASSNOTREG,
                "Class not registered: {3BECF0AC-BC78-4ACE-80F3-A96EE29D3AC9}");
}

TEST_F(CreateObjectTest, MalformedClassIdentifierIsClassNotRegistered) {
  // A class identifier that does not parse is reported with the ProgID it came from, under the
  // same HRESULT.
  Register("", "{not-a-guid}");
  ExpectFailure([] { (void)CreateObject("Test.Languages"); }, REGDB_E_CLASSNOTREG,
                "Invalid class identifier \"{not-a-guid}\" registered for Test.Languages");
}

TEST_F(CreateObjectTest, LibraryThatDoesNotLoadGivesTheLoaderText) {
  // One file that exists but is not a plug-in and one path that does not exist. Registering again
  // for the second path replaces the first library.
  for (const std::string& library :
       {std::string(FLEXEL_TEST_DATA) + "/automation/not_a_plugin.so", m_folder + "missing.so"}) {
    Register(library, kClsid.ToString());
    ExpectFailure([] { (void)CreateObject("Test.Languages"); }, CO_E_ERRORINDLL,
                  "Cannot load " + library + ": " + DlopenError(library));
  }
}

TEST_F(CreateObjectTest, LibraryWithoutTheExportsIsRefused) {
  // A real shared library that loads but lacks the plug-in exports, so the failure comes from the
  // symbol lookup and not from the loader.
  const std::string library = std::string(FLEXEL_BUILD_DIR) + "/lib/libflexel_platform.so";
  Register(library, kClsid.ToString());
  ExpectFailure([] { (void)CreateObject("Test.Languages"); }, CO_E_ERRORINDLL,
                library + " does not export DllGetClassObject");
  ExpectFailure([&] { RegisterServer(library); }, CO_E_ERRORINDLL,
                library + " does not export DllRegisterServer");
  // Passing true asks for unregistration, so the missing export is DllUnregisterServer.
  ExpectFailure([&] { RegisterServer(library, true); }, CO_E_ERRORINDLL,
                library + " does not export DllUnregisterServer");
}

}  // namespace
}  // namespace flexel::automation
