// The system's registry below the user's: engines registered at install time are seen by every
// account, a user's own keys win, and nothing is ever written into the system's folder.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/registry/registry.h"

namespace flexel::registry {
namespace {

namespace fs = std::filesystem;

std::string MakeFolder(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  return pattern + "/";
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SystemRegistry, UserKeysOverTheSystemsAndWritesOnlyToTheUser) {
  const std::string system = MakeFolder("flexel-system-registry");
  const std::string user = MakeFolder("flexel-user-registry");
  SetRegistryFolder(system);  // as `flexel regsvr --system` writes it
  UpdateHive(Hive::kClassesRoot, [](Key& root) {
    root.Create("Lexoro5xml.Languages/Clsid").SetDefault("{system-xml}");
    root.Create("Lexoro5vlx.Languages/Clsid").SetDefault("{system-vlx}");
    root.Create("Lexoro5vlx.Languages").SetInteger("level", 1);
  });
  const std::string systemHive = FileText(system + "HKEY_CLASSES_ROOT.reg");

  SetRegistryFolder(user);
  SetSystemRegistryFolder(system);
  EXPECT_EQ(SystemRegistryFolder(), system);
  {
    const auto root = ReadHive(Hive::kClassesRoot);
    ASSERT_NE(root->Find("Lexoro5xml.Languages/Clsid"), nullptr);
    EXPECT_EQ(root->Find("Lexoro5xml.Languages/Clsid")->DefaultValue(), "{system-xml}");
  }
  UpdateHive(Hive::kClassesRoot, [](Key& root) {
    root.Create("Lexoro5xml.Languages/Clsid").SetDefault("{user-xml}");
    root.Create("Own.Languages/Clsid").SetDefault("{own}");
  });
  const auto root = ReadHive(Hive::kClassesRoot);
  EXPECT_EQ(root->Find("Lexoro5xml.Languages/Clsid")->DefaultValue(), "{user-xml}");
  EXPECT_EQ(root->Find("Lexoro5vlx.Languages/Clsid")->DefaultValue(), "{system-vlx}");
  EXPECT_EQ(root->Find("Lexoro5vlx.Languages")->GetInteger("level"), 1u);
  EXPECT_EQ(root->Find("Own.Languages/Clsid")->DefaultValue(), "{own}");
  EXPECT_EQ(FileText(system + "HKEY_CLASSES_ROOT.reg"), systemHive);
  EXPECT_EQ(FileText(user + "HKEY_CLASSES_ROOT.reg").find("system-vlx"), std::string::npos);

  // Without a system folder only the user's keys are there.
  SetSystemRegistryFolder("");
  unsetenv("FLEXEL_SYSTEM_REGISTRY");
  EXPECT_EQ(ReadHive(Hive::kClassesRoot)->Find("Lexoro5vlx.Languages"), nullptr);
  SetRegistryFolder("");
  fs::remove_all(system);
  fs::remove_all(user);
}

}  // namespace
}  // namespace flexel::registry
