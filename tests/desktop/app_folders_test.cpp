/*
 * Checks where the application data folder comes from: an absolute XDG_DATA_HOME, else HOME plus
 * .local/share, and an Error when neither is usable. It also checks that the folder is created and
 * checks the version strings. ScopedEnv changes one environment variable for a scope and restores
 * it on exit.
 */
#include "desktop/app_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/error.h"
#include "tests/expect_message.h"

namespace flexel::desktop {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // The old value is saved before the change; a null value unsets the variable.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = getenv(name)) m_old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // Restores the saved value, or unsets the variable when it had none before.
  ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(AppFolders, AppDataDirFollowsXdgDataHomeAndIsCreated) {
  const auto base = std::filesystem::path(testing::TempDir()) / "xdg-data";
  std::filesystem::remove_all(base);
  ScopedEnv data("XDG_DATA_HOME", base.c_str());
  EXPECT_EQ(GetAppDataDir(), base.string() + "/freeflexel/");
  EXPECT_TRUE(std::filesystem::is_directory(base / "freeflexel"));
  EXPECT_EQ(HtmlDirOf(GetAppDataDir()), base.string() + "/freeflexel/html/");
}

TEST(AppFolders, AppDataDirFallsBackToHomeAndFailsWithoutIt) {
  const auto home = std::filesystem::path(testing::TempDir()) / "home";
  // A relative path is ignored, which forces the fallback to HOME.
  ScopedEnv data("XDG_DATA_HOME", "relative/is/ignored");
  {
    ScopedEnv homeVar("HOME", home.c_str());
    EXPECT_EQ(GetAppDataDir(), home.string() + "/.local/share/freeflexel/");
  }
  // Declared after the inner scope, so HOME stays unset for the rest of the test; destructors then
  // restore HOME and XDG_DATA_HOME in reverse order.
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_THROW_MSG((void)GetAppDataDir(), Error, "Error in GetSpecialFolderLocation");
}

TEST(AppFolders, VersionAndTitle) {
  EXPECT_EQ(ProgramVersion(), "0.1");
  EXPECT_EQ(ProgramTitle(), "FreeFlexel 0.1");
  // "/share/flexel/" is 14 characters, so this compares the tail of the data folder.
  EXPECT_EQ(ProgramDataDir().substr(ProgramDataDir().size() - 14), "/share/flexel/");
}

}  // namespace
}  // namespace flexel::desktop
