#include <aclapi.h>
#include <sddl.h>

#include <thread>

#include "compacta/compacta_window.h"
#include "compacta/defrag.h"
#include "compacta/hives.h"
#include "compacta/texts.h"
#include "formats/ini.h"
#include "foundation/globals.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/locale.h"
#include "stand_in_hives.h"
#include "ui/message_box.h"

namespace compacta {
namespace {

using test_hives::StandInHives;

TEST(CompactaHives, MapDevicesToDriveLettersByWholeFolders) {
  const DeviceOf devices = [](wchar_t letter) -> std::wstring {
    if (letter == L'C') return L"\\Device\\HarddiskVolume10 ";
    if (letter == L'E') return L"\\Device\\HarddiskVolume1";
    return {};
  };
  const struct {
    std::wstring path, mapped;
  } cases[] = {
      {L"\\Device\\HarddiskVolume1\\WINDOWS\\system32\\config\\SYSTEM", L"E:\\WINDOWS\\system32\\config\\SYSTEM"},
      {L"\\Device\\HarddiskVolume10\\WINDOWS\\system32\\config\\SAM", L"C:\\WINDOWS\\system32\\config\\SAM"},
      {L"\\DEVICE\\harddiskvolume10\\x", L"C:\\x"},
      {L"\\Device\\HarddiskVolume2\\WINDOWS\\system32\\config\\SAM", L""},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(DriveLetterPath(c.path, devices), c.mapped) << c.path;

  // Empty values, such as the hardware hive's, and hives on a volume without a letter are dropped; the copies are
  // still numbered by the place in the list.
  const std::vector<HiveEntry> entries =
      HiveEntries({{L"\\REGISTRY\\MACHINE\\HARDWARE", L""},
                   {L"\\REGISTRY\\MACHINE\\SYSTEM", L"\\Device\\HarddiskVolume1\\W\\config\\SYSTEM"},
                   {L"\\REGISTRY\\MACHINE\\SAM", L"\\Device\\HarddiskVolume7\\W\\config\\SAM"},
                   {L"\\REGISTRY\\USER\\S-1-5-21-7", L"\\Device\\HarddiskVolume10\\Users\\ann\\NTUSER.DAT"},
                   {L"\\REGISTRY\\MACHINE\\BCD00000000", L"\\Device\\HarddiskVolume1\\Boot\\BCD"}},
                  devices, L"C:\\Temp\\");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].file, L"E:\\W\\config\\SYSTEM");
  EXPECT_EQ(entries[0].copy, L"C:\\Temp\\~tSYST01.tmp");
  EXPECT_EQ(entries[1].copy, L"C:\\Temp\\~tNTUS03.tmp");
  EXPECT_EQ(entries[2].copy, L"C:\\Temp\\~tBCD04.tmp");

  EXPECT_EQ(HiveKeyOf(L"\\REGISTRY\\MACHINE\\SYSTEM")->root, HKEY_LOCAL_MACHINE);
  EXPECT_EQ(HiveKeyOf(L"\\registry\\user\\S-1-5-21-7")->root, HKEY_USERS);
  EXPECT_EQ(HiveKeyOf(L"\\registry\\user\\S-1-5-21-7")->subkey, L"S-1-5-21-7");
  EXPECT_EQ(HiveKeyOf(L"\\REGISTRY\\A\\B"), std::nullopt);
}

TEST(CompactaHives, CreepsTowardsEachTarget) {
  std::vector<int> targets;
  for (size_t i = 0; i < 7; ++i) targets.push_back(TargetBefore(i, 7));
  EXPECT_THAT(targets, testing::ElementsAre(14, 29, 43, 57, 71, 86, 100));
  EXPECT_EQ(TargetBefore(0, 0), 100);

  GaugeCreep creep;
  creep.Report(0, 14);
  std::vector<int> stepTicks;
  for (int tick = 1; tick <= 20; ++tick) {
    const int before = creep.Position();
    creep.Tick();
    if (creep.Position() > before) stepTicks.push_back(tick);
  }
  // The first step on the next tick, then each one waiting two ticks longer than the one before.
  EXPECT_THAT(stepTicks, testing::ElementsAre(1, 4, 9, 16));
  // A new target starts the delays again; the gauge never passes its target.
  creep.Report(14, 29);
  creep.Tick();
  EXPECT_EQ(creep.Position(), 15);
  creep.Report(29, 29);
  for (int tick = 0; tick < 10; ++tick) creep.Tick();
  EXPECT_EQ(creep.Position(), 29);
}

TEST(CompactaHives, WeighsTheGain) {
  const struct {
    int64_t before, after;
    int64_t shownAfter;
    int afterPercent, differencePercent;
    bool worthIt;
  } cases[] = {
      {100'000, 86'000, 86'000, 86, 14, true},    // 14 % is believed
      {100'000, 85'000, 100'000, 100, 0, false},  // 15 % is not
      {100'000, 99'600, 99'600, 100, 0, false},   // rounds to nothing
      {100'000, 99'500, 99'500, 100, 0, false},   // a half goes to the even neighbour
      {100'000, 98'500, 98'500, 98, 2, true},
      {100'000, 120'000, 120'000, 120, -20, false},  // the copy came out larger
  };
  for (const auto& c : cases) {
    const std::optional<Gain> gain = ComputeGain(c.before, c.after);
    ASSERT_TRUE(gain);
    EXPECT_EQ(gain->after, c.shownAfter) << c.after;
    EXPECT_EQ(gain->afterPercent, c.afterPercent) << c.after;
    EXPECT_EQ(gain->differencePercent, c.differencePercent) << c.after;
    EXPECT_EQ(gain->worthIt, c.worthIt) << c.after;
  }
  EXPECT_EQ(ComputeGain(0, 0), std::nullopt);
  EXPECT_EQ(ComputeGain(0, 5), std::nullopt);
  EXPECT_EQ(KbText(1'536, L","), L"2 KB");
  EXPECT_EQ(KbText(1'234'567'890, L"."), L"1.205.633 KB");
  EXPECT_EQ(KbText(-20'480'000, L","), L"-20,000 KB");
}

class CompactaWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    folder.Write(L"program\\settings.ini", "[Special]\r\ncaption=Tolvane Utilities\r\n");
    folder.Write(L"temp\\placeholder", "");
  }
  // A live hive file of `size` bytes.
  std::wstring Hive(std::wstring_view name, size_t size) {
    folder.Write(L"config\\" + std::wstring(name), std::string(size, 'x'));
    return StandInHives::OnVolume1(folder / (L"config\\" + std::wstring(name)));
  }
  std::unique_ptr<StandInHives> Hives(int systemPercent = 90, int userPercent = 95) {
    auto hives = std::make_unique<StandInHives>();
    hives->hives = {{L"\\REGISTRY\\MACHINE\\HARDWARE", L""},
                    {L"\\REGISTRY\\MACHINE\\SYSTEM", Hive(L"SYSTEM", 1'000'000), systemPercent},
                    {L"\\REGISTRY\\USER\\S-1-5-21-7", Hive(L"NTUSER.DAT", 200'000), userPercent}};
    stand = hives.get();
    return hives;
  }
  std::wstring Temp() const { return folder / L"temp\\"; }
  static std::wstring Caption(foundation::TextId id) { return ui::WithoutAccessMarks(foundation::Text(id)); }
  static void ClickCaption(HWND window, foundation::TextId id) {
    const HWND button = test::FindChild(window, Caption(id));
    ASSERT_NE(button, nullptr);
    test::Click(button);
  }
  // Next on the welcome page, answered OK, until the save has ended.
  void Analyse(TfrmCompacta& window) {
    test::MessageBoxes boxes({IDOK});
    ClickCaption(window.Handle(), text::Next);
    ASSERT_EQ(boxes.shown().size(), 1u);
  }

  test::ScratchFolder folder;
  StandInHives* stand = nullptr;
};

TEST_F(CompactaWindow, SavesTheHivesShowsTheGainAndHasThemReplaced) {
  TfrmCompacta window(Hives(), folder / L"program", Temp());
  window.ShowModeless();
  test::Pump();
  ASSERT_EQ(window.Entries().size(), 2u);
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  const bool large = ui::ScreenDpi() > 96;
  test::Screenshot(window.Handle(), large ? L"compacta-welcome-150" : L"compacta-welcome-100");
  // An old copy of the hive's file from an earlier replacement goes before the new one is scheduled.
  folder.Write(L"config\\SYSTEM.tbck", "old");
  // The wait window, once it has faded for a moment.
  bool pictured = false;
  stand->beforeSave = [&] {
    if (std::exchange(pictured, true)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    if (const HWND wait = ::FindWindowW(L"TolvaneForm", L"")) {
      test::Screenshot(wait, large ? L"compacta-wait-150" : L"compacta-wait-100");
    }
  };

  Analyse(window);
  ASSERT_EQ(window.Page(), 1);
  EXPECT_THAT(stand->saved, testing::ElementsAre(L"SYSTEM", L"S-1-5-21-7"));
  EXPECT_THAT(stand->privileges, testing::Contains(L"SeBackupPrivilege"));
  // 1,000,000 + 200,000 bytes became 900,000 + 190,000: 110,000 bytes, 9 %.
  const std::wstring saving = KbText(110'000, platform::UserNumberSeparators().thousands) + L" (9%)";
  EXPECT_NE(test::FindChild(window.Handle(), foundation::Text(text::CanShrink, saving)), nullptr);
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  test::Screenshot(window.Handle(), large ? L"compacta-result-150" : L"compacta-result-100");

  test::MessageBoxes boxes({IDYES});
  ClickCaption(window.Handle(), text::Next);
  ASSERT_EQ(boxes.shown().size(), 1u);
  ASSERT_EQ(stand->replaced.size(), 2u);
  EXPECT_EQ(stand->replaced[0].root, HKEY_LOCAL_MACHINE);
  EXPECT_EQ(stand->replaced[0].subkey, L"SYSTEM");
  EXPECT_EQ(stand->replaced[0].fresh, Temp() + L"~tSYST01.tmp");
  EXPECT_EQ(stand->replaced[0].old, folder / L"config\\SYSTEM.tbck");
  EXPECT_EQ(stand->replaced[1].root, HKEY_USERS);
  EXPECT_FALSE(platform::FileExists(folder / L"config\\SYSTEM.tbck"));
  EXPECT_THAT(stand->privileges, testing::IsSupersetOf({L"SeRestorePrivilege", L"SeShutdownPrivilege"}));
  EXPECT_EQ(stand->restarts, 1);
  const Result<std::wstring> settings = platform::ReadTextFile(folder / L"program\\settings.ini");
  ASSERT_TRUE(settings);
  EXPECT_EQ(formats::Ini(*settings).String(L"Compacta", L"Success"), L"1");
  EXPECT_EQ(formats::Ini(*settings).String(L"Special", L"caption"), L"Tolvane Utilities");
  // The scheduled copies stay for Windows to put in place.
  EXPECT_TRUE(platform::FileExists(Temp() + L"~tSYST01.tmp"));
  EXPECT_TRUE(platform::FileExists(Temp() + L"~tNTUS02.tmp"));
}

TEST_F(CompactaWindow, NeverLetsAStaleCopyReplaceAHive) {
  // The user hive cannot be opened for a backup, but a copy of an earlier run lies where its copy would go.
  TfrmCompacta window(Hives(90, -1), folder / L"program", Temp());
  folder.Write(L"temp\\~tNTUS02.tmp", std::string(190'000, 's'));
  window.ShowModeless();
  Analyse(window);
  ASSERT_EQ(window.Page(), 1);
  EXPECT_FALSE(platform::FileExists(Temp() + L"~tNTUS02.tmp"));
  // Without the user hive's copy the gain looks too large to be true, so nothing is offered.
  EXPECT_NE(test::FindChild(window.Handle(), foundation::Text(text::NoNeed)), nullptr);
  EXPECT_FALSE(::IsWindowEnabled(test::FindChild(window.Handle(), Caption(text::Next))));
  EXPECT_NE(test::FindChild(window.Handle(), Caption(text::Close)), nullptr);
  test::Screenshot(window.Handle(), ui::ScreenDpi() > 96 ? L"compacta-nothing-150" : L"compacta-nothing-100");
  EXPECT_TRUE(platform::FileExists(Temp() + L"~tSYST01.tmp"));
  ClickCaption(window.Handle(), text::Close);
  EXPECT_FALSE(platform::FileExists(Temp() + L"~tSYST01.tmp"));
  EXPECT_TRUE(stand->replaced.empty());
}

TEST_F(CompactaWindow, ReportsAFailedSaveAndDropsItsCopies) {
  TfrmCompacta window(Hives(90, 0), folder / L"program", Temp());
  window.ShowModeless();
  test::MessageBoxes boxes({IDOK, IDOK});
  ClickCaption(window.Handle(), text::Next);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text, ui::PlainText(foundation::Text(text::SaveFailed)));
  EXPECT_EQ(boxes.shown()[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(window.Page(), 0);
  EXPECT_FALSE(platform::FileExists(Temp() + L"~tSYST01.tmp"));
  EXPECT_TRUE(::IsWindowEnabled(test::FindChild(window.Handle(), Caption(text::Next))));
}

TEST_F(CompactaWindow, StopsAtARefusedReplacementWithoutRestarting) {
  auto hives = Hives();
  hives->refuseReplacement = 1;
  TfrmCompacta window(std::move(hives), folder / L"program", Temp());
  window.ShowModeless();
  Analyse(window);
  ASSERT_EQ(window.Page(), 1);
  test::MessageBoxes boxes({IDYES, IDOK});
  ClickCaption(window.Handle(), text::Next);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text,
            ui::PlainText(foundation::Text(text::ReplaceFailed, platform::ErrorText(error::AccessDenied))));
  EXPECT_EQ(stand->replaced.size(), 1u);
  EXPECT_EQ(stand->restarts, 0);
  EXPECT_FALSE(formats::Ini(platform::ReadTextFile(folder / L"program\\settings.ini").Or(L"")).HasSection(L"Compacta"));
  // The one already scheduled keeps its copy; the other copy goes.
  EXPECT_TRUE(platform::FileExists(Temp() + L"~tSYST01.tmp"));
  EXPECT_FALSE(platform::FileExists(Temp() + L"~tNTUS02.tmp"));
}

TEST_F(CompactaWindow, SaysSoWhenThereIsNothingToWeigh) {
  {
    auto none = std::make_unique<StandInHives>();
    none->hives = {{L"\\REGISTRY\\MACHINE\\HARDWARE", L""}};
    TfrmCompacta window(std::move(none), folder / L"program", Temp());
    window.ShowModeless();
    test::MessageBoxes boxes({IDOK, IDOK});
    ClickCaption(window.Handle(), text::Next);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, ui::PlainText(foundation::Text(text::NoHives)));
    EXPECT_EQ(window.Page(), 0);
  }
  auto empty = std::make_unique<StandInHives>();
  empty->hives = {{L"\\REGISTRY\\MACHINE\\SYSTEM", Hive(L"EMPTY", 0)}};
  TfrmCompacta window(std::move(empty), folder / L"program", Temp());
  window.ShowModeless();
  test::MessageBoxes boxes({IDOK, IDOK});
  ClickCaption(window.Handle(), text::Next);
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text, ui::PlainText(foundation::Text(text::NoHiveSize)));
  EXPECT_EQ(window.Page(), 0);
}

TEST(CompactaSystem, SavesAHiveForAdministratorsAndTheSystemOnly) {
  test::ScratchFolder folder;
  const std::wstring copy = folder / L"~tDEFA00.tmp";
  const std::unique_ptr<HiveSystem> system = WindowsHives();
  ASSERT_TRUE(system->EnablePrivilege(L"SeBackupPrivilege"));
  const HiveSystem::SaveResult result = system->SaveHive(HKEY_USERS, L".DEFAULT", copy);
  ASSERT_TRUE(result.opened);
  ASSERT_TRUE(result.saved) << platform::ErrorText(result.saved);
  EXPECT_GT(platform::FileSize(copy).Or(0), 0u);
  ASSERT_FALSE(platform::KeyExists(HKEY_USERS, L"no such hive"));
  EXPECT_FALSE(system->SaveHive(HKEY_USERS, L"no such hive", folder / L"none.tmp").opened);
  EXPECT_FALSE(platform::KeyExists(HKEY_USERS, L"no such hive"));
  EXPECT_FALSE(platform::FileExists(folder / L"none.tmp"));

  // Wine keeps no access list that is set on a file after its creation, so the list itself is checked here.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(
      ::ConvertStringSecurityDescriptorToSecurityDescriptorW(kCopySecurity, SDDL_REVISION_1, &descriptor, nullptr));
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ASSERT_TRUE(::GetSecurityDescriptorControl(descriptor, &control, &revision));
  EXPECT_TRUE(control & SE_DACL_PROTECTED);
  BOOL present = FALSE, defaulted = FALSE;
  PACL dacl = nullptr;
  ASSERT_TRUE(::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
  std::vector<std::wstring> trustees;
  for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    ASSERT_TRUE(::GetAce(dacl, i, &ace));
    EXPECT_EQ(static_cast<ACE_HEADER*>(ace)->AceType, ACCESS_ALLOWED_ACE_TYPE);
    wchar_t* sid = nullptr;
    ASSERT_TRUE(::ConvertSidToStringSidW(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart, &sid));
    trustees.emplace_back(sid);
    ::LocalFree(sid);
  }
  ::LocalFree(descriptor);
  EXPECT_THAT(trustees, testing::UnorderedElementsAre(L"S-1-5-32-544", L"S-1-5-18"));
}

}  // namespace
}  // namespace compacta
