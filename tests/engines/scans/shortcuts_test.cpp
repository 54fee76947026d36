#include "engines/shortcuts/shortcuts_scan.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "support/support.h"

namespace engines {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class Shortcuts : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }

  std::vector<ShortcutsData> Scan(const ShortcutScanOptions& options, Status expected = {}) {
    std::vector<ShortcutsData> found;
    EXPECT_EQ(ScanShortcuts(options, {}, progress, [&](ShortcutsData item) { found.push_back(std::move(item)); }),
              expected);
    return found;
  }
  static std::vector<std::wstring> Paths(const std::vector<ShortcutsData>& items) {
    std::vector<std::wstring> paths;
    for (const ShortcutsData& item : items) paths.push_back(item.path);
    return paths;
  }

  platform::Progress progress;
  test::ScratchFolder scratch;
};

TEST_F(Shortcuts, FindsABrokenShortcutAndEmptyFoldersButLeavesTheirHealthyTwins) {
  const std::wstring root = scratch / L"Programs";
  scratch.Write(L"app.exe", "x");
  test::WriteShortcut(root + L"\\Tools\\Broken.lnk", scratch / L"gone\\app.exe", L"An old tool");
  test::WriteShortcut(root + L"\\Tools\\Healthy.lnk", scratch / L"app.exe");
  // Looked at, never reported: they are no shortcuts.
  scratch.Write(L"Programs\\notes.txt", "x");
  scratch.Write(L"Programs\\site.url", "[InternetShortcut]\r\nURL=http://example.invalid/\r\n");
  for (const wchar_t* folder :
       {L"Programs\\Empty", L"Programs\\Outer\\Inner", L"Programs\\Hidden", L"Programs\\Startup", L"Desktop"}) {
    ASSERT_TRUE(platform::CreateFolders(scratch / folder));
  }
  ASSERT_TRUE(::SetFileAttributesW((scratch / L"Programs\\Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));

  ShortcutScanOptions options{.roots = {root, scratch / L"Desktop"}, .keptFolders = {scratch / L"Programs\\Startup\\"}};
  const auto found = Scan(options);
  EXPECT_THAT(Paths(found),
              UnorderedElementsAre(root + L"\\Tools\\Broken.lnk", root + L"\\Empty", root + L"\\Outer\\Inner"));
  for (const ShortcutsData& item : found) {
    EXPECT_TRUE(item.checked);
    if (item.isFolder) {
      EXPECT_THAT(item.target, IsEmpty());
      EXPECT_THAT(item.description, IsEmpty());
    } else {
      EXPECT_EQ(item.target, scratch / L"gone\\app.exe");
      EXPECT_EQ(item.description, L"An old tool");
    }
  }
  // Every file was examined: the two shortcuts, the text file and the internet shortcut.
  EXPECT_EQ(progress.Read().position, 4);

  options.includeEmptyFolders = false;
  EXPECT_THAT(Paths(Scan(options)), ElementsAre(root + L"\\Tools\\Broken.lnk"));
  ::SetFileAttributesW((scratch / L"Programs\\Hidden").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(Shortcuts, NeverEntersALinkNorReportsARoot) {
  // The sandbox's C:\links\outside leads to C:\linked, where a broken shortcut lies.
  test::WriteShortcut(L"C:\\linked\\Broken.lnk", scratch / L"gone.exe");
  EXPECT_THAT(Scan({.roots = {L"C:\\links"}}), IsEmpty());
  Ignore(platform::DeleteFileOrLink(L"C:\\linked\\Broken.lnk"));
  // An empty root is not reported, and one that is not there is no failure.
  EXPECT_THAT(Scan({.roots = {scratch.Path(), scratch / L"not there"}}), IsEmpty());
}

TEST_F(Shortcuts, TheStartMenuPassWalksTheProgramsAndTheDesktop) {
  const ShortcutScanOptions options = ShortcutScanOptions::StartMenu();
  ASSERT_EQ(options.roots.size(), 2u);
  EXPECT_TRUE(formats::SameText(platform::IncludeTrailingSlash(options.roots[0]), foundation::Globals().programsDir));
  EXPECT_TRUE(formats::EndsText(options.roots[1], L"\\Desktop"));
  EXPECT_THAT(options.keptFolders, ElementsAre(foundation::Globals().startupDir));

  // The thread hands its findings over before it ends.
  test::WriteShortcut(scratch / L"Broken.lnk", scratch / L"gone.exe");
  std::vector<ShortcutsData> delivered;
  TShortcutsScan scan({.roots = {scratch.Path()}}, [&](std::vector<ShortcutsData>&& items) {
    delivered.insert(delivered.end(), items.begin(), items.end());
  });
  bool ended = false;
  scan.OnTerminate = [&] { ended = !delivered.empty(); };
  scan.Start();
  scan.WaitFor();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(scan.Outcome());
  EXPECT_THAT(Paths(delivered), ElementsAre(scratch / L"Broken.lnk"));
}

}  // namespace
}  // namespace engines
