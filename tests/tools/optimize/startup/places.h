// Empty start-up places for each test: both StartUp folders, with a Backups folder, and (Places) the three registry
// roots.
#pragma once

#include <string>
#include <vector>

#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"

namespace startup::test_places {

inline constexpr std::wstring_view kRun = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::wstring_view kRunDisabled = L"\\Software\\Microsoft\\Windows\\CurrentVersion\\Run-Disabled";

class StartupFolders : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }
  void SetUp() override {
    auto& globals = foundation::detail::MutableGlobals();
    saved_ = globals;
    globals.startupDir = folder / L"User\\StartUp\\";
    globals.commonStartupDir = folder / L"Common\\StartUp\\";
    globals.backupsDir = folder / L"Backups\\";
    ASSERT_TRUE(platform::CreateFolders(UserFolder()));
    ASSERT_TRUE(platform::CreateFolders(folder / L"Common\\StartUp"));
  }
  void TearDown() override { foundation::detail::MutableGlobals() = saved_; }

  std::wstring UserFolder() const { return folder / L"User\\StartUp"; }
  std::wstring UserTwin() const { return folder / L"User\\StartUp-Disabled"; }

  static void Write(HKEY root, std::wstring_view key, std::wstring_view name, std::wstring_view data,
                    uint32_t type = REG_SZ) {
    auto opened = platform::RegKey::Create(root, key);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened->WriteString(name, data, type));
  }
  // Every value of a key, by name; nothing for a key that is not there.
  static std::vector<formats::RegValue> ValuesOf(HKEY root, std::wstring_view key) {
    const auto opened = platform::RegKey::Open(root, key);
    if (!opened) return {};
    auto values = *opened->Values();
    std::sort(values.begin(), values.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return values;
  }

  test::ScratchFolder folder;

 private:
  foundation::GlobalVars saved_;
};

class Places : public StartupFolders {
 protected:
  test::ScratchRegistry user, machine{HKEY_LOCAL_MACHINE}, users{HKEY_USERS};
};

}  // namespace startup::test_places
