// The restore centre: the catalogue of every program listed, one-click and spyware backups taken back exactly and
// honestly reported, entries deleted with their files, and restore points driven through a stand-in of the service.
#include "../../components/registry_tree.h"
#include "dialogs/restore/restore_centre.h"
#include "dialogs/texts.h"
#include "engines/backup/backup_writer.h"
#include "engines/registry/registry_clean.h"
#include "engines/shortcuts/shortcuts_clean.h"
#include "engines/startup/startup_clean.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/message_box.h"
#include "views_support.h"

namespace dialogs {
namespace {

using platform::RegKey;
using platform::RegValue;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::wstring_view kTop = L"Software\\TolvaneRestore";
const std::wstring kRun = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class FakeRestore : public SystemRestore {
 public:
  Result<std::vector<RestorePoint>> Points() override {
    if (!listing) return listing;
    return points;
  }
  Result<uint32_t> CreatePoint(std::wstring_view description, uint32_t pointType, uint32_t eventType) override {
    created.push_back({std::wstring(description), pointType, eventType});
    if (createAnswer == 0) points.push_back({std::wstring(description), {0x10000000, 0x01DC0000}, 300});
    return createAnswer;
  }
  Result<uint32_t> Restore(uint32_t sequence) override {
    restored.push_back(sequence);
    return restoreAnswer;
  }

  struct Created {
    std::wstring description;
    uint32_t pointType, eventType;
  };
  std::vector<RestorePoint> points;
  Status listing;
  uint32_t createAnswer = 0;
  Result<uint32_t> restoreAnswer = 0u;
  std::vector<Created> created;
  std::vector<uint32_t> restored;
};

class FakeRestarter : public Restarter {
 public:
  Status Restart() override {
    ++restarts;
    return {};
  }
  int restarts = 0;
};

class RestoreCentre : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }

  std::unique_ptr<TfrmRestore> Open(std::function<void(ui::Window&)> openSettings = {}) {
    auto window =
        std::make_unique<TfrmRestore>(nullptr, RestoreCentreServices{.backupsDir = catalogue_.Folder(),
                                                                     .systemRestore = service_,
                                                                     .restarter = restarter_,
                                                                     .openSettings = std::move(openSettings)});
    window->ShowModeless();
    test::Pump();
    return window;
  }
  std::wstring CellOf(TfrmRestore& window, size_t shown, int cell) {
    return window.BackupRows().At(window.Backups().ShownRow(shown)).cells[cell];
  }
  // Selects the entry and answers the question with Yes; what the window said then.
  std::vector<test::MessageBoxes::Shown> RestoreRow(TfrmRestore& window, std::wstring_view section) {
    SelectSection(window, section);
    test::MessageBoxes boxes({IDYES, IDOK});
    test::Click(test::FindChild(window.Handle(), Caption(text::RestoreButton)));
    return boxes.shown();
  }
  void SelectSection(TfrmRestore& window, std::wstring_view section) {
    for (size_t i = 0; i < window.Backups().ShownCount(); ++i) {
      if (CellOf(window, i, TfrmRestore::kSection) == section) window.Backups().Select(window.Backups().ShownRow(i));
    }
    ASSERT_EQ(window.BackupRows().At(window.Backups().SelectedRow()).cells[TfrmRestore::kSection], section);
  }

  test::ScratchRegistry registry_;
  test::ScratchFolder folder_;
  engines::Catalogue catalogue_{folder_ / L"Backups\\"};
  std::shared_ptr<FakeRestore> service_ = std::make_shared<FakeRestore>();
  std::shared_ptr<FakeRestarter> restarter_ = std::make_shared<FakeRestarter>();
};

TEST(WmiDateTime, IsReadByItsFieldsAndOffset) {
  const auto utc = [](std::wstring_view text) -> std::optional<SYSTEMTIME> {
    const auto time = ParseWmiDateTime(text);
    if (!time) return std::nullopt;
    SYSTEMTIME system;
    ::FileTimeToSystemTime(&*time, &system);
    return system;
  };
  const auto at = utc(L"20261229164445.250000+060");
  ASSERT_TRUE(at);
  EXPECT_EQ(std::tuple(at->wYear, at->wMonth, at->wDay, at->wHour, at->wMinute, at->wSecond, at->wMilliseconds),
            std::tuple(2026, 12, 29, 15, 44, 45, 250));
  const auto west = utc(L"20260101003000.000000-300");
  ASSERT_TRUE(west);
  EXPECT_EQ(std::tuple(west->wDay, west->wHour, west->wMinute), std::tuple(1, 5, 30));
  // Unknown fields may be asterisks.
  const auto vague = utc(L"20260315120000.******+***");
  ASSERT_TRUE(vague);
  EXPECT_EQ(vague->wHour, 12);
  for (std::wstring_view bad :
       {L"", L"2026", L"2026122916444", L"2026AB29164445.000000+000", L"20261329164445.0+000"}) {
    EXPECT_FALSE(ParseWmiDateTime(bad)) << formats::ToUtf8(bad);
  }
}

TEST_F(RestoreCentre, ListsEveryTypeNewestFirstAndGoesOnPastANameThatIsNoTime) {
  folder_.Write(L"Backups\\index.ini",
                "[45000.5]\r\nType=11001\r\n"
                "[not a time]\r\nType=17001\r\n"
                "[46100.25]\r\nType=29606\r\n29606=46100.2500001\r\n"
                "[45050]\r\nType=29001\r\n"
                "[46200]\r\nType=99999\r\n");
  folder_.Write(L"Backups\\46100.2500001", std::string(2048, 'x'));
  folder_.Write(L"Backups\\45000.5", std::string(1536, 'y'));
  int settingsOpened = 0;
  auto window = Open([&](ui::Window&) { ++settingsOpened; });
  Shot(window->Handle(), L"restore-centre-backups");
  test::Click(test::FindChild(window->Handle(), Caption(text::Options)));
  EXPECT_EQ(settingsOpened, 1);
  ASSERT_EQ(window->Backups().ShownCount(), 5u);
  std::vector<std::wstring> sections, captions;
  for (size_t i = 0; i < 5; ++i) {
    sections.push_back(CellOf(*window, i, TfrmRestore::kSection));
    captions.push_back(CellOf(*window, i, TfrmRestore::kCaption));
  }
  EXPECT_THAT(sections, ElementsAre(L"46200", L"46100.25", L"45050", L"45000.5", L"not a time"));
  EXPECT_THAT(captions, ElementsAre(L"99999", Plain(text::Spyware), Plain(text::OneClick), Plain(text::RegistryCleaner),
                                    Plain(text::ShortcutFixer)));
  // The spyware entry counts the file that its key names, the registry cleaner's its own.
  EXPECT_EQ(CellOf(*window, 1, TfrmRestore::kSize), L"2.00 KB");
  EXPECT_EQ(CellOf(*window, 3, TfrmRestore::kSize), L"1.50 KB");
  EXPECT_EQ(CellOf(*window, 4, TfrmRestore::kDate), L"not a time");
  EXPECT_NE(CellOf(*window, 3, TfrmRestore::kDate), L"45000.5");
  EXPECT_THAT(test::ClippedTexts(window->Handle()), testing::IsEmpty());
}

// A one-click repair of registry issues, shortcuts and startup entries, made by the real cleans.
class OneClickRestore : public RestoreCentre {
 protected:
  void SetUp() override {
    RestoreCentre::SetUp();
    test::Plant(HKEY_CURRENT_USER, std::wstring(kTop) + L"\\Broken",
                {{L"", {RegValue::FromString(L"Path", L"C:\\gone\\app.exe"), RegValue::FromInt(L"Count", 7)}},
                 {L"Child", {RegValue::FromString(L"", L"default")}}});
    test::Plant(HKEY_CURRENT_USER, kRun,
                {{L"", {RegValue::FromString(L"Updater", L"\"C:\\gone\\upd.exe\" /quiet", REG_EXPAND_SZ)}}});
    folder_.Write(L"Menu\\Old Game.lnk", "shortcut to a game that was removed");
    folder_.Write(L"StartUp\\helper.lnk", "startup shortcut");
    registryBefore_ = test::Snapshot(HKEY_CURRENT_USER, std::wstring(kTop));
    runBefore_ = test::Snapshot(HKEY_CURRENT_USER, kRun);

    auto session = engines::OpenBackupSession(catalogue_, L"29001");
    ASSERT_TRUE(session);
    section_ = *session;
    const engines::CleanOptions options{true, catalogue_.Folder(), section_};
    platform::Progress progress;
    foundation::RegData issue;
    issue.key = std::wstring(kTop) + L"\\Broken";
    foundation::ShortcutsData shortcut;
    shortcut.path = folder_ / L"Menu\\Old Game.lnk";
    foundation::StartupData run, file;
    run.name = L"Updater";
    run.root = HKEY_CURRENT_USER;
    run.location = L"\\" + kRun;
    file.kind = foundation::StartupKind::kFolder;
    file.location = folder_ / L"StartUp";
    file.fileName = L"helper.lnk";
    const std::vector<foundation::RegData> issues = {issue};
    const std::vector<foundation::ShortcutsData> shortcuts = {shortcut};
    const std::vector<foundation::StartupData> startup = {run, file};
    ASSERT_TRUE(engines::CleanRegistryItems<foundation::RegData>(issues, options, L"29601", {}, progress).Complete());
    ASSERT_TRUE(engines::CleanShortcuts(shortcuts, options, {}, progress).Complete());
    ASSERT_TRUE(engines::CleanStartupItems(startup, options, {}, progress).Complete());
    ASSERT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, issue.key));
    ASSERT_FALSE(platform::FileExists(shortcut.path));
  }

  std::wstring section_;
  test::Tree registryBefore_, runBefore_;
};

TEST_F(OneClickRestore, BringsEverythingBackExactlyAndThenSaysWhatAlreadyExists) {
  auto window = Open();
  auto shown = RestoreRow(*window, section_);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_THAT(shown[0].text, HasSubstr(Plain(text::OneClick)));
  EXPECT_EQ(shown[1].text, Plain(text::Restored));
  EXPECT_EQ(shown[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(test::Snapshot(HKEY_CURRENT_USER, std::wstring(kTop)), registryBefore_);
  EXPECT_EQ(test::Snapshot(HKEY_CURRENT_USER, kRun), runBefore_);
  EXPECT_EQ(test::ReadFileBytes(folder_ / L"Menu\\Old Game.lnk"),
            formats::Bytes(std::string_view("shortcut to a game that was removed").begin(),
                           std::string_view("shortcut to a game that was removed").end()));
  EXPECT_TRUE(platform::FileExists(folder_ / L"StartUp\\helper.lnk"));

  // The files are back, so a second restore must not claim success: it names each file that is in the way.
  shown = RestoreRow(*window, section_);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].text, Plain(text::Restored));
  EXPECT_THAT(shown[1].text, HasSubstr(folder_ / L"Menu\\Old Game.lnk"));
  EXPECT_THAT(shown[1].text, HasSubstr(folder_ / L"StartUp\\helper.lnk"));
  EXPECT_THAT(shown[1].text, HasSubstr(platform::ErrorText(error::FileExists)));
  EXPECT_EQ(shown[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(OneClickRestore, AnsweringNoOrSelectingNothingRestoresNothing) {
  auto window = Open();
  SelectSection(*window, section_);
  {
    test::MessageBoxes boxes({IDNO});
    test::Click(test::FindChild(window->Handle(), Caption(text::RestoreButton)));
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  EXPECT_FALSE(platform::FileExists(folder_ / L"Menu\\Old Game.lnk"));
  window->BackupRows().Assign({});
  window->Backups().Reload();
  test::MessageBoxes boxes({IDOK, IDOK});
  test::Click(test::FindChild(window->Handle(), Caption(text::RestoreButton)));
  test::Click(test::FindChild(window->Handle(), Caption(text::Delete)));
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, Plain(text::SelectBackup));
  EXPECT_EQ(boxes.shown()[1].text, Plain(text::SelectBackupToDelete));
}

TEST_F(OneClickRestore, DeletingAnEntryRemovesItsFilesAndTheFileNamedLikeIt) {
  const formats::Ini before = *catalogue_.Read();
  formats::Strings files = {section_};
  for (const auto& entry : before.Entries(section_)) {
    if (entry.key != L"Type") files.push_back(entry.value);
  }
  ASSERT_EQ(files.size(), 4u);
  // The session's own name is held by a file of that name as well.
  folder_.Write(L"Backups\\" + section_, "placeholder");
  auto window = Open();
  SelectSection(*window, section_);
  test::MessageBoxes boxes;
  test::Click(test::FindChild(window->Handle(), Caption(text::Delete)));
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_FALSE(catalogue_.Read()->HasSection(section_));
  for (const std::wstring& file : files) EXPECT_FALSE(platform::FileExists(catalogue_.Folder() + file));
  EXPECT_EQ(window->Backups().ShownCount(), 0u);
}

TEST_F(RestoreCentre, TakesTheSpywareRemoversOwnEntryBack) {
  test::Plant(HKEY_CURRENT_USER, std::wstring(kTop) + L"\\Toolbar", {{L"", {RegValue::FromString(L"Home", L"x")}}});
  const test::Tree before = test::Snapshot(HKEY_CURRENT_USER, std::wstring(kTop));
  auto session = engines::OpenBackupSession(catalogue_, L"29606");
  ASSERT_TRUE(session);
  foundation::SpywareData spy;
  spy.key = std::wstring(kTop) + L"\\Toolbar";
  platform::Progress progress;
  const std::vector<foundation::SpywareData> found = {spy};
  ASSERT_TRUE(engines::CleanRegistryItems<foundation::SpywareData>(found, {true, catalogue_.Folder(), *session},
                                                                   L"29606", {}, progress)
                  .Complete());
  ASSERT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, spy.key));
  auto window = Open();
  const auto shown = RestoreRow(*window, *session);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, Plain(text::Restored));
  EXPECT_EQ(test::Snapshot(HKEY_CURRENT_USER, std::wstring(kTop)), before);
}

TEST_F(RestoreCentre, AnEntryWithNothingToRestoreIsNoSuccess) {
  folder_.Write(L"Backups\\index.ini",
                "[45000.5]\r\nType=29001\r\n[45001]\r\nType=29001\r\n29602=..\\..\\outside.zip\r\n");
  auto window = Open();
  auto shown = RestoreRow(*window, L"45000.5");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, Plain(text::NothingRestored));
  // A key that would lead out of the Backups folder is refused and said so.
  shown = RestoreRow(*window, L"45001");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_THAT(shown[1].text, HasSubstr(L"..\\..\\outside.zip"));
}

TEST_F(RestoreCentre, ListsCreatesAndReturnsToRestorePoints) {
  service_->points = {{L"Installed a printer", {0x10000000, 0x01DB0000}, 41},
                      {L"Pylart Utilities Restore Point", {0x10000000, 0x01DC0000}, 42}};
  auto window = Open();
  window->ShowPage(TfrmRestore::kPoints);
  test::Pump();
  Shot(window->Handle(), L"restore-centre-points");
  ASSERT_EQ(window->Points().ShownCount(), 2u);
  EXPECT_EQ(window->PointRows().At(window->Points().ShownRow(0)).cells[TfrmRestore::kSequence], L"42");
  EXPECT_THAT(test::ClippedTexts(window->Handle()), testing::IsEmpty());

  // Cancel, then OK: only the accepted question calls the service, and the accepted point restarts Windows.
  window->Points().Select(window->Points().ShownRow(1));
  {
    test::MessageBoxes boxes({IDCANCEL, IDOK});
    window->btnSysRestoreClick();
    EXPECT_TRUE(service_->restored.empty());
    window->btnSysRestoreClick();
    EXPECT_THAT(service_->restored, ElementsAre(41u));
    EXPECT_EQ(restarter_->restarts, 1);
  }
  // A refused point never restarts Windows.
  service_->restoreAnswer = 1058u;
  {
    test::MessageBoxes boxes({IDOK, IDOK});
    window->btnSysRestoreClick();
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, Plain(text::PointRefused, platform::ErrorText(Status(1058))));
  }
  service_->restoreAnswer = Status(error::AccessDenied);
  {
    test::MessageBoxes boxes({IDOK, IDOK});
    window->btnSysRestoreClick();
    EXPECT_EQ(boxes.shown().size(), 2u);
  }
  EXPECT_EQ(restarter_->restarts, 1);

  {
    test::MessageBoxes boxes({IDOK});
    test::Click(test::FindChild(window->Handle(), Caption(text::CreatePoint)));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, Plain(text::PointCreated));
  }
  ASSERT_EQ(service_->created.size(), 1u);
  EXPECT_EQ(service_->created[0].description, L"Pylart Utilities Restore Point");
  EXPECT_EQ(service_->created[0].eventType, 100u);
  EXPECT_EQ(window->Points().ShownCount(), 3u);
  service_->createAnswer = 1;
  {
    test::MessageBoxes boxes({IDOK});
    window->btnCreatePointsClick();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_THAT(boxes.shown()[0].text, HasSubstr(Plain(text::PointNotCreated)));
    EXPECT_EQ(boxes.shown()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
  }
}

TEST_F(RestoreCentre, SaysWhyThereAreNoRestorePoints) {
  service_->listing = error::AccessDenied;
  auto window = Open();
  window->ShowPage(TfrmRestore::kPoints);
  EXPECT_EQ(window->Points().ShownCount(), 0u);
  test::MessageBoxes boxes({IDOK});
  window->btnSysRestoreClick();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, Plain(text::SelectPoint));
  EXPECT_TRUE(service_->restored.empty());
}

}  // namespace
}  // namespace dialogs
