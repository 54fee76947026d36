#include <stdexcept>

#include "dialogs/oneclick/area_workers.h"
#include "dialogs/oneclick/oneclick_pass.h"
#include "dialogs/oneclick/oneclick_window.h"
#include "dialogs/oneclick/texts.h"
#include "dialogs/tasks/scheduled_tasks.h"
#include "dialogs/tasks/texts.h"
#include "engines/backup/catalogue.h"
#include "engines/backup/restorer.h"
#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "seed.h"
#include "support/support.h"

namespace dialogs {
namespace {

using foundation::Results;
using foundation::Text;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(OneClickCounts, JunkCountsByItsSelectedSizeAndTheTextsFollowTheCount) {
  std::vector<foundation::JunkData> junk(3);
  junk[0] = {L"Recycle Bin", 0, 0, foundation::JunkType::kRecycleBin, true};
  junk[1] = {L"Temp", 2048, 3, foundation::JunkType::kTempFiles, true};
  junk[2] = {L"Cache", 1 << 20, 9, foundation::JunkType::kInternetCache, false};
  // An empty bin is nothing to remove, and a kind left out of the pass is not counted.
  EXPECT_EQ(JunkProblems(junk), 1);
  EXPECT_EQ(JunkBytes(junk), 2048);
  junk[1].size = 0;
  EXPECT_EQ(JunkProblems(junk), 0);
  EXPECT_EQ(JunkText(0), Text(text::NoJunk));
  EXPECT_EQ(JunkText(2048), Text(text::JunkFound, foundation::FormatSize(2048)));

  const struct {
    int64_t count;
    std::wstring shown;
  } counts[] = {{0, Text(text::NoProblems)}, {1, Text(text::OneProblem)}, {2, Text(text::Problems, L"2")}};
  for (const auto& c : counts) EXPECT_EQ(CountText(c.count), c.shown) << c.count;
}

TEST(OneClickCounts, TheBalloonSaysWhatWasRepairedOrWhatWasFound) {
  const PassCounts counts{5, 3, 4096};
  const std::wstring size = foundation::FormatSize(4096);
  EXPECT_EQ(BalloonText(counts, true), Text(text::ProblemsRepaired, L"5") + L"\r\n" +
                                           Text(text::TracksErasedCount, L"3") + L"\r\n" +
                                           Text(text::JunkRemovedSize, size));
  EXPECT_EQ(BalloonText(counts, false), Text(text::Problems, L"5") + L"\r\n" + Text(text::TracksFound, L"3") + L"\r\n" +
                                            Text(text::JunkFound, size));
  EXPECT_TRUE(IsScheduledStart(L"/SCHEDULESTART"));
  EXPECT_FALSE(IsScheduledStart(L"/schedulestart2"));
}

class OneClickStore : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  test::ScratchRegistry registry;
};

TEST_F(OneClickStore, MissingChoicesAreWrittenWithTheirDefaults) {
  const std::wstring root = std::wstring(foundation::kSettingsRoot) + L"\\OneClick";
  {
    auto selected = platform::RegKey::Create(HKEY_CURRENT_USER, root + L"\\Selected");
    ASSERT_TRUE(selected && selected->WriteBool(L"Junk", false));
  }
  EXPECT_THAT(ReadSelectedAreas({}), ElementsAre(true, true, true, false, false, true));
  auto selected = platform::RegKey::Open(HKEY_CURRENT_USER, root + L"\\Selected");
  ASSERT_TRUE(selected);
  EXPECT_EQ(selected->ReadBool(L"Privacy"), false);
  EXPECT_EQ(selected->ReadBool(L"Spyware"), true);

  EXPECT_TRUE(ReadScanFix());
  auto oneClick = platform::RegKey::Create(HKEY_CURRENT_USER, root);
  ASSERT_TRUE(oneClick);
  EXPECT_EQ(oneClick->ReadBool(L"scanfix"), true);
  ASSERT_TRUE(oneClick->WriteBool(L"scanfix", false));
  EXPECT_FALSE(ReadScanFix());
}

// The window on a prefix with something in every area.
class OneClickWindow : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    seeded = test::SeedProblems();
  }
  void TearDown() override { Results().Clear(); }

  void Tick(Tfrmoneclick& window, std::initializer_list<Area> areas) {
    for (Area area : kAreas) window.Controls(area).check.SetChecked(false);
    for (Area area : areas) window.Controls(area).check.SetChecked(true);
  }
  std::wstring Status(Tfrmoneclick& window, Area area) { return window.Controls(area).status.Text(); }
  const test::SeededItem& Seeded(std::wstring_view name) {
    for (const auto& item : seeded) {
      if (item.name == name) return item;
    }
    throw std::logic_error("not seeded");
  }

  std::vector<test::SeededItem> seeded;
};

TEST_F(OneClickWindow, StartDoesNothingWithoutATickedArea) {
  Tfrmoneclick window(nullptr, {.firstArgument = L""});
  Tick(window, {});
  window.btnStartClick();
  EXPECT_EQ(window.StartTag(), 1);
  EXPECT_FALSE(window.ContinueLabel().Visible());
  for (Area area : kAreas) EXPECT_EQ(window.Controls(area).status.Text(), L"");
}

TEST_F(OneClickWindow, EnterInAnAreasBoxScans) {
  for (const bool skinned : {true, false}) {
    Tfrmoneclick window(nullptr, {.skinnedButtons = skinned, .firstArgument = L""});
    window.ShowModeless();
    Tick(window, {Area::kStartup});
    ::SetFocus(window.Controls(Area::kStartup).check.Handle());
    test::Key(VK_RETURN);
    EXPECT_TRUE(test::PumpUntil([&] { return !Status(window, Area::kStartup).empty(); })) << skinned;
    EXPECT_EQ(Status(window, Area::kStartup), Text(text::OneProblem)) << skinned;
  }
}

TEST_F(OneClickWindow, ScansRepairsTheTickedFindingsAndTheBackupBringsThemBack) {
  Tfrmoneclick window(nullptr, {.firstArgument = L""});
  window.ShowModeless();
  Tick(window, {Area::kRegistry, Area::kShortcuts, Area::kStartup, Area::kJunk, Area::kPrivacy, Area::kSpyware});
  window.btnStartClick();
  const auto& registry = Results().registry;
  EXPECT_TRUE(std::any_of(registry.begin(), registry.end(),
                          [](const foundation::RegData& issue) { return issue.valueName == L"C:\\gone\\pest.dll"; }));
  EXPECT_EQ(Status(window, Area::kRegistry), CountText(static_cast<int64_t>(registry.size())));
  // The prefix may hold broken shortcuts of its own beside the two seeded ones.
  auto& shortcuts = Results().shortcuts;
  ASSERT_GE(shortcuts.size(), 2u);
  EXPECT_EQ(Status(window, Area::kShortcuts), CountText(static_cast<int64_t>(shortcuts.size())));
  EXPECT_EQ(Status(window, Area::kStartup), Text(text::OneProblem));
  EXPECT_EQ(Status(window, Area::kSpyware), Text(text::OneProblem));
  EXPECT_NE(Status(window, Area::kJunk), Text(text::NoJunk));
  // The run history's two values are two tracks, however many report lines describe them.
  EXPECT_EQ(window.Found().tracks, 2);
  EXPECT_EQ(window.StartTag(), 2);
  EXPECT_EQ(window.StartButton().Text(), Text(text::RepairButton));
  EXPECT_EQ(window.ContinueLabel().Text(), Text(text::RepairOffered));
  EXPECT_THAT(test::ClippedTexts(window.Handle()), IsEmpty());
  test::Screenshot(window.Handle(), L"oneclick-scanned");

  // The user keeps one shortcut.
  const std::wstring kept = Seeded(L"Old Game.lnk").where;
  for (auto& item : shortcuts) item.checked = item.path != kept;
  window.btnStartClick();
  EXPECT_TRUE(window.RepairComplete());
  EXPECT_EQ(window.ContinueLabel().Text(), Text(text::Repaired));
  EXPECT_EQ(window.StartTag(), 1);
  EXPECT_EQ(window.Repaired().problems, window.Found().problems - 1);
  EXPECT_EQ(window.Repaired().tracks, 2);
  EXPECT_EQ(window.Repaired().junkBytes, window.Found().junkBytes);
  EXPECT_TRUE(test::StillThere(Seeded(L"Old Game.lnk")));
  for (const auto& item : seeded) {
    if (item.name != L"Old Game.lnk") {
      EXPECT_FALSE(test::StillThere(item)) << formats::ToUtf8(item.where);
    }
  }
  // The unticked shortcut is still listed, so that it can be looked at again.
  ASSERT_EQ(shortcuts.size(), 1u);
  EXPECT_EQ(shortcuts[0].path, kept);
  test::Screenshot(window.Handle(), L"oneclick-repaired");

  // The catalogue entry of the repair brings back exactly what was backed up: the registry value, the shortcut, the
  // startup entry and the spyware key. Junk and tracks are not backed up.
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  ASSERT_FALSE(Results().backupSession.empty());
  const engines::RestoreReport restored = engines::RestoreEntry(catalogue, Results().backupSession);
  EXPECT_TRUE(restored.Complete());
  for (const wchar_t* name : {L"pest.dll", L"Pest Tool.lnk", L"PestLoad", L"Pest Bar"}) {
    const auto& item = Seeded(name);
    EXPECT_EQ(test::Current(item), item.before) << formats::ToUtf8(item.where);
  }
}

TEST_F(OneClickWindow, ACancelBetweenAreasScansNoFurtherAndOffersTheScanAgain) {
  Tfrmoneclick window(nullptr, {.firstArgument = L""});
  window.ShowModeless();
  Tick(window, {Area::kShortcuts, Area::kStartup, Area::kJunk, Area::kPrivacy, Area::kSpyware});
  // Cancel as soon as an area is being analysed; on a busy machine that may be a later one than the first.
  const std::vector<Area> order = {Area::kShortcuts, Area::kStartup, Area::kJunk, Area::kPrivacy, Area::kSpyware};
  size_t active = order.size();
  window.StartTimer(0x5001, 5, [&] {
    if (!window.Busy()) return;
    for (size_t i = 0; i < order.size(); ++i) {
      if (!window.Controls(order[i]).status.Text().empty()) active = i;
    }
    if (active == order.size()) return;
    window.StopTimer(0x5001);
    window.btnCancelClick();
  });
  window.btnStartClick();
  EXPECT_TRUE(window.Cancelled());
  EXPECT_EQ(window.StartTag(), 1);
  EXPECT_EQ(window.StartButton().Text(), Text(text::StartScan));
  EXPECT_FALSE(window.ContinueLabel().Visible());
  ASSERT_LT(active, order.size());
  // Nothing after the area that was at work was scanned.
  for (size_t i = active + 1; i < order.size(); ++i) {
    EXPECT_EQ(window.Controls(order[i]).status.Text(), L"") << static_cast<int>(order[i]);
  }
  if (active < 2) {
    EXPECT_TRUE(Results().junk.empty());
  }
  if (active < 4) {
    EXPECT_TRUE(Results().spyware.empty());
  }
}

TEST_F(OneClickWindow, ARepairThatBacksUpNothingLeavesNoEmptyEntryInTheCatalogue) {
  const engines::Catalogue catalogue(foundation::Globals().backupsDir);
  const auto oneClickSections = [&] {
    formats::Strings sections;
    const auto ini = catalogue.Read();
    for (const std::wstring& section : ini ? ini->Sections() : formats::Strings{}) {
      if (ini->String(section, L"Type") == engines::backup_type::kOneClick) sections.push_back(section);
    }
    return sections;
  };
  std::vector<platform::FileHandle> held;
  const struct {
    const char* name;
    std::function<void(std::vector<foundation::ShortcutsData>&)> prepare;
    // The boxes that tell what was left.
    std::vector<int> boxes;
  } cases[] = {
      {"every item unticked",
       [](auto& shortcuts) {
         for (auto& item : shortcuts) item.checked = false;
       },
       {}},
      {"every backup refused",
       [&](auto& shortcuts) {
         // Held open by another program, the shortcuts cannot be read into the backup, so none is removed. The
         // prefix's own empty menu folders would go into it whole, so they stay unticked.
         for (auto& item : shortcuts) {
           item.checked = !item.isFolder;
           if (item.checked) {
             held.emplace_back(::CreateFileW(item.path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
           }
         }
       },
       {IDOK}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Tfrmoneclick window(nullptr, {.firstArgument = L""});
    window.ShowModeless();
    Tick(window, {Area::kShortcuts});
    window.btnStartClick();
    ASSERT_EQ(window.StartTag(), 2);
    const formats::Strings before = oneClickSections();
    c.prepare(Results().shortcuts);
    test::MessageBoxes boxes(c.boxes);
    window.btnStartClick();
    held.clear();
    EXPECT_EQ(oneClickSections(), before);
    EXPECT_TRUE(test::StillThere(Seeded(L"Old Game.lnk")));
  }
}

class FailingScan : public platform::Worker {
 protected:
  void Execute() override { throw std::runtime_error("out of paper"); }
};

TEST_F(OneClickWindow, AnAreaWhoseThreadFailsIsNotScannedAndAScheduledRunSaysSoInNoBox) {
  int reported = 0;
  platform::Worker::SetFaultReporter([&](const std::wstring&) { ++reported; });
  const auto failing = [](Area) {
    AreaWorker worker;
    worker.thread = std::make_unique<FailingScan>();
    return worker;
  };
  for (const bool scheduled : {false, true}) {
    Tfrmoneclick window(nullptr, {.firstArgument = scheduled ? L"/schedulestart" : L"", .makeScan = failing});
    window.ShowModeless();
    Tick(window, {Area::kStartup});
    test::MessageBoxes boxes(scheduled ? std::vector<int>{} : std::vector<int>{IDOK});
    if (scheduled) {
      ASSERT_TRUE(test::PumpUntil([&] { return !window.BalloonShown().empty(); }));
    } else {
      window.btnStartClick();
    }
    EXPECT_EQ(Status(window, Area::kStartup), Text(text::NotScanned, L"")) << scheduled;
    EXPECT_EQ(window.Found().problems, 0);
    if (scheduled) {
      EXPECT_TRUE(boxes.shown().empty());
    } else {
      // Once, among the pass's failures, not again in a box of its own.
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_THAT(boxes.shown()[0].text, testing::HasSubstr(L"out of paper"));
    }
  }
  platform::Worker::SetFaultReporter(nullptr);
  EXPECT_EQ(reported, 0);
}

TEST_F(OneClickWindow, ARepairThatCannotTakeItsBackupSaysSoAndKeepsTheFindings) {
  Tfrmoneclick window(nullptr, {.firstArgument = L""});
  window.ShowModeless();
  Tick(window, {Area::kStartup});
  window.btnStartClick();
  ASSERT_EQ(window.StartTag(), 2);
  // No place for backups: the clean must change nothing and the window must not say that all was repaired.
  foundation::detail::MutableGlobals().backupsDir = L"C:\\pest\\pestload.exe\\Backups\\";
  test::MessageBoxes boxes({IDOK});
  window.btnStartClick();
  EXPECT_FALSE(window.RepairComplete());
  EXPECT_EQ(window.ContinueLabel().Text(), Text(text::RepairIncomplete));
  EXPECT_EQ(Status(window, Area::kStartup), Text(text::PartlyRepaired, L"0", L"1"));
  EXPECT_EQ(window.Repaired().problems, 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  // It names the folder and the system's reason.
  EXPECT_THAT(boxes.shown()[0].text, testing::HasSubstr(L"C:\\pest\\pestload.exe\\Backups: " +
                                                        platform::ErrorText(::Status(ERROR_PATH_NOT_FOUND))));
  EXPECT_TRUE(test::StillThere(Seeded(L"PestLoad")));
  EXPECT_EQ(Results().startup.size(), 1u);
  ASSERT_TRUE(foundation::InitGlobals());
}

}  // namespace
}  // namespace dialogs
