/*
 * Gives each test a registry folder of its own under the gtest temporary folder, named after the
 * suite and test and emptied first, so settings written in one test are never read by another.
 * TearDown detaches the registry and deletes the folder.
 */
#pragma once
// A registry folder of its own for each test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/registry/registry.h"

namespace flexel::desktop {

class RegistryFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name together keep the folders of same-named tests in different suites apart.
    m_folder = std::filesystem::path(testing::TempDir()) / "desktop-registry" /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    registry::SetRegistryFolder(m_folder.string());
  }
  void TearDown() override {
    // The registry is detached before its folder is removed.
    registry::SetRegistryFolder({});
    std::filesystem::remove_all(m_folder);
  }
  std::filesystem::path m_folder;
};

}  // namespace flexel::desktop
