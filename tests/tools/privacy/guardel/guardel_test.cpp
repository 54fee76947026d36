#include "dialogs/restore/restore_centre.h"
#include "dialogs/texts.h"
#include "engines/backup/catalogue.h"
#include "engines/backup/restorer.h"
#include "foundation/globals.h"
#include "foundation/result_lists.h"
#include "guardel/guardel_window.h"
#include "guardel/removal.h"
#include "guardel/texts.h"
#include "known_traces.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace guardel {
namespace {

using foundation::Text;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::string_view kSignatures = R"(<?xml version="1.0"?>
<list>
  <entry><name>Searchy Toolbar</name>
    <REGKEY>HKEY_CURRENT_USER\Software\Searchy</REGKEY>
    <REGVALUE>HKEY_CURRENT_USER\Software\Microsoft\Internet Explorer\Main\Search Bar</REGVALUE>
  </entry>
  <entry><name>Popup Pal</name><REGKEY>HKEY_CURRENT_USER\Software\PopupPal</REGKEY></entry>
</list>)";
constexpr std::wstring_view kMain = L"Software\\Microsoft\\Internet Explorer\\Main";

class GuardelWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }
  void SetUp() override {
    data.Write(L"xdata.dat", test::PackedRuleList(kSignatures));
    data.Write(L"xb.dat", test::PackedRuleList("; no helper objects\n"));
    data.Write(L"xt.dat", test::PackedRuleList("; no toolbars\n"));
    foundation::Results().spyware.clear();
  }
  // The traces of one spyware, next to a healthy twin of each.
  void SeedTraces() {
    auto pest = platform::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Searchy\\Settings");
    ASSERT_TRUE(pest);
    ASSERT_TRUE(pest->WriteString(L"Home", L"http://searchy.example/"));
    auto main = platform::RegKey::Create(HKEY_CURRENT_USER, kMain);
    ASSERT_TRUE(main);
    ASSERT_TRUE(main->WriteString(L"Search Bar", L"http://searchy.example/bar"));
    ASSERT_TRUE(main->WriteString(L"Start Page", L"about:blank"));
    ASSERT_TRUE(platform::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Searcher"));
  }
  void Press(Tfrmmain& window) {
    window.btnStartClick();
    ASSERT_TRUE(test::PumpUntil([&] { return !window.Busy(); }));
  }
  Places Scratch() const { return {data.Path(), backups.Path()}; }
  formats::Strings Sections() const { return engines::Catalogue(backups.Path()).Read().Or({}).Sections(); }

  test::ScratchRegistry user, machine{HKEY_LOCAL_MACHINE};
  test::ScratchFolder data, backups;
};

TEST_F(GuardelWindow, ScansRemovesAfterTheBackupAndTheBackupRestores) {
  SeedTraces();
  // What an earlier scan left is not part of this one.
  foundation::Results().spyware.push_back({.key = L"Software\\Stale", .description = L"Old"});
  Tfrmmain window(Scratch());
  window.ShowModeless();
  Press(window);
  EXPECT_EQ(window.ResultLine(), Text(text::Problems, L"2"));
  ASSERT_EQ(foundation::Results().spyware.size(), 2u);
  EXPECT_EQ(window.StartTag(), Tfrmmain::kClean);
  EXPECT_NE(test::FindChild(window.Handle(), Text(text::RepairButton)), nullptr);
  EXPECT_THAT(test::ClippedTexts(window.Handle()), IsEmpty());
  test::Screenshot(window.Handle(), L"guardel");

  Press(window);
  EXPECT_EQ(window.HintLine(), Text(text::Repaired));
  EXPECT_THAT(window.ResultLine(), IsEmpty());
  EXPECT_THAT(foundation::Results().spyware, IsEmpty());
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, L"Software\\Searchy"));
  EXPECT_FALSE(platform::RegKey::Open(HKEY_CURRENT_USER, kMain)->HasValue(L"Search Bar"));
  EXPECT_TRUE(platform::RegKey::Open(HKEY_CURRENT_USER, kMain)->HasValue(L"Start Page"));
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, L"Software\\Searcher"));
  EXPECT_EQ(window.StartTag(), Tfrmmain::kScan);
  test::Screenshot(window.Handle(), L"guardel_removed");

  // One section of the spyware remover's type, and it brings back what was removed.
  const engines::Catalogue catalogue(backups.Path());
  ASSERT_EQ(Sections().size(), 1u);
  EXPECT_EQ(Sections()[0], window.LastSession());
  EXPECT_EQ(catalogue.Read()->String(window.LastSession(), L"Type"), L"29606");
  EXPECT_TRUE(engines::RestoreEntry(catalogue, window.LastSession()).Complete());
  EXPECT_EQ(platform::RegKey::Open(HKEY_CURRENT_USER, L"Software\\Searchy\\Settings")->ReadString(L"Home"),
            L"http://searchy.example/");
  EXPECT_TRUE(platform::RegKey::Open(HKEY_CURRENT_USER, kMain)->HasValue(L"Search Bar"));

  // A second scan lists what is there now, once.
  Press(window);
  EXPECT_EQ(foundation::Results().spyware.size(), 2u);
}

TEST_F(GuardelWindow, AScanThatFindsNothingLeavesStartAsTheScanButton) {
  Tfrmmain window(Scratch());
  window.ShowModeless();
  for (int press = 0; press < 2; ++press) {
    Press(window);
    EXPECT_EQ(window.ResultLine(), Text(text::NoProblems));
    EXPECT_EQ(window.StartTag(), Tfrmmain::kScan);
  }
  EXPECT_THAT(Sections(), IsEmpty());
}

TEST_F(GuardelWindow, WithItsBackupSwitchedOffNoCatalogueEntryIsWritten) {
  SeedTraces();
  auto modules = platform::RegKey::Create(HKEY_CURRENT_USER,
                                          std::wstring(foundation::kSettingsRoot) + L"\\Settings\\AvailableModules");
  ASSERT_TRUE(modules);
  ASSERT_TRUE(modules->WriteBool(L"Guardel", false));
  Tfrmmain window(Scratch());
  window.ShowModeless();
  Press(window);
  Press(window);
  EXPECT_EQ(window.HintLine(), Text(text::Repaired));
  EXPECT_THAT(window.ResultLine(), IsEmpty());
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, L"Software\\Searchy"));
  EXPECT_THAT(Sections(), IsEmpty());
  EXPECT_TRUE(window.LastSession().empty());
}

TEST_F(GuardelWindow, WithoutABackupNothingIsRemovedAndTheUserIsTold) {
  SeedTraces();
  // The Backups folder cannot be made: a file has its name.
  backups.Write(L"occupied", "a file");
  Tfrmmain window({data.Path(), backups / L"occupied\\Backups\\"});
  window.ShowModeless();
  Press(window);
  test::MessageBoxes boxes({IDOK});
  Press(window);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_THAT(boxes.shown()[0].text, HasSubstr(Text(text::SessionNotOpened, L"").substr(0, 20)));
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, L"Software\\Searchy"));
  EXPECT_EQ(foundation::Results().spyware.size(), 2u);
  EXPECT_EQ(window.StartTag(), Tfrmmain::kClean);
}

TEST_F(GuardelWindow, AMissingRuleListIsNamed) {
  Tfrmmain window({data / L"nowhere", backups.Path()});
  window.ShowModeless();
  Press(window);
  EXPECT_THAT(window.ResultLine(), HasSubstr(L"xdata.dat"));
  EXPECT_EQ(window.StartTag(), Tfrmmain::kScan);
}

TEST_F(GuardelWindow, ASectionThatNoBackupReachedIsDropped) {
  auto opened = OpenRemoval(backups.Path(), true);
  ASSERT_TRUE(opened);
  ASSERT_EQ(Sections(), formats::Strings{opened->session});
  // A clean that failed or stopped before its backup was listed leaves nothing that would restore nothing.
  ASSERT_TRUE(CloseRemoval(*opened, {.backup = error::AccessDenied}));
  EXPECT_THAT(Sections(), IsEmpty());

  auto listed = OpenRemoval(backups.Path(), true);
  ASSERT_TRUE(listed);
  ASSERT_TRUE(CloseRemoval(*listed, {.backupName = L"45000.5"}));
  EXPECT_EQ(Sections(), formats::Strings{listed->session});
  EXPECT_TRUE(OpenRemoval(backups.Path(), false)->session.empty());
}

// The lists that the suite ships, on a registry of the years that they cover.
class ShippedLists : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }
  void TearDown() override { foundation::Results().spyware.clear(); }

  formats::Bytes Export(const std::vector<test::RegPlace>& keys) const {
    return test::ExportKeys(
        keys,
        [this](HKEY root) {
          return root == HKEY_CLASSES_ROOT   ? platform::RootKeyToName(root)
                 : root == HKEY_CURRENT_USER ? user.Path()
                                             : machine.Path();
        },
        exports.Path());
  }

  // The classes stay the prefix's own: the window's pictures are drawn by classes that the system registers.
  test::ScratchRegistry user, machine{HKEY_LOCAL_MACHINE};
  test::ScratchFolder backups, exports;
};

TEST_F(ShippedLists, FindExactlyTheAdwareAndTheRestoreCentreBringsBackWhatWasRemoved) {
  std::vector<test::RegPlace> places = test::SeedAllowedAddOns();
  const std::vector<test::RegPlace> allowed = test::KeysOf(places);
  const formats::Bytes allowedBefore = Export(allowed);
  const std::vector<test::RegPlace> traces = test::SeedSpywareTraces();
  places.insert(places.end(), traces.begin(), traces.end());
  const std::vector<test::RegPlace> everything = test::KeysOf(places);
  const formats::Bytes everythingBefore = Export(everything);

  Tfrmmain window({platform::ProgramFolder() + L"data\\", backups.Path()});
  window.ShowModeless();
  window.btnStartClick();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Busy(); }));
  std::vector<std::wstring> found, expected;
  for (const foundation::SpywareData& item : foundation::Results().spyware) {
    found.push_back(test::Describe({item.root, item.key, item.valueName}));
  }
  for (const test::RegPlace& trace : traces)
    expected.push_back(test::Describe({trace.root, trace.key, trace.value.value_or(L"")}));
  EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected));
  EXPECT_THAT(test::ClippedTexts(window.Handle()), IsEmpty());
  test::Screenshot(window.Handle(), L"guardel-shipped-lists");

  window.btnStartClick();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Busy(); }));
  EXPECT_EQ(window.HintLine(), Text(text::Repaired));
  for (const test::RegPlace& trace : traces)
    EXPECT_FALSE(test::Exists(trace)) << formats::ToUtf8(test::Describe(trace));
  EXPECT_EQ(Export(allowed), allowedBefore);

  // The restore centre, as the user reaches it, takes the removal back.
  dialogs::TfrmRestore centre(nullptr, {.backupsDir = backups.Path()});
  centre.ShowModeless();
  test::Pump();
  for (size_t i = 0; i < centre.Backups().ShownCount(); ++i) {
    const ui::RowId row = centre.Backups().ShownRow(i);
    if (centre.BackupRows().At(row).cells[dialogs::TfrmRestore::kSection] == window.LastSession()) {
      centre.Backups().Select(row);
    }
  }
  test::MessageBoxes boxes({IDYES, IDOK});
  test::Click(test::FindChild(centre.Handle(), ui::WithoutAccessMarks(Text(text::RestoreButton))));
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text, ui::PlainText(Text(text::Restored)));
  EXPECT_EQ(Export(everything), everythingBefore);
}

}  // namespace
}  // namespace guardel
