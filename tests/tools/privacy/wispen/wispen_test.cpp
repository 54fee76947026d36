#include "engines/privacy/sections.h"
#include "engines/privacy/threads.h"
#include "engines/privacy/tracks.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "support/support.h"
#include "ui/message_box.h"
#include "wispen/erase_dialog.h"
#include "wispen/texts.h"
#include "wispen/wispen_window.h"

namespace wispen {
namespace {

namespace privacy = engines::privacy;
using foundation::Text;
using testing::HasSubstr;
using testing::Not;

constexpr std::wstring_view kRunHistory = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
const std::wstring kSettings = std::wstring(foundation::kSettingsRoot) + L"\\Wispen\\Settings";

size_t ValueCount(std::wstring_view key) {
  const auto opened = platform::RegKey::Open(HKEY_CURRENT_USER, key);
  return opened ? opened->ValueNames().Or({}).size() : 0;
}

// The captions of a menu's items, as shown (without the "&" of their keys).
std::vector<std::wstring> Captions(HMENU menu) {
  std::vector<std::wstring> captions;
  for (int item = 0; item < ::GetMenuItemCount(menu); ++item) {
    wchar_t caption[128] = {};
    ::GetMenuStringW(menu, item, caption, 128, MF_BYPOSITION);
    captions.push_back(ui::PlainText(caption));
  }
  return captions;
}

class WispenWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }

  // The passes as the program makes them, but with the folders of the tracks in the scratch folder.
  Workers ScratchWorkers() {
    const auto options = [this] {
      privacy::PrivacyOptions read = privacy::PrivacyOptions::Read(privacy::SelectionStore::kWispen, *stores);
      read.places.userProfileDir = scratch / L"profile\\";
      read.places.appDataDir = scratch / L"appdata\\";
      read.places.tempDir = scratch / L"temp\\";
      read.places.windowsDir = scratch / L"windows\\";
      // Recent Documents where the shell would name it for that profile.
      read.places.recentDir = scratch / L"profile\\Recent\\";
      return read;
    };
    return {[this, options](formats::Strings& report) {
              ++started;
              return std::make_unique<privacy::TPrivacyScan>(options(), privacy::SystemTrackStores({}), report);
            },
            [this, options] {
              ++started;
              return std::make_unique<privacy::TPrivacyClean>(options(), privacy::SystemTrackStores({}));
            }};
  }
  // One application that is installed and one that is not.
  static std::vector<privacy::AppRule> Apps() {
    return {{.name = L"Present", .description = L"An editor that is installed", .detect = L"HKCU\\Software\\Present"},
            {.name = L"Absent", .description = L"A player that is not", .detect = L"HKCU\\Software\\Absent"}};
  }
  void Check(Tfrmmain& window, std::wstring_view id, bool checked) {
    window.Tree().SetChecked(window.RowOf(id), checked);
    window.vtreeAreasChecked();
  }

  test::ScratchRegistry user, machine{HKEY_LOCAL_MACHINE};
  test::ScratchFolder scratch;
  std::unique_ptr<privacy::TrackStores> stores = privacy::SystemTrackStores({});
  int started = 0;
};

TEST_F(WispenWindow, ListsTheAreasAsChosenAndKeepsTheChoice) {
  ASSERT_TRUE(platform::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Present"));
  ASSERT_TRUE(privacy::WriteSelection(privacy::SelectionStore::kWispen,
                                      {{L"101", true}, {L"102", false}, {L"300Absent", true}}));
  Tfrmmain window(ScratchWorkers(), Apps());
  window.ShowModeless();
  test::Pump();

  // A first start writes the switch as on, and an application that is not installed is left out.
  EXPECT_EQ(platform::RegKey::Open(HKEY_CURRENT_USER, kSettings)->ReadBool(L"ShowOnlyAvailable"), true);
  EXPECT_TRUE(window.Shows(L"300Present"));
  EXPECT_FALSE(window.Shows(L"300Absent"));
  EXPECT_EQ(window.CheckOf(L"101"), ui::Check::kChecked);
  EXPECT_EQ(window.CheckOf(L"100"), ui::Check::kMixed);
  EXPECT_EQ(window.CheckOf(L"200"), ui::Check::kUnchecked);
  EXPECT_EQ(window.StatusText(), Text(text::ItemsChecked, L"1"));

  // Every save writes the key anew: the area that is not shown loses its value.
  Check(window, L"300Present", true);
  EXPECT_THAT(privacy::ReadSelection(privacy::SelectionStore::kWispen), testing::ElementsAre(L"101", L"300Present"));
  EXPECT_EQ(ValueCount(privacy::SelectionKey(privacy::SelectionStore::kWispen)), 2u);
  EXPECT_EQ(window.CheckOf(L"300"), ui::Check::kChecked);

  // Shown after all, it is disabled: no check box, and Check All passes it by.
  test::Click(test::FindChild(window.Handle(), Text(text::ShowOnlyAvailable)));
  EXPECT_EQ(platform::RegKey::Open(HKEY_CURRENT_USER, kSettings)->ReadBool(L"ShowOnlyAvailable"), false);
  ASSERT_TRUE(window.Shows(L"300Absent"));
  EXPECT_EQ(window.CheckOf(L"300Absent"), ui::Check::kNone);
  EXPECT_EQ(window.CheckOf(L"300Present"), ui::Check::kChecked);
  window.actCheckAllExecute();
  EXPECT_EQ(window.CheckOf(L"100"), ui::Check::kChecked);
  EXPECT_FALSE(privacy::ReadSelection(privacy::SelectionStore::kWispen).contains(L"300Absent"));
  EXPECT_TRUE(privacy::ReadSelection(privacy::SelectionStore::kWispen).contains(L"407"));
  window.actCheckNoneExecute();
  EXPECT_EQ(ValueCount(privacy::SelectionKey(privacy::SelectionStore::kWispen)), 0u);

  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  EXPECT_EQ(started, 0);

  // The menus: Check All and Check None under their own heading, and the home page under Help.
  const HMENU bar = ::GetMenu(window.Handle()), edit = ::GetSubMenu(bar, 1);
  EXPECT_EQ(Captions(edit)[0], ui::PlainText(Text(text::CheckMenu)));
  EXPECT_THAT(Captions(::GetSubMenu(edit, 0)),
              testing::ElementsAre(ui::PlainText(Text(text::CheckAll)), ui::PlainText(Text(text::CheckNone))));
  EXPECT_THAT(Captions(::GetSubMenu(bar, 2)), testing::Contains(ui::PlainText(Text(text::HomePage))));
}

TEST_F(WispenWindow, ErasingWithNothingCheckedWarnsAndStartsNothing) {
  Tfrmmain window(ScratchWorkers(), Apps());
  window.ShowModeless();
  test::MessageBoxes boxes({IDOK});
  window.acteraseExecute();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, Text(text::NothingChecked));
  EXPECT_EQ(started, 0);
}

TEST_F(WispenWindow, AnalysesThenErasesAndNamesWhatCouldNotBeErased) {
  auto run = platform::RegKey::Create(HKEY_CURRENT_USER, kRunHistory);
  ASSERT_TRUE(run);
  ASSERT_TRUE(run->WriteString(L"a", L"notepad"));
  ASSERT_TRUE(run->WriteString(L"MRUList", L"a"));
  scratch.Write(L"profile\\Recent\\letter.lnk", "shortcut");
  scratch.Write(L"profile\\Recent\\held.lnk", "shortcut");
  Tfrmmain window(ScratchWorkers(), Apps());
  window.ShowModeless();
  Check(window, L"101", true);
  Check(window, L"102", true);

  window.ActAnalyzeExecute();
  EXPECT_THAT(window.Report(), HasSubstr(L"held.lnk"));
  EXPECT_EQ(ValueCount(kRunHistory), 2u);
  test::Screenshot(window.Handle(), L"wispen");

  {
    // A file that another program reads and shares with everything but deletion cannot go; the rest goes, and
    // no success is told.
    const HANDLE held = ::CreateFileW((scratch / L"profile\\Recent\\held.lnk").c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    test::MessageBoxes boxes({IDYES, IDOK});
    window.acteraseExecute();
    ::CloseHandle(held);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text, Text(text::ConfirmErase, L"2"));
    EXPECT_THAT(boxes.shown()[1].text, HasSubstr(L"held.lnk"));
    EXPECT_THAT(boxes.shown()[1].text, Not(HasSubstr(Text(text::Erased))));
    EXPECT_EQ(ValueCount(kRunHistory), 0u);
    EXPECT_FALSE(platform::FileExists(scratch / L"profile\\Recent\\letter.lnk"));
    EXPECT_TRUE(platform::FileExists(scratch / L"profile\\Recent\\held.lnk"));
  }
  {
    // Only No or Cancel to the question: nothing runs.
    test::MessageBoxes boxes({IDNO});
    const int before = started;
    window.acteraseExecute();
    EXPECT_EQ(started, before);
  }
  test::MessageBoxes boxes({IDYES, IDOK});
  window.acteraseExecute();
  ASSERT_EQ(boxes.shown().size(), 2u);
  EXPECT_EQ(boxes.shown()[1].text, Text(text::Erased));
  EXPECT_FALSE(platform::FileExists(scratch / L"profile\\Recent\\held.lnk"));
}

TEST_F(WispenWindow, ACancelledErasingTellsNoSuccess) {
  auto run = platform::RegKey::Create(HKEY_CURRENT_USER, kRunHistory);
  ASSERT_TRUE(run);
  ASSERT_TRUE(run->WriteString(L"a", L"notepad"));
  Workers workers = ScratchWorkers();
  // The user presses Cancel as soon as the dialog shows, before the pass can end.
  workers.clean = [clean = workers.clean] {
    auto worker = clean();
    const HWND dialog = ::FindWindowW(nullptr, Text(text::Erasing).c_str());
    EXPECT_NE(dialog, nullptr);
    test::Screenshot(dialog, L"wispen_erasing");
    ::PostMessageW(test::FindChild(dialog, Text(text::Cancel)), BM_CLICK, 0, 0);
    return worker;
  };
  Tfrmmain window(std::move(workers), Apps());
  window.ShowModeless();
  Check(window, L"102", true);
  // Only the question: a success box would be one box too many.
  test::MessageBoxes boxes({IDYES});
  window.acteraseExecute();
  EXPECT_EQ(boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace wispen
