// Fenlow: each kind of add-on blocked and unblocked through its page, judged by the system's own registry export;
// moves that cannot complete; the browser backup and its restore; the hijacked pages put back.
#include "dialogs/restore/restore_centre.h"
#include "engines/backup/restorer.h"
#include "fenlow/addons.h"
#include "fenlow/fenlow_window.h"
#include "fenlow/texts.h"
#include "foundation/globals.h"
#include "foundation/registry_copy.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "support/support.h"
#include "ui/message_box.h"

namespace fenlow {
namespace {

using platform::RegKey;

// A key with a value of every type that add-ons use, and keys below it.
void SeedKey(HKEY root, const std::wstring& path, std::wstring_view name) {
  auto key = RegKey::Create(root, path);
  ASSERT_TRUE(key);
  ASSERT_TRUE(key->WriteString(L"", name));
  ASSERT_TRUE(key->WriteString(L"Path", L"%ProgramFiles%\\Addon\\addon.dll", REG_EXPAND_SZ));
  ASSERT_TRUE(key->WriteInt(L"Flags", 0x80000001u));
  ASSERT_TRUE(key->Write({L"Blob", REG_BINARY, {0, 1, 2, 0xFF}}));
  ASSERT_TRUE(key->Write({L"Lines", REG_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}}));
  ASSERT_TRUE(key->Write({L"Big", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}}));
  ASSERT_TRUE(key->Write({L"None", REG_NONE, {}}));
  auto deeper = RegKey::Create(root, path + L"\\Settings\\Deeper");
  ASSERT_TRUE(deeper);
  ASSERT_TRUE(deeper->WriteString(L"Ünïcödé", L"wert"));
}

constexpr std::wstring_view kBho = L"{11111111-1111-1111-1111-111111111111}",
                            kBar = L"{22222222-2222-2222-2222-222222222222}",
                            kToolbar = L"{33333333-3333-3333-3333-333333333333}",
                            kButton = L"{44444444-4444-4444-4444-444444444444}",
                            kUnit = L"{55555555-5555-5555-5555-555555555555}",
                            kSystemBar = L"{EFA24E61-B078-11D0-89E4-00C04FC9E26E}";

class FenlowWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    const std::wstring& machinePath = L"\\SOFTWARE\\Microsoft\\";
    SeedKey(HKEY_LOCAL_MACHINE,
            machinePath + L"Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\" + std::wstring(kBho),
            L"helper");
    SeedKey(HKEY_LOCAL_MACHINE, machinePath + L"Internet Explorer\\Explorer Bars\\" + std::wstring(kBar), L"bar");
    SeedKey(HKEY_LOCAL_MACHINE, machinePath + L"Internet Explorer\\Explorer Bars\\" + std::wstring(kSystemBar), L"");
    SeedKey(HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Internet Explorer\\Explorer Bars\\" + std::wstring(kBar),
            L"user bar");
    SeedKey(HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Internet Explorer\\MenuExt\\&Translate with Wörter",
            L"res://C:\\addon\\translate.htm");
    SeedKey(HKEY_LOCAL_MACHINE, machinePath + L"Internet Explorer\\Extensions\\" + std::wstring(kButton), L"");
    SeedKey(HKEY_LOCAL_MACHINE, machinePath + L"Code Store Database\\Distribution Units\\" + std::wstring(kUnit), L"");
    auto button =
        RegKey::Create(HKEY_LOCAL_MACHINE, machinePath + L"Internet Explorer\\Extensions\\" + std::wstring(kButton));
    ASSERT_TRUE(button->WriteString(L"ButtonText", L"Notes"));
    ASSERT_TRUE(button->WriteString(L"Exec", L"C:\\addon\\notes.exe"));
    auto files = RegKey::Create(HKEY_LOCAL_MACHINE, machinePath + L"Code Store Database\\Distribution Units\\" +
                                                        std::wstring(kUnit) + L"\\Contains\\Files");
    ASSERT_TRUE(files->WriteString(L"\"C:\\missing\\player.ocx\"", L""));
    auto toolbar = RegKey::Create(HKEY_LOCAL_MACHINE, machinePath + L"Internet Explorer\\Toolbar");
    ASSERT_TRUE(toolbar->Write({std::wstring(kToolbar), REG_BINARY, {1, 2, 3}}));
    ASSERT_TRUE(toolbar->WriteInt(L"Locked", 1));
    auto helperClass = RegKey::Create(HKEY_CLASSES_ROOT, L"\\CLSID\\" + std::wstring(kBho));
    ASSERT_TRUE(helperClass->WriteString(L"", L"&Shop Helper"));
    auto toolbarClass = RegKey::Create(HKEY_CLASSES_ROOT, L"\\CLSID\\" + std::wstring(kToolbar));
    ASSERT_TRUE(toolbarClass->WriteString(L"", L"Search Toolbar"));
    auto unitClass = RegKey::Create(HKEY_CLASSES_ROOT, L"\\CLSID\\" + std::wstring(kUnit));
    ASSERT_TRUE(unitClass->WriteString(L"", L"Media Player Control"));
  }

  // What the browser sees: everything under both roots but the store.
  formats::Bytes LiveExport(const std::wstring& name) {
    formats::Bytes both = test::SystemExport(machineKey + L"\\SOFTWARE\\Microsoft", folder / (name + L"-machine.reg"));
    const formats::Bytes user = test::SystemExport(userKey + L"\\Software\\Microsoft", folder / (name + L"-user.reg"));
    both.insert(both.end(), user.begin(), user.end());
    return both;
  }

  test::ScratchRegistry user;
  test::ScratchRegistry machine{HKEY_LOCAL_MACHINE};
  // The system's registry tool runs in a process of its own, which sees the keys where they really are.
  std::wstring userKey = user.Path(), machineKey = machine.Path();
  test::ScratchRegistry classes{HKEY_CLASSES_ROOT};
  test::ScratchFolder folder;
};

TEST_F(FenlowWindow, EachKindIsBlockedAndUnblockedBackToWhatItWas) {
  const formats::Bytes before = LiveExport(L"before");
  ASSERT_FALSE(before.empty());
  Tfrmmain window;
  window.ShowModeless();
  test::Pump();
  const struct {
    AddonKind kind;
    std::wstring name;
    HKEY root;
  } cases[] = {
      {AddonKind::kHelperObjects, L"Shop Helper", HKEY_LOCAL_MACHINE},
      {AddonKind::kToolbars, L"Search Toolbar", HKEY_LOCAL_MACHINE},
      {AddonKind::kExplorerBars, std::wstring(kBar), HKEY_LOCAL_MACHINE},
      {AddonKind::kExplorerBars, std::wstring(kBar), HKEY_CURRENT_USER},
      {AddonKind::kMenuEntries, L"&Translate with Wörter", HKEY_CURRENT_USER},
      {AddonKind::kButtons, L"Notes", HKEY_LOCAL_MACHINE},
      {AddonKind::kActiveX, L"Media Player Control", HKEY_LOCAL_MACHINE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(formats::ToUtf8(c.name));
    window.SelectTab(static_cast<int>(c.kind));
    AddonPage& page = window.Page(c.kind);
    const auto found = std::ranges::find_if(
        page.Items(), [&](const AddonItem& item) { return item.displayName == c.name && item.root == c.root; });
    ASSERT_NE(found, page.Items().end());
    const auto index = static_cast<size_t>(found - page.Items().begin());
    page.SelectItem(index);
    {
      test::MessageBoxes boxes({IDYES});
      page.actblockExecute();
    }
    const AddonItem& item = page.Items()[index];
    EXPECT_TRUE(item.blocked);
    EXPECT_EQ(item.keyPath, StorePath(c.kind, c.root));
    EXPECT_EQ(ListAddons(c.kind).size(), page.Items().size());
    EXPECT_NE(LiveExport(L"blocked"), before);
    {
      test::MessageBoxes boxes({IDYES});
      page.actblockExecute();
    }
    EXPECT_FALSE(page.Items()[index].blocked);
  }
  // The browser's own bar is never offered, and the unit's missing file marks it damaged.
  EXPECT_TRUE(std::ranges::none_of(window.Page(AddonKind::kExplorerBars).Items(),
                                   [](const AddonItem& item) { return item.keyName == kSystemBar; }));
  EXPECT_TRUE(window.Page(AddonKind::kActiveX).Items().at(0).damaged);
  EXPECT_EQ(LiveExport(L"after"), before);
}

TEST_F(FenlowWindow, BlockedRowsShowGrayWithTheirMarkAfterARestart) {
  // A helper with a file, whose version information names it and its maker.
  const std::wstring id = L"{77777777-7777-7777-7777-777777777777}";
  ASSERT_TRUE(RegKey::Create(
      HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects\\" + id));
  auto server = RegKey::Create(HKEY_CLASSES_ROOT, L"\\CLSID\\" + id + L"\\InprocServer32");
  ASSERT_TRUE(server->WriteString(L"", platform::ProgramFile()));
  auto main = RegKey::Create(HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Internet Explorer\\Main");
  ASSERT_TRUE(main->WriteString(L"Start Page", L"http://start.hijacker.example/?from=toolbar"));
  {
    std::vector<AddonItem> items = ListAddons(AddonKind::kHelperObjects);
    ASSERT_EQ(items.size(), 2u);
    const auto shop = std::ranges::find(items, std::wstring(kBho), &AddonItem::keyName);
    ASSERT_TRUE(Block(AddonKind::kHelperObjects, *shop));
  }
  Tfrmmain window;
  window.ShowModeless();
  for (int tab : {1, 6, 0}) window.SelectTab(tab);
  test::Pump();
  const std::vector<AddonItem>& helpers = window.Page(AddonKind::kHelperObjects).Items();
  ASSERT_EQ(helpers.size(), 2u);
  EXPECT_FALSE(helpers[0].blocked);
  EXPECT_EQ(helpers[0].company, L"RivurivIrer");
  EXPECT_TRUE(helpers[1].blocked);
  EXPECT_EQ(helpers[1].displayName, L"Shop Helper");
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  // The picture encoder is found through the classes root, so the pictures need the real one back; the lists have
  // been read by now.
  ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  test::Screenshot(window.Handle(), L"fenlow-helpers");
  window.SelectTab(1);
  test::Screenshot(window.Handle(), L"fenlow-toolbars");
  window.SelectTab(6);
  test::Screenshot(window.Handle(), L"fenlow-hijack");

  // Removing the blocked one takes it from the store and leaves the live place alone.
  window.SelectTab(0);
  AddonPage& page = window.Page(AddonKind::kHelperObjects);
  page.SelectItem(1);
  {
    test::MessageBoxes boxes({IDYES});
    page.actdeleteExecute();
  }
  ASSERT_EQ(page.Items().size(), 1u);
  EXPECT_FALSE(page.Items()[0].blocked);
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER,
                                   StorePath(AddonKind::kHelperObjects, HKEY_LOCAL_MACHINE) + std::wstring(kBho)));
  EXPECT_EQ(ListAddons(AddonKind::kHelperObjects).size(), 1u);
}

TEST_F(FenlowWindow, AMoveThatCannotCompleteLeavesTheAddonWhereItWas) {
  // The store cannot take the add-on's key: under a volatile key only volatile keys can be made.
  const std::wstring store = StorePath(AddonKind::kHelperObjects, HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(RegKey::Create(HKEY_CURRENT_USER,
                             store.substr(0, store.size() - 1).substr(0, store.rfind(L'\\', store.size() - 2))));
  HKEY volatileKey = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, std::wstring(platform::KeyPath(store)).c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr),
            ERROR_SUCCESS);
  ::RegCloseKey(volatileKey);
  const formats::Bytes before = LiveExport(L"before");
  Tfrmmain window;
  window.ShowModeless();
  test::Pump();
  AddonPage& page = window.Page(AddonKind::kHelperObjects);
  ASSERT_EQ(page.Items().size(), 1u);
  page.SelectItem(0);
  {
    test::MessageBoxes boxes({IDYES, IDOK});
    page.actblockExecute();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_NE(boxes.shown()[1].text.find(L"Shop Helper"), std::wstring::npos);
  }
  EXPECT_FALSE(page.Items()[0].blocked);
  EXPECT_EQ(LiveExport(L"after"), before);
  auto left = RegKey::Open(HKEY_CURRENT_USER, store);
  ASSERT_TRUE(left);
  EXPECT_TRUE(left->SubKeyNames().Or({}).empty());

  // A name that is empty never takes its parent, with the other add-ons, along.
  for (AddonKind kind : {AddonKind::kHelperObjects, AddonKind::kToolbars}) {
    AddonItem nameless{.root = HKEY_LOCAL_MACHINE, .keyPath = std::wstring(InfoOf(kind).livePath) + L"\\"};
    EXPECT_EQ(Block(kind, nameless), error::InvalidName);
    EXPECT_EQ(Remove(kind, nameless), error::InvalidName);
  }
  EXPECT_EQ(LiveExport(L"after"), before);
}

TEST_F(FenlowWindow, TheFirstChangeTakesOneBackupThatRestoresTheKeys) {
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const size_t earlier = engines::EntriesOfType(catalogue, L"23001").Or({}).size();
  const formats::Bytes before = LiveExport(L"before");
  Tfrmmain window;
  window.ShowModeless();
  test::Pump();
  AddonPage& helpers = window.Page(AddonKind::kHelperObjects);
  helpers.SelectItem(0);
  {
    // Cancelling changes nothing and takes no backup.
    test::MessageBoxes boxes({IDCANCEL});
    helpers.actdeleteExecute();
  }
  EXPECT_EQ(engines::EntriesOfType(catalogue, L"23001").Or({}).size(), earlier);
  {
    test::MessageBoxes boxes({IDYES});
    helpers.actdeleteExecute();
  }
  EXPECT_TRUE(helpers.Items().empty());
  window.SelectTab(static_cast<int>(AddonKind::kToolbars));
  AddonPage& toolbars = window.Page(AddonKind::kToolbars);
  toolbars.SelectItem(0);
  {
    test::MessageBoxes boxes({IDYES});
    toolbars.actblockExecute();
  }
  const formats::Strings entries = engines::EntriesOfType(catalogue, L"23001").Or({});
  ASSERT_EQ(entries.size(), earlier + 1);
  {
    // The toolbar is still blocked; the dashboard's restore centre brings back what the browser had, the removed
    // helper too.
    dialogs::TfrmRestore centre(nullptr);
    centre.ShowModeless();
    test::Pump();
    ui::TreeGrid& rows = centre.Backups();
    for (size_t i = 0; i < rows.ShownCount(); ++i) {
      const ui::RowId row = rows.ShownRow(i);
      if (centre.BackupRows().At(row).cells[dialogs::TfrmRestore::kSection] == entries.front()) rows.Select(row);
    }
    ASSERT_NE(rows.SelectedRow(), ui::kNoRow);
    EXPECT_EQ(centre.BackupRows().At(rows.SelectedRow()).cells[dialogs::TfrmRestore::kType], L"23001");
    test::MessageBoxes boxes({IDYES, IDOK});
    centre.btnRestoreClick();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION))
        << formats::ToUtf8(boxes.shown()[1].text);
  }
  EXPECT_EQ(LiveExport(L"restored"), before);
}

TEST_F(FenlowWindow, HijackRestoreWritesEveryTargetAndKeepsChangedOnes) {
  auto main = RegKey::Create(HKEY_CURRENT_USER, L"\\Software\\Microsoft\\Internet Explorer\\Main");
  ASSERT_TRUE(main->WriteString(L"Start Page", L"http://hijacker.example/"));
  {
    Tfrmmain window;
    window.ShowModeless();
    window.SelectTab(6);
    HijackPage& page = window.Hijack();
    ASSERT_EQ(page.Items().size(), 22u);
    EXPECT_EQ(page.Items()[0].current, L"http://hijacker.example/");
    auto restoreto = RegKey::Open(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\Fenlow\\Restoreto");
    ASSERT_TRUE(restoreto);
    EXPECT_EQ(restoreto->ValueNames().Or({}).size(), 22u);
    page.askTarget = [](std::wstring_view, std::wstring_view, std::wstring_view) {
      return std::wstring(L"http://home.example/");
    };
    page.Tree().Select(0);
    page.lbchangeClick();
    test::MessageBoxes boxes({IDOK, IDOK});
    page.btnrestoreClick();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, ui::PlainText(foundation::Text(text::Restored, L"22")));
  }
  EXPECT_EQ(main->ReadString(L"Start Page"), L"http://home.example/");
  auto about = RegKey::Open(HKEY_LOCAL_MACHINE, L"\\SOFTWARE\\Microsoft\\Internet Explorer\\AboutURLs");
  ASSERT_TRUE(about);
  EXPECT_EQ(about->ReadString(L"PostNotCached"), L"res://mshtml.dll/repost.htm");
  Tfrmmain again;
  again.SelectTab(6);
  HijackPage& page = again.Hijack();
  EXPECT_EQ(page.Items()[0].target, L"http://home.example/");
  // Cancelling the box gives back the built-in target.
  page.askTarget = [](std::wstring_view, std::wstring_view, std::wstring_view preset) { return std::wstring(preset); };
  page.Tree().Select(0);
  page.lbchangeClick();
  EXPECT_EQ(page.Items()[0].target, page.Items()[0].builtIn);
}

}  // namespace
}  // namespace fenlow
