// Menovia: every kind of menu entry switched off and on through the window, judged by the system's own registry
// export; which entries are listed; a switch that cannot complete; the details of an entry's program.
#include "foundation/globals.h"
#include "menovia/menovia_window.h"
#include "menovia/texts.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "support/support.h"
#include "ui/message_box.h"

namespace menovia {
namespace {

using platform::RegKey;

void Write(const std::wstring& path, std::vector<formats::RegValue> values) {
  auto key = RegKey::Create(HKEY_CLASSES_ROOT, path);
  ASSERT_TRUE(key);
  for (const formats::RegValue& value : values) ASSERT_TRUE(key->Write(value));
}

formats::RegValue Text(std::wstring_view name, std::wstring_view text, uint32_t type = REG_SZ) {
  return formats::RegValue::FromString(name, text, type);
}

constexpr std::wstring_view kHandler = L"{AAAAAAAA-1111-2222-3333-444444444444}",
                            kPacker = L"{BBBBBBBB-1111-2222-3333-444444444444}";

class MenoviaWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    // A program with version information, named by a command line with arguments.
    program = foundation::Globals().programFilesDir + L"Sweeper\\sweeper.exe";
    ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(program)));
    ASSERT_TRUE(::CopyFileW(platform::ProgramFile().c_str(), program.c_str(), FALSE));
    Write(L"\\*\\shell\\Sweep", {Text(L"", L"&Scan with Sweeper"),
                                 {L"Flags", REG_DWORD, {1, 0, 0, 0}},
                                 Text(L"Icon", L"%ProgramFiles%\\Sweeper\\sweeper.exe,0", REG_EXPAND_SZ)});
    Write(L"\\*\\shell\\Sweep\\command", {Text(L"", L"\"" + program + L"\" \"%1\"")});
    Write(L"\\*\\shellex\\ContextMenuHandlers\\" + std::wstring(kHandler), {Text(L"", L"")});
    Write(L"\\CLSID\\" + std::wstring(kHandler), {Text(L"", L"Archive menu")});
    Write(L"\\CLSID\\" + std::wstring(kHandler) + L"\\InProcServer32", {Text(L"", L"C:\\Addons\\Archive.dll")});
    Write(L"\\Directory\\shellex\\ContextMenuHandlers\\Packer",
          {Text(L"", std::wstring(kPacker)), {L"Bytes", REG_BINARY, {9, 8, 7}}});
    Write(L"\\CLSID\\" + std::wstring(kPacker) + L"\\InProcServer", {Text(L"", L"C:\\Addons\\Packer.dll")});
    // The shell's own, never offered.
    Write(L"\\Folder\\shell\\open\\command", {Text(L"", L"C:\\Addons\\open.exe")});
    Write(L"\\Drive\\shell\\Copy\\command", {Text(L"", L"C:\\windows\\system32\\diskcopy.dll")});
    // "New" entries: one on, one off although it also has an active key, and one that makes nothing.
    Write(L"\\.txt", {Text(L"", L"txtfile")});
    Write(L"\\.txt\\ShellNew", {Text(L"NullFile", L""), Text(L"Extra", L"%TEMP%", REG_EXPAND_SZ)});
    Write(L"\\.note", {Text(L"", L"notefile")});
    Write(L"\\.note\\notefile\\ShellNew", {Text(L"Data", L"x")});
    Write(L"\\.note\\notefile\\old_ShellNew", {Text(L"FileName", L"template.note")});
    Write(L"\\.abc\\ShellNew", {Text(L"Other", L"")});
    Write(L"\\.lnk\\ShellNew", {Text(L"Command", L"rundll32.exe")});
    sendTo = foundation::Globals().sendToDir + L"Mail Recipient.MAPIMail";
    ASSERT_TRUE(platform::CreateFolders(platform::ParentFolder(sendTo)));
    ASSERT_TRUE(platform::WriteWholeFile(sendTo, formats::Bytes{'m', 'a', 'i', 'l'}));
  }

  test::ScratchRegistry user;
  test::ScratchRegistry classes{HKEY_CLASSES_ROOT};
  // The system's registry tool runs in a process of its own, which sees the key where it really is.
  std::wstring classesKey = classes.Path();
  test::ScratchFolder folder;
  std::wstring program, sendTo;
};

TEST_F(MenoviaWindow, EachKindOfEntryIsSwitchedOffAndOnBackToWhatItWas) {
  const formats::Bytes before = test::SystemExport(classesKey, folder / L"before.reg");
  ASSERT_FALSE(before.empty());
  Tfrmmain window;
  window.ShowModeless();
  test::Pump();

  std::vector<std::wstring> names;
  for (const MenuEntry& entry : window.MenuEntries()) names.push_back(entry.name);
  EXPECT_THAT(names, testing::UnorderedElementsAre(L"Scan with Sweeper", std::wstring(kHandler), L"Packer"));
  for (const MenuEntry& entry : window.MenuEntries()) {
    if (entry.entryKey == L"Packer") {
      EXPECT_EQ(entry.programFile, L"c:\\addons\\packer.dll");
    }
  }
  // The details are those of the program itself, without its arguments.
  window.Grid(Tfrmmain::kAllFiles).Select(0);
  EXPECT_EQ(window.Details().size(), 14u);
  EXPECT_EQ(window.Details().at(0).first, ui::PlainText(foundation::Text(text::Description)));
  const Tfrmmain::Tab tabs[] = {Tfrmmain::kAllFiles, Tfrmmain::kNew, Tfrmmain::kSendTo};
  for (Tfrmmain::Tab tab : tabs) {
    window.SelectTab(tab);
    ui::TreeGrid& grid = window.Grid(tab);
    const size_t count = grid.ShownCount();
    ASSERT_GT(count, 0u);
    std::vector<bool> was;
    for (size_t row = 0; row < count; ++row) {
      // The type whose switched-off entry sits beside an active one is tried below.
      if (tab == Tfrmmain::kNew && window.NewEntries()[row].typeKey == L"\\.note\\notefile") {
        was.push_back(false);
        continue;
      }
      was.push_back(tab == Tfrmmain::kAllFiles ? window.MenuEntries()[row].enabled
                    : tab == Tfrmmain::kNew    ? window.NewEntries()[row].enabled
                                               : window.SendToItems()[row].enabled);
      grid.SetChecked(static_cast<ui::RowId>(row), !was.back());
    }
    if (tab == Tfrmmain::kSendTo) {
      EXPECT_FALSE(platform::FileExists(sendTo));
    } else {
      EXPECT_NE(test::SystemExport(classesKey, folder / L"switched.reg"), before);
    }
    // The tab reads its list again when it is shown, and finds every entry where it was put.
    window.SelectTab(tab);
    ASSERT_EQ(window.Grid(tab).ShownCount(), count);
    for (size_t row = 0; row < count; ++row) {
      if (tab == Tfrmmain::kNew && window.NewEntries()[row].typeKey == L"\\.note\\notefile") continue;
      grid.SetChecked(static_cast<ui::RowId>(row), was[row]);
    }
  }
  // Switching it on would take the place of the active one, so it is refused and both stay as they are.
  const auto note = std::ranges::find(window.NewEntries(), L"\\.note\\notefile", &NewEntry::typeKey);
  ASSERT_NE(note, window.NewEntries().end());
  EXPECT_FALSE(note->enabled);
  {
    test::MessageBoxes boxes({IDOK});
    window.Grid(Tfrmmain::kNew).SetChecked(static_cast<ui::RowId>(note - window.NewEntries().begin()), true);
  }
  EXPECT_FALSE(note->enabled);
  EXPECT_EQ(window.NewEntries().size(), 2u);
  const formats::Bytes after = test::SystemExport(classesKey, folder / L"after.reg");
  EXPECT_EQ(after, before);
  EXPECT_EQ(test::ReadFileBytes(sendTo), (formats::Bytes{'m', 'a', 'i', 'l'}));
  window.SelectTab(Tfrmmain::kNew);
  test::Pump();
  window.SelectTab(Tfrmmain::kAllFiles);
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  // The picture encoder is found through the classes root, so the pictures need the real one back; the lists have
  // been read by now.
  ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  test::Screenshot(window.Handle(), L"menovia-files");
  window.SelectTab(Tfrmmain::kNew);
}

// The remove button of the tab that is shown; every tab has one of the same caption.
HWND ShownRemoveButton(HWND window) {
  const std::wstring caption = foundation::Text(text::Remove);
  for (HWND button = nullptr; (button = ::FindWindowExW(window, button, L"Button", caption.c_str()));) {
    if (::IsWindowVisible(button)) return button;
  }
  return nullptr;
}

TEST_F(MenoviaWindow, RemoveAnsweredYesTakesEachKindOfEntryFromWhereItLies) {
  Tfrmmain window;
  window.ShowModeless();
  test::Pump();
  const auto rowOf = [&](std::wstring_view entryKey) {
    const auto found = std::ranges::find(window.MenuEntries(), entryKey, &MenuEntry::entryKey);
    EXPECT_NE(found, window.MenuEntries().end()) << std::wstring(entryKey);
    return static_cast<ui::RowId>(found - window.MenuEntries().begin());
  };
  // One entry as the shell sees it, one switched off into the store.
  window.Grid(Tfrmmain::kAllFiles).SetChecked(rowOf(L"Packer"), false);
  const std::wstring storedPacker = MenuStoreRoot() + L"\\Directory\\shellex\\ContextMenuHandlers\\Packer";
  ASSERT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, storedPacker));
  // The name is a copy: the row it comes from goes.
  const auto remove = [&](Tfrmmain::Tab tab, ui::RowId row, std::wstring name) {
    window.Grid(tab).Select(row);
    test::Pump();
    HWND button = ShownRemoveButton(window.Handle());
    ASSERT_NE(button, nullptr);
    test::MessageBoxes boxes({IDYES});
    test::Click(button);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(name), std::wstring::npos) << boxes.shown()[0].text;
  };
  remove(Tfrmmain::kAllFiles, rowOf(L"Sweep"), L"Scan with Sweeper");
  remove(Tfrmmain::kAllFiles, rowOf(L"Packer"), L"Packer");
  EXPECT_FALSE(platform::KeyExists(HKEY_CLASSES_ROOT, L"\\*\\shell\\Sweep"));
  EXPECT_TRUE(platform::KeyExists(HKEY_CLASSES_ROOT, L"\\*\\shell"));
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, storedPacker));
  EXPECT_FALSE(platform::KeyExists(HKEY_CLASSES_ROOT, L"\\Directory\\shellex\\ContextMenuHandlers\\Packer"));
  // Only the entry goes: the handlers it named, and the other entries, stay.
  EXPECT_TRUE(platform::KeyExists(HKEY_CLASSES_ROOT, L"\\CLSID\\" + std::wstring(kPacker) + L"\\InProcServer"));
  EXPECT_TRUE(platform::KeyExists(HKEY_CLASSES_ROOT, L"\\*\\shellex\\ContextMenuHandlers\\" + std::wstring(kHandler)));
  window.SelectTab(Tfrmmain::kAllFiles);
  EXPECT_EQ(window.MenuEntries().size(), 1u);

  window.SelectTab(Tfrmmain::kNew);
  const auto text = std::ranges::find(window.NewEntries(), L"\\.txt", &NewEntry::typeKey);
  ASSERT_NE(text, window.NewEntries().end());
  remove(Tfrmmain::kNew, static_cast<ui::RowId>(text - window.NewEntries().begin()), text->name);
  EXPECT_FALSE(platform::KeyExists(HKEY_CLASSES_ROOT, L"\\.txt\\ShellNew"));
  EXPECT_EQ(RegKey::Open(HKEY_CLASSES_ROOT, L"\\.txt")->ReadString(L""), L"txtfile");
  EXPECT_TRUE(platform::KeyExists(HKEY_CLASSES_ROOT, L"\\.note\\notefile\\ShellNew"));

  window.SelectTab(Tfrmmain::kSendTo);
  ASSERT_EQ(window.SendToItems().size(), 1u);
  remove(Tfrmmain::kSendTo, 0, window.SendToItems()[0].name);
  EXPECT_FALSE(platform::FileExists(sendTo));
  EXPECT_TRUE(window.SendToItems().empty());
}

TEST_F(MenoviaWindow, HelpOpensTheIntroduction) {
  Tfrmmain window;
  window.ShowModeless();
  std::vector<std::wstring> pages;
  window.showHelp = [&](HWND owner, std::wstring_view page) {
    EXPECT_EQ(owner, window.Handle());
    pages.emplace_back(page);
  };
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Help))));
  EXPECT_THAT(pages, testing::ElementsAre(L"introduction"));
}

TEST_F(MenoviaWindow, ASwitchThatCannotCompleteLeavesTheEntryOn) {
  // Under a volatile key only volatile keys can be made, so the store cannot take the entry.
  const std::wstring store = MenuStoreRoot() + L"\\*\\shell";
  ASSERT_TRUE(RegKey::Create(HKEY_CURRENT_USER, MenuStoreRoot() + L"\\*"));
  HKEY volatileKey = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, std::wstring(platform::KeyPath(store)).c_str(), 0, nullptr,
                              REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr),
            ERROR_SUCCESS);
  ::RegCloseKey(volatileKey);
  const formats::Bytes before = test::SystemExport(classesKey, folder / L"before.reg");
  Tfrmmain window;
  const auto sweep = std::ranges::find(window.MenuEntries(), L"Sweep", &MenuEntry::entryKey);
  ASSERT_NE(sweep, window.MenuEntries().end());
  const auto row = static_cast<ui::RowId>(sweep - window.MenuEntries().begin());
  {
    test::MessageBoxes boxes({IDOK});
    window.Grid(Tfrmmain::kAllFiles).SetChecked(row, false);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(L"Scan with Sweeper"), std::wstring::npos);
  }
  EXPECT_TRUE(window.MenuEntries()[row].enabled);
  EXPECT_EQ(test::SystemExport(classesKey, folder / L"after.reg"), before);
  EXPECT_TRUE(RegKey::Open(HKEY_CURRENT_USER, store)->SubKeyNames().Or({}).empty());
  {
    // Removing asks first; No keeps the entry.
    test::MessageBoxes boxes({IDNO});
    window.Remove(Tfrmmain::kAllFiles, row);
  }
  EXPECT_EQ(test::SystemExport(classesKey, folder / L"after.reg"), before);
}

}  // namespace
}  // namespace menovia
