// What the startup manager changes in the registry and the StartUp folders, and its backup of them.
#include "engines/backup/restorer.h"
#include "engines/startup/startup_locations.h"
#include "places.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/shell.h"
#include "startup/startup_changes.h"
#include "startup/startup_scan.h"

namespace startup {
namespace {

using formats::RegValue;
using testing::ElementsAre;
using testing::IsEmpty;
using namespace test_places;

class Changes : public Places {
 protected:
  // The test reads the shortcuts back on its own thread, which no program's start has readied for COM.
  const platform::ComScope com;
  static TStartupItem RunEntry(std::wstring_view name, std::wstring_view command, bool enabled = true) {
    return {.name = std::wstring(name),
            .command = std::wstring(command),
            .enabled = enabled,
            .kind = 8,
            .itemType = kRegistryItem,
            .root = HKEY_CURRENT_USER,
            .location = std::wstring(kRun)};
  }
  TStartupItem FolderEntry(std::wstring_view file) const {
    const bool link = formats::EndsText(file, L".lnk");
    return {.name = std::wstring(link ? file.substr(0, file.size() - 4) : file),
            .command = platform::JoinPath(UserFolder(), file),
            .kind = 15,
            .itemType = kFolderItem,
            .location = UserFolder(),
            .fileName = std::wstring(file)};
  }
  std::vector<TStartupItem> Scan() {
    std::vector<TStartupItem> found;
    platform::Progress progress;
    EXPECT_TRUE(ScanStartupItems({}, {}, progress, [&](TStartupItem item) { found.push_back(std::move(item)); }));
    return found;
  }
  static std::optional<std::wstring> Stored(int order) {
    const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, engines::DelayItemsKey());
    return key ? key->ReadString(std::to_wstring(order)) : std::nullopt;
  }

  const std::wstring notepad = foundation::Globals().systemDir + L"notepad.exe";
};

TEST_F(Changes, SwitchingMovesTheEntryWithItsTypeAndCreatesAMissingPlace) {
  Write(HKEY_CURRENT_USER, kRun, L"Agent", L"%SystemRoot%\\agent.exe /q", REG_EXPAND_SZ);
  const RegValue agent = ValuesOf(HKEY_CURRENT_USER, kRun).at(0);
  TStartupItem item = RunEntry(L"Agent", L"%SystemRoot%\\agent.exe /q");
  ASSERT_TRUE(SwitchEntry(item, false));
  EXPECT_FALSE(item.enabled);
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), IsEmpty());
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRunDisabled), ElementsAre(agent));

  // The live key itself has gone meanwhile: switching on makes it again.
  ASSERT_TRUE(platform::DeleteKeyTree(HKEY_CURRENT_USER, kRun));
  ASSERT_TRUE(SwitchEntry(item, true));
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), ElementsAre(agent));
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRunDisabled), IsEmpty());

  // A file goes to the hidden sibling folder and back.
  folder.Write(L"User\\StartUp\\tidy.bat", "@echo tidy");
  TStartupItem file = FolderEntry(L"tidy.bat");
  ASSERT_TRUE(SwitchEntry(file, false));
  EXPECT_FALSE(platform::FileExists(UserFolder() + L"\\tidy.bat"));
  EXPECT_EQ(test::ReadFileBytes(UserTwin() + L"\\tidy.bat"),
            formats::Bytes({'@', 'e', 'c', 'h', 'o', ' ', 't', 'i', 'd', 'y'}));
  EXPECT_TRUE(*platform::Attributes(UserTwin()) & FILE_ATTRIBUTE_HIDDEN);
  ASSERT_TRUE(SwitchEntry(file, true));
  EXPECT_TRUE(platform::FileExists(UserFolder() + L"\\tidy.bat"));
  EXPECT_FALSE(platform::FileExists(UserTwin() + L"\\tidy.bat"));

  // An entry that is gone is reported, not taken as switched.
  TStartupItem gone = RunEntry(L"Gone", L"gone.exe");
  EXPECT_TRUE(SwitchEntry(gone, false).NotFound());
  EXPECT_TRUE(gone.enabled);
}

TEST_F(Changes, AddingAndEditingNeverReplaceAnotherEntry) {
  ASSERT_TRUE(PlaceEntry({L"Sync", notepad + L" /sync", 8}, nullptr));
  EXPECT_EQ(PlaceEntry({L"sync", L"other.exe", 8}, nullptr).Error(), error::FileExists);
  Write(HKEY_CURRENT_USER, kRunDisabled, L"Old", L"old.exe");
  EXPECT_EQ(PlaceEntry({L"Old", L"new.exe", 8}, nullptr).Error(), error::FileExists)
      << "a switched-off entry of that name counts too";
  EXPECT_EQ(*ValuesOf(HKEY_CURRENT_USER, kRun).at(0).AsString(), notepad + L" /sync");

  // The default user's Run key lies below HKEY_USERS.
  ASSERT_TRUE(PlaceEntry({L"Everyone", notepad, 7}, nullptr));
  EXPECT_EQ(ValuesOf(HKEY_USERS, L".DEFAULT\\Software\\Microsoft\\Windows\\CurrentVersion\\Run").at(0).name,
            L"Everyone");

  // A shortcut's name stays within the folder.
  for (const std::wstring_view name : {L"..\\escape", L"sub\\name", L"..", L"a:b"}) {
    EXPECT_EQ(PlaceEntry({std::wstring(name), notepad, 15}, nullptr).Error(), error::InvalidName);
  }
  EXPECT_FALSE(platform::FileExists(folder / L"User\\escape.lnk"));
  const auto notes = PlaceEntry({L"Notes", notepad + L" /a", 15}, nullptr);
  ASSERT_TRUE(notes);
  EXPECT_EQ(notes->fileName, L"Notes.lnk");
  const auto link = platform::ReadShellLink(UserFolder() + L"\\Notes.lnk");
  ASSERT_TRUE(link);
  EXPECT_TRUE(formats::SameText(link->target, notepad));
  EXPECT_EQ(link->arguments, L"/a");

  // Editing keeps the value's type and its state, and writes the new value before the old one goes.
  Write(HKEY_CURRENT_USER, kRunDisabled, L"Agent", L"%SystemRoot%\\agent.exe", REG_EXPAND_SZ);
  const TStartupItem agent = RunEntry(L"Agent", L"%SystemRoot%\\agent.exe", false);
  const auto renamed = PlaceEntry({L"Agent 2", L"%SystemRoot%\\agent.exe /new", 8}, &agent);
  ASSERT_TRUE(renamed);
  EXPECT_FALSE(renamed->enabled);
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRunDisabled),
              ElementsAre(RegValue::FromString(L"Agent 2", L"%SystemRoot%\\agent.exe /new", REG_EXPAND_SZ),
                          RegValue::FromString(L"Old", L"old.exe")));
  // Into the name of another entry it is refused, and the entry stays as it was.
  EXPECT_EQ(PlaceEntry({L"Old", L"x.exe", 8}, &*renamed).Error(), error::FileExists);
  EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, kRunDisabled).size(), 2u);
  // Under its own name it is written over.
  ASSERT_TRUE(PlaceEntry({L"Agent 2", L"%SystemRoot%\\agent.exe /again", 8}, &*renamed));
  EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, kRunDisabled).at(0),
            RegValue::FromString(L"Agent 2", L"%SystemRoot%\\agent.exe /again", REG_EXPAND_SZ));
}

TEST_F(Changes, MovesToTheDelayedListAndBackKeepWhatTheEntryWas) {
  Write(HKEY_CURRENT_USER, kRun, L"Sync", notepad + L" /sync");
  Write(HKEY_CURRENT_USER, kRunDisabled, L"Old", notepad + L" /old");
  const auto delayedSync = MoveToDelayed(RunEntry(L"Sync", notepad + L" /sync"), 0);
  ASSERT_TRUE(delayedSync);
  EXPECT_EQ(Stored(0), L"1|8|30|Sync|" + notepad + L" /sync");
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), IsEmpty());
  const auto delayedOld = MoveToDelayed(RunEntry(L"Old", notepad + L" /old", false), 1);
  ASSERT_TRUE(delayedOld);
  EXPECT_EQ(Stored(1), L"0|8|30|Old|" + notepad + L" /old");
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRunDisabled), IsEmpty());

  ASSERT_TRUE(MoveBack(*delayedSync));
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRun), ElementsAre(RegValue::FromString(L"Sync", notepad + L" /sync")));
  // Switched off before, switched off after.
  const auto old = MoveBack(*delayedOld);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->enabled);
  EXPECT_THAT(ValuesOf(HKEY_CURRENT_USER, kRunDisabled), ElementsAre(RegValue::FromString(L"Old", notepad + L" /old")));
  EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, kRun).size(), 1u);

  // A script that lies in the StartUp folder itself is kept, in the twin, and started from there.
  folder.Write(L"User\\StartUp\\tidy up.bat", "@echo tidy");
  const auto script = MoveToDelayed(FolderEntry(L"tidy up.bat"), 2);
  ASSERT_TRUE(script);
  const std::wstring kept = UserTwin() + L"\\tidy up.bat";
  EXPECT_TRUE(platform::FileExists(kept));
  EXPECT_FALSE(platform::FileExists(UserFolder() + L"\\tidy up.bat"));
  EXPECT_EQ(Stored(2), L"1|15|30|tidy up.bat|\"" + kept + L"\"");
  EXPECT_TRUE(formats::SameText(*engines::SplitStartupCommand(script->command), kept));
  const auto back = MoveBack(*script);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fileName, L"tidy up.bat");
  EXPECT_TRUE(platform::FileExists(UserFolder() + L"\\tidy up.bat"));
  EXPECT_FALSE(platform::FileExists(kept));
}

TEST_F(Changes, AShortcutToAProgramWithBlanksIsQuotedAndMadeAgainWhenMovedBack) {
  folder.Write(L"My Apps\\sync tool.exe", "MZ");
  const std::wstring tool = folder / L"My Apps\\sync tool.exe";
  ASSERT_TRUE(CreateShortcut(tool, L"/min", UserFolder() + L"\\Sync Tool.lnk", L"Sync Tool"));
  EXPECT_EQ(CreateShortcut(tool, L"", UserFolder() + L"\\Sync Tool.txt", L"x"), error::InvalidName);
  Write(HKEY_CURRENT_USER, kRunDisabled, L"Off", notepad);

  const std::vector<TStartupItem> found = Scan();
  ASSERT_EQ(found.size(), 2u);
  const TStartupItem& off = found[0];
  EXPECT_EQ(off.name, L"Off");
  EXPECT_FALSE(off.enabled);
  EXPECT_EQ(off.location, kRun) << "a switched-off entry names its live place";
  const TStartupItem& shortcut = found[1];
  EXPECT_EQ(shortcut.name, L"Sync Tool");
  EXPECT_EQ(shortcut.command, L"\"" + tool + L"\" /min");
  EXPECT_TRUE(formats::SameText(*engines::SplitStartupCommand(shortcut.command), tool));

  const auto delayed = MoveToDelayed(shortcut, 0);
  ASSERT_TRUE(delayed);
  EXPECT_FALSE(platform::FileExists(UserFolder() + L"\\Sync Tool.lnk"));
  const auto back = MoveBack(*delayed);
  ASSERT_TRUE(back);
  const auto link = platform::ReadShellLink(UserFolder() + L"\\Sync Tool.lnk");
  ASSERT_TRUE(link);
  EXPECT_TRUE(formats::SameText(link->target, tool));
  EXPECT_EQ(link->arguments, L"/min");
  EXPECT_EQ(back->command, shortcut.command);
  // A second one of that name is refused rather than written over.
  EXPECT_EQ(MoveBack(*delayed).Error(), error::FileExists);
}

TEST_F(Changes, TheBackupHoldsTheTwinsAndTakesEverythingBack) {
  Write(HKEY_CURRENT_USER, kRun, L"Live", notepad);
  Write(HKEY_CURRENT_USER, kRunDisabled, L"Off", L"%TEMP%\\off.exe", REG_EXPAND_SZ);
  Write(HKEY_LOCAL_MACHINE, kRun, L"Machine", notepad + L" /m");
  Write(HKEY_CURRENT_USER, engines::DelayItemsKey(), L"0", L"1|8|30|Later|later.exe");
  folder.Write(L"User\\StartUp\\live.bat", "live");
  folder.Write(L"User\\StartUp-Disabled\\off.bat", "off");
  folder.Write(L"Common\\StartUp\\common.bat", "common");
  const auto live = ValuesOf(HKEY_CURRENT_USER, kRun), off = ValuesOf(HKEY_CURRENT_USER, kRunDisabled),
             machine = ValuesOf(HKEY_LOCAL_MACHINE, kRun),
             later = ValuesOf(HKEY_CURRENT_USER, engines::DelayItemsKey());

  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const auto name = TakeFirstChangeBackup(catalogue);
  ASSERT_TRUE(name) << name.Error().Code();
  EXPECT_EQ(catalogue.Read()->String(*name, L"Type"), L"14001");

  for (const auto& [root, key] : {std::pair{HKEY_CURRENT_USER, kRun}, std::pair{HKEY_CURRENT_USER, kRunDisabled},
                                  std::pair{HKEY_LOCAL_MACHINE, kRun}}) {
    ASSERT_TRUE(platform::DeleteKeyTree(root, key));
  }
  ASSERT_TRUE(platform::DeleteKeyTree(HKEY_CURRENT_USER, engines::DelayItemsKey()));
  for (const wchar_t* file :
       {L"User\\StartUp\\live.bat", L"User\\StartUp-Disabled\\off.bat", L"Common\\StartUp\\common.bat"}) {
    ASSERT_TRUE(platform::DeleteFileOrLink(folder / file));
  }

  const engines::RestoreReport restored = engines::RestoreEntry(catalogue, *name);
  EXPECT_TRUE(restored.Complete()) << (restored.failed.empty() ? "" : formats::ToUtf8(restored.failed[0].item));
  EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, kRun), live);
  EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, kRunDisabled), off);
  EXPECT_EQ(ValuesOf(HKEY_LOCAL_MACHINE, kRun), machine);
  EXPECT_EQ(ValuesOf(HKEY_CURRENT_USER, engines::DelayItemsKey()), later);
  EXPECT_EQ(test::ReadFileBytes(folder / L"User\\StartUp-Disabled\\off.bat"), formats::Bytes({'o', 'f', 'f'}));
  EXPECT_TRUE(platform::FileExists(folder / L"User\\StartUp\\live.bat"));
  EXPECT_TRUE(platform::FileExists(folder / L"Common\\StartUp\\common.bat"));
}

}  // namespace
}  // namespace startup
