#include "foundation/deletion.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"

namespace foundation {
namespace {

using formats::Strings;

using test::Age;
using test::DaysAgo;

class Deletion : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(InitGlobals()); }
  const GlobalVars& vars = Globals();
};

TEST_F(Deletion, NeverEmptiesARootTheSystemOrAProfile) {
  test::ScratchFolder scratch;
  const std::wstring parentOfProfile = platform::ParentFolder(platform::ExcludeTrailingSlash(vars.userProfileDir));
  for (const std::wstring& folder :
       {std::wstring(), std::wstring(L"\\"), std::wstring(L"relative\\temp"), std::wstring(L"C:\\"),
        std::wstring(L"C:"), vars.windowsDir, formats::Upper(platform::ExcludeTrailingSlash(vars.windowsDir)),
        vars.systemDir, vars.userProfileDir, parentOfProfile, vars.windowsDir + L"Temp\\..", vars.programFilesDir}) {
    EXPECT_FALSE(IsSafeToClean(folder)) << formats::ToUtf8(folder);
    EXPECT_EQ(CleanTempFolder(folder), error::AccessDenied) << formats::ToUtf8(folder);
    EXPECT_EQ(DeleteTempTree(folder), error::AccessDenied);
    EXPECT_EQ(DeleteFolderTree(folder), error::AccessDenied);
  }
  EXPECT_TRUE(IsSafeToClean(vars.tempDir));
  EXPECT_TRUE(IsSafeToClean(vars.windowsDir + L"Temp"));
  EXPECT_TRUE(IsSafeToClean(scratch.Path()));
  EXPECT_TRUE(platform::FileExists(vars.systemDir + L"kernel32.dll"));
}

TEST_F(Deletion, ATempPassKeepsWhatIsYoungInUseSystemOrProtected) {
  // Installers that still need their sources below the temp folder name them in their uninstall entries.
  test::ScratchRegistry machine(HKEY_LOCAL_MACHINE);
  const std::wstring temp = vars.tempDir + L"tolvane pass\\";
  auto entry =
      platform::RegKey::Create(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Acme");
  ASSERT_TRUE(entry);
  ASSERT_TRUE(entry->WriteString(L"InstallSource", temp + L"setup[1]\\"));
  ASSERT_THAT(InstallSources(), testing::Contains(temp + L"setup[1]"));

  const auto write = [&](const std::wstring& name, double days) {
    ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(temp + name)));
    ASSERT_TRUE(platform::WriteWholeFile(temp + name, formats::AsBytes("x")));
    Age(temp + name, days);
  };
  for (const wchar_t* old : {L"old.tmp", L"deep\\er\\old.tmp", L"setup[1]\\data.cab", L"system.tmp", L"busy.tmp"}) {
    write(old, 3);
  }
  write(L"yesterday.tmp", 1);
  ASSERT_TRUE(::SetFileAttributesW((temp + L"system.tmp").c_str(), FILE_ATTRIBUTE_SYSTEM));
  {
    auto busy = platform::File::Open(temp + L"busy.tmp", platform::File::kReadWrite);
    ASSERT_TRUE(busy);
    EXPECT_TRUE(CleanTempFolder(temp));
  }
  EXPECT_FALSE(platform::FileExists(temp + L"old.tmp"));
  EXPECT_FALSE(platform::FolderExists(temp + L"deep"));
  for (const wchar_t* kept : {L"yesterday.tmp", L"setup[1]\\data.cab", L"system.tmp", L"busy.tmp"}) {
    EXPECT_TRUE(platform::FileExists(temp + kept)) << formats::ToUtf8(kept);
  }
  // What stays keeps the folder itself.
  EXPECT_FALSE(DeleteTempTree(temp));
  EXPECT_TRUE(platform::FileExists(temp + L"yesterday.tmp"));
  ASSERT_TRUE(::SetFileAttributesW((temp + L"system.tmp").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFolderTree(temp));
  EXPECT_FALSE(platform::FolderExists(temp));
}

TEST_F(Deletion, AProtectedFolderMayHaveBracketsInItsName) {
  const Strings sources = {L"C:\\Temp\\Setup[1]", L"C:\\Temp\\Cookies", L"C:\\Temp\\pkg*"};
  EXPECT_TRUE(IsProtectedTempFolder(L"C:\\temp\\setup[1]\\", sources));
  EXPECT_TRUE(IsProtectedTempFolder(L"C:\\Temp\\Cookies", sources));
  EXPECT_TRUE(IsProtectedTempFolder(L"C:\\Temp\\pkg-2", sources));
  EXPECT_FALSE(IsProtectedTempFolder(L"C:\\Temp\\Setup1", sources));
  EXPECT_FALSE(IsProtectedTempFolder(L"C:\\Temp\\Cookies\\old", sources));
}

TEST_F(Deletion, AMaskTakesTheLongNameOnly) {
  test::ScratchFolder scratch;
  for (const wchar_t* name :
       {L"a.tmp", L"b.TMP", L"c.tmp1", L"system.tmp", L"sub.tmp\\d.tmp", L"sub.tmp\\e.txt", L"other\\f.tmp"}) {
    scratch.Write(name, "x");
  }
  ASSERT_TRUE(::SetFileAttributesW((scratch / L"system.tmp").c_str(), FILE_ATTRIBUTE_SYSTEM));
  EXPECT_TRUE(DeleteFilesByMask(scratch.Path(), L"*.tmp", true));
  for (const wchar_t* gone : {L"a.tmp", L"b.TMP", L"sub.tmp\\d.tmp"}) {
    EXPECT_FALSE(platform::FileExists(scratch / gone)) << formats::ToUtf8(gone);
  }
  for (const wchar_t* kept : {L"c.tmp1", L"system.tmp", L"sub.tmp\\e.txt", L"other\\f.tmp"}) {
    EXPECT_TRUE(platform::FileExists(scratch / kept)) << formats::ToUtf8(kept);
  }
  ::SetFileAttributesW((scratch / L"system.tmp").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(DeleteFilesByMask(L"", L"*.*", true), error::InvalidArgument);
}

TEST_F(Deletion, ATreeDeleteNeverEntersALink) {
  // The sandbox's C:\links\outside leads to C:\linked.
  Ignore(DeleteFolderTree(L"C:\\links\\"));
  EXPECT_TRUE(platform::FileExists(L"C:\\linked\\target.txt"));
}

TEST_F(Deletion, KeepsYoungFilesOnlyWhenAgeCounts) {
  test::ScratchFolder scratch;
  scratch.Write(L"f.tmp", "x");
  const std::wstring file = scratch / L"f.tmp";
  EXPECT_TRUE(KeepTempFile(file, FILE_ATTRIBUTE_NORMAL, DaysAgo(1), true));
  EXPECT_FALSE(KeepTempFile(file, FILE_ATTRIBUTE_NORMAL, DaysAgo(1), false));
  EXPECT_FALSE(KeepTempFile(file, FILE_ATTRIBUTE_NORMAL, DaysAgo(3), true));
  EXPECT_TRUE(KeepTempFile(file, FILE_ATTRIBUTE_SYSTEM, DaysAgo(3), true));
}

}  // namespace
}  // namespace foundation
