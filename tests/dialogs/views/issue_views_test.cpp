// The registry and spyware views over the shared result lists: ticks that count at once, the bulk actions of each
// view on its own list only, ignoring for good, and the jump into the registry editor.
#include "dialogs/views/issue_views.h"
#include "dialogs/texts.h"
#include "dialogs/views/regjump.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/registry.h"
#include "views_support.h"

namespace dialogs {
namespace {

using foundation::IssueKind;
using testing::ElementsAre;

foundation::RegData Issue(std::wstring_view key, std::wstring_view description, IssueKind kind = IssueKind::kKey,
                          std::wstring_view value = {}) {
  foundation::RegData item;
  item.key = key;
  item.description = description;
  item.kind = kind;
  item.valueName = value;
  return item;
}

class IssueViews : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    auto& results = foundation::Results();
    results.Clear();
    results.exclusions = {};
    results.registry = {
        Issue(L"\\Software\\Classes\\.xyz", L"The file type has no program that opens it"),
        Issue(L"\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\oldgame.exe",
              L"The program C:\\Games\\Old Game\\oldgame.exe is gone"),
        Issue(L"\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache", L"The file C:\\Temp\\setup.exe is gone",
              IssueKind::kValue, L"C:\\Temp\\setup.exe"),
        Issue(L"\\Software\\Vendor\\Tool", L"The help file C:\\Tool\\tool.chm is gone", IssueKind::kValue, L""),
    };
    results.registry[1].root = HKEY_LOCAL_MACHINE;
    foundation::SpywareData spy;
    spy.key = L"\\Software\\Microsoft\\Internet Explorer\\Toolbar";
    spy.valueName = L"{0BF43445-2F28-4351-9252-17FE6E806AA0}";
    spy.kind = IssueKind::kValue;
    spy.description = L"Search Helper Toolbar";
    results.spyware = {spy, spy};
    results.spyware[1].valueName.clear();
    results.spyware[1].kind = IssueKind::kKey;
    results.spyware[1].key = L"\\Software\\SearchHelper";
    results.spyware[1].description = L"Search Helper";
  }
  void TearDown() override { foundation::Results().Clear(); }

  std::vector<bool> Ticks(const std::vector<foundation::RegData>& items) {
    std::vector<bool> ticks;
    for (const auto& item : items) ticks.push_back(item.checked);
    return ticks;
  }

  test::ScratchRegistry registry_;
};

TEST_F(IssueViews, TicksCountAtOnceAndEachViewsActionsTouchOnlyItsList) {
  TfrmRegistry window(nullptr);
  window.ShowModeless();
  test::Pump();
  Shot(window.Handle(), L"registry-view");
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  ASSERT_EQ(window.Tree().ShownCount(), 4u);
  EXPECT_EQ(window.Title(foundation::Results().registry[1]),
            Plain(text::KeyPrefix) +
                L" HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\oldgame.exe");

  // Unticked by the space bar: the clean leaves it alone, even when the window is cancelled.
  window.Tree().Select(window.Tree().ShownRow(2));
  PressSpace(window.Tree().Handle());
  EXPECT_THAT(Ticks(foundation::Results().registry), ElementsAre(true, true, false, true));
  window.actInverseExecute();
  EXPECT_THAT(Ticks(foundation::Results().registry), ElementsAre(false, false, true, false));
  window.actSelectallExecute();
  EXPECT_THAT(Ticks(foundation::Results().registry), ElementsAre(true, true, true, true));
  window.Tree().Select(window.Tree().ShownRow(0));
  PressSpace(window.Tree().Handle());
  test::Click(test::FindChild(window.Handle(), Caption(text::Cancel)));
  EXPECT_THAT(Ticks(foundation::Results().registry), ElementsAre(false, true, true, true));

  foundation::Results().spyware[0].checked = false;
  TfrmSpyware spyware(nullptr);
  spyware.ShowModeless();
  test::Pump();
  Shot(spyware.Handle(), L"spyware-view");
  EXPECT_EQ(spyware.Title(foundation::Results().spyware[0]),
            Plain(text::KeyPrefix) +
                L" HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Toolbar: "
                L"{0BF43445-2F28-4351-9252-17FE6E806AA0}");
  test::Click(test::FindChild(spyware.Handle(), Caption(text::CheckNone)));
  EXPECT_FALSE(foundation::Results().spyware[0].checked || foundation::Results().spyware[1].checked);
  test::Click(test::FindChild(spyware.Handle(), Caption(text::CheckAll)));
  EXPECT_TRUE(foundation::Results().spyware[0].checked && foundation::Results().spyware[1].checked);
  EXPECT_THAT(Ticks(foundation::Results().registry), ElementsAre(false, true, true, true));
}

TEST_F(IssueViews, IgnoringRevivesACommentedEntryOrAddsOneAndDropsTheFinding) {
  auto& ignored = foundation::Results().exclusions.ignoredIssues;
  ignored = {L"HKEY_CURRENT_USER\\Software\\Other\\", L";hkey_current_user\\SOFTWARE\\CLASSES\\.XYZ\\"};
  TfrmRegistry window(nullptr);
  window.ShowModeless();
  test::Pump();
  window.Tree().Select(window.Tree().ShownRow(0));
  {
    test::MessageBoxes boxes({IDNO});
    window.actIgnoreExecute();
  }
  EXPECT_EQ(foundation::Results().registry.size(), 4u);
  {
    test::MessageBoxes boxes({IDYES});
    window.actIgnoreExecute();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, Plain(text::ConfirmIgnore));
  }
  EXPECT_THAT(ignored,
              ElementsAre(L"HKEY_CURRENT_USER\\Software\\Other\\", L"HKEY_CURRENT_USER\\Software\\Classes\\.xyz\\"));
  window.Tree().Select(window.Tree().ShownRow(1));
  {
    test::MessageBoxes boxes({IDYES});
    window.actIgnoreExecute();
  }
  EXPECT_EQ(ignored.back(),
            L"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\ShellNoRoam\\MUICache\\C:\\Temp\\setup.exe");
  ASSERT_EQ(foundation::Results().registry.size(), 2u);
  EXPECT_EQ(window.Tree().ShownCount(), 2u);
  // The next run reads them back from the registry.
  foundation::RegistryExclusions lists;
  const auto key =
      platform::RegKey::Open(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\Mendary\\IgnoreList");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadBool(L"HKEY_CURRENT_USER\\Software\\Classes\\.xyz\\"), true);
  EXPECT_EQ(key->ReadBool(ignored.back()), true);
  // Without a selection nothing is asked.
  window.Tree().Reload();
  test::MessageBoxes none;
  window.actIgnoreExecute();
  window.actRegeditExecute();
}

TEST_F(IssueViews, SplitsOnlyTheEditorsRootsAndKeysThatCanBeOpened) {
  ASSERT_TRUE(platform::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Tolvane Jump"));
  const struct {
    std::wstring_view path;
    int code;
    std::wstring_view rest;
  } kCases[] = {
      {L"HKEY_CURRENT_USER\\Software\\Tolvane Jump", 2, L"Software\\Tolvane Jump"},
      {L"hkey_current_user\\software\\TOLVANE JUMP", 2, L"software\\TOLVANE JUMP"},
      {L"HKEY_CURRENT_USER\\Software\\Tolvane Jump\\Absent", 0, L""},
      {L"HKEY_LOCAL_MACHINE\\Software", 3, L"Software"},
      {L"HKEY_CLASSES_ROOT\\CLSID", 1, L"CLSID"},
      {L"HKEY_PERFORMANCE_DATA\\Global", 0, L""},
      {L"HKCU\\Software", 0, L""},
      {L"Software\\Tolvane Jump", 0, L""},
  };
  for (const auto& c : kCases) {
    const RegistryPath split = SplitRegistryPath(c.path);
    EXPECT_EQ(split.code, c.code) << formats::ToUtf8(c.path);
    if (c.code) {
      EXPECT_EQ(split.rest, c.rest) << formats::ToUtf8(c.path);
    }
  }
  // A refused path starts no editor.
  EXPECT_FALSE(JumpToRegistryKey(L"HKEY_PERFORMANCE_DATA\\Global", {}));
  EXPECT_EQ(::FindWindowW(L"RegEdit_RegEdit", nullptr), nullptr);
}

// The editor is another process, so it sees the prefix's own registry rather than a scratch root.
TEST(RegistryJump, StartsTheEditorWithinItsTimeLimit) {
  ASSERT_TRUE(foundation::InitGlobals());
  const std::wstring key = L"Software\\Tolvane Jump Test\\Inner Key";
  ASSERT_TRUE(platform::RegKey::Create(HKEY_CURRENT_USER, key)->WriteString(L"Colour", L"blue"));
  ASSERT_EQ(::FindWindowW(L"RegEdit_RegEdit", nullptr), nullptr);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(JumpToRegistryKey(L"HKEY_CURRENT_USER\\" + key, L"Colour"));
  const HWND editor = ::FindWindowW(L"RegEdit_RegEdit", nullptr);
  ASSERT_NE(editor, nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - started, kRegeditStartLimit + std::chrono::seconds(20));
  // Wine's editor takes the keys but does not follow the typed walk to the key: its selection is not checked here.
  EXPECT_TRUE(::IsWindowVisible(editor));
  Shot(editor, L"registry-editor-jump");
  DWORD process = 0;
  ::GetWindowThreadProcessId(editor, &process);
  ::PostMessageW(editor, WM_CLOSE, 0, 0);
  EXPECT_TRUE(test::PumpUntil([] { return ::FindWindowW(L"RegEdit_RegEdit", nullptr) == nullptr; }));
  EXPECT_TRUE(platform::DeleteKeyTree(HKEY_CURRENT_USER, L"Software\\Tolvane Jump Test"));
}

}  // namespace
}  // namespace dialogs
