// The shortcut, startup and junk views over the shared result lists, and the comment window with its page.
#include <shlobj.h>

#include "dialogs/rating/rating.h"
#include "dialogs/texts.h"
#include "dialogs/views/comment_window.h"
#include "dialogs/views/junk_view.h"
#include "dialogs/views/shortcuts_view.h"
#include "dialogs/views/startup_view.h"
#include "engines/shortcuts/shortcuts_scan.h"
#include "engines/startup/startup_rating.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "views_support.h"

namespace dialogs {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The caption of a list view's column, as the header shows it.
std::wstring ColumnCaption(HWND list, int column) {
  wchar_t caption[128] = {};
  LVCOLUMNW item{.mask = LVCF_TEXT, .pszText = caption, .cchTextMax = 128};
  ::SendMessageW(list, LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&item));
  return caption;
}

class ResultViews : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    foundation::Results().Clear();
  }
  void TearDown() override { foundation::Results().Clear(); }

  // The shared list as the one-click scan fills it, from the real scan of `root`.
  void ScanInto(const std::wstring& root) {
    platform::Progress progress;
    ASSERT_TRUE(engines::ScanShortcuts({.roots = {root}}, {}, progress, [](foundation::ShortcutsData item) {
      foundation::Results().shortcuts.push_back(std::move(item));
    }));
  }

  test::ScratchRegistry registry_;
  test::ScratchFolder folder_;
};

TEST_F(ResultViews, ShortcutsKeepTheirTicksOnlyOnOkAndARepairedOneIsUnticked) {
  folder_.Write(L"Programs\\New Game\\game.exe", "MZ");
  test::WriteShortcut(folder_ / L"Menu\\Old Game.lnk", L"C:\\Games\\Old Game\\game.exe", L"Play Old Game");
  test::WriteShortcut(folder_ / L"Menu\\Readme.lnk", L"C:\\Games\\Old Game\\readme.txt", L"Read me first");
  ASSERT_TRUE(platform::CreateFolders(folder_ / L"Menu\\Empty Folder"));
  ScanInto(folder_ / L"Menu");
  auto& shortcuts = foundation::Results().shortcuts;
  ASSERT_EQ(shortcuts.size(), 3u);
  // The walk's order is the file system's; the rows follow the list.
  const auto rowOf = [&](std::wstring_view file) {
    const auto found = std::ranges::find_if(shortcuts, [&](const auto& item) { return item.path.ends_with(file); });
    return static_cast<ui::RowId>(found - shortcuts.begin());
  };
  const ui::RowId game = rowOf(L"\\Old Game.lnk"), readme = rowOf(L"\\Readme.lnk"), empty = rowOf(L"\\Empty Folder");
  {
    TfrmShortcuts window(nullptr);
    window.ShowModeless();
    test::Pump();
    Shot(window.Handle(), L"shortcuts-view");
    EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
    ASSERT_EQ(window.List().ShownCount(), 3u);
    const auto& row = window.Rows().At(game).cells;
    EXPECT_EQ(row[TfrmShortcuts::kFile], L"Old Game.lnk");
    EXPECT_EQ(row[TfrmShortcuts::kTarget], L"C:\\Games\\Old Game\\game.exe");
    EXPECT_EQ(row[TfrmShortcuts::kFolder], folder_ / L"Menu");
    EXPECT_EQ(row[TfrmShortcuts::kDescription], L"Play Old Game");
    EXPECT_EQ(ColumnCaption(window.List().Handle(), TfrmShortcuts::kTarget), Plain(text::ShortcutTarget));
    EXPECT_EQ(ColumnCaption(window.List().Handle(), TfrmShortcuts::kDescription), Plain(text::Description));
    window.actchkinvertExecute();
    test::Click(test::FindChild(window.Handle(), Caption(text::Cancel)));
  }
  EXPECT_TRUE(shortcuts[0].checked && shortcuts[1].checked && shortcuts[2].checked);

  TfrmShortcuts window(nullptr);
  window.ShowModeless();
  test::Pump();
  window.List().Select(readme);
  PressSpace(window.List().Handle());
  // Pointed at a file that exists, the shortcut is mended and left alone; at a missing one it stays marked.
  std::wstring asked;
  const std::wstring newTarget = folder_ / L"Programs\\New Game\\game.exe";
  window.chooseTarget = [&](const std::wstring& shortcut) -> std::optional<std::wstring> {
    asked = shortcut;
    return newTarget;
  };
  window.List().Select(game);
  window.actfixExecute();
  Shot(window.Handle(), L"shortcuts-view-repaired");
  EXPECT_EQ(asked, folder_ / L"Menu\\Old Game.lnk");
  EXPECT_EQ(window.Rows().At(game).cells[TfrmShortcuts::kTarget], newTarget);
  EXPECT_EQ(window.Rows().At(game).cells[TfrmShortcuts::kDescription], L"Play Old Game");
  EXPECT_EQ(shortcuts[game].target, newTarget);
  EXPECT_EQ(shortcuts[game].description, L"Play Old Game");
  EXPECT_FALSE(window.Rows().Ticked(game));
  const auto onDisk = platform::ReadShellLink(folder_ / L"Menu\\Old Game.lnk");
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(onDisk->target, newTarget);
  EXPECT_EQ(onDisk->description, L"Play Old Game");
  window.chooseTarget = [&](const std::wstring&) -> std::optional<std::wstring> {
    return folder_ / L"Programs\\Gone\\gone.exe";
  };
  window.List().Select(readme);
  window.actfixExecute();
  EXPECT_TRUE(window.Rows().Ticked(readme));
  // A shortcut that cannot be changed (another program holds it) says so, and it and its row keep what they held.
  const std::wstring readmeLink = folder_ / L"Menu\\Readme.lnk", gone = folder_ / L"Programs\\Gone\\gone.exe";
  window.chooseTarget = [&](const std::wstring&) -> std::optional<std::wstring> { return newTarget; };
  {
    const platform::FileHandle held(
        ::CreateFileW(readmeLink.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    test::MessageBoxes boxes({IDOK});
    window.actfixExecute();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_THAT(boxes.shown()[0].text, HasSubstr(Plain(text::ShortcutNotChanged, L"")));
  }
  EXPECT_EQ(window.Rows().At(readme).cells[TfrmShortcuts::kTarget], gone);
  EXPECT_TRUE(window.Rows().Ticked(readme));
  EXPECT_EQ(platform::ReadShellLink(readmeLink)->target, gone);
  test::Click(test::FindChild(window.Handle(), Caption(text::Ok)));
  EXPECT_FALSE(shortcuts[game].checked);
  EXPECT_TRUE(shortcuts[readme].checked);
  EXPECT_TRUE(shortcuts[empty].checked);
}

TEST_F(ResultViews, StartupEntriesShowTheirDetailsAndRatingsAndKeepWorkingTicksUntilOk) {
  auto& startup = foundation::Results().startup;
  startup.resize(4);
  const std::wstring notepad = foundation::Globals().windowsDir + L"notepad.exe";
  const std::tuple<std::wstring, std::wstring, std::wstring, int> kEntries[] = {
      {L"Notes", L"\"" + notepad + L"\" /tray", notepad, 80},
      {L"Updater", L"C:\\Program Files\\Vendor\\update.exe /check", L"C:\\Program Files\\Vendor\\update.exe", 35},
      {L"Orphan", L"gone.exe", L"", -1},
      {L"Toolbar Helper", L"rundll32.exe helper.dll,Run", L"C:\\windows\\system32\\rundll32.exe", 5},
  };
  for (size_t i = 0; i < startup.size(); ++i) {
    std::tie(startup[i].name, startup[i].command, startup[i].filePath, startup[i].rating) = kEntries[i];
    startup[i].section = L"HKCU\\...\\Run";
  }
  TfrmStartup window(nullptr);
  window.ShowModeless();
  test::Pump();
  Shot(window.Handle(), L"startup-view");
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  // Each band as the details show it: its picture and its words. Below 0 is "not rated", as for the process manager.
  const struct {
    int rating, image;
    foundation::TextId words;
  } kBands[] = {{100, 5, text::RatingUnwanted}, {80, 5, text::RatingUnwanted}, {79, 4, text::RatingNotNeeded},
                {60, 4, text::RatingNotNeeded}, {59, 3, text::RatingOptional}, {40, 3, text::RatingOptional},
                {-1, 3, text::RatingUnknown},   {39, 2, text::RatingUseful},   {20, 2, text::RatingUseful},
                {19, 1, text::RatingNeeded},    {0, 1, text::RatingNeeded},    {-5, 3, text::RatingUnknown}};
  for (const auto& band : kBands) {
    startup[3].rating = band.rating;
    window.Tree().Select(3);
    window.vtreeEntriesChange();
    EXPECT_EQ(window.StatusImage(), band.image) << band.rating;
    EXPECT_EQ(window.StatusIcon(), ui::NamedIcon(L"rating" + std::to_wstring(band.image), 16)) << band.rating;
    EXPECT_EQ(window.StatusLine(), foundation::Text(band.words)) << band.rating;
  }
  window.Tree().Select(0);
  window.vtreeEntriesChange();
  startup[3].rating = 5;
  EXPECT_EQ(window.StatusImage(), 5);
  EXPECT_EQ(window.StatusLine(), foundation::Text(text::RatingUnwanted));
  window.Tree().Select(2);
  test::Pump();
  EXPECT_EQ(window.NameLine(), L"Orphan - " + Plain(text::NoProgramFile));
  EXPECT_EQ(window.StatusLine(), foundation::Text(text::RatingUnknown));

  // An unticked entry keeps starting; Cancel would have left the list's own flags alone.
  window.Tree().Select(1);
  PressSpace(window.Tree().Handle());
  EXPECT_TRUE(startup[1].checked);
  window.showComment = [](Tfrmcomment& comment) {
    comment.Opinions().Select(2);
    comment.CommentEdit().SetText(L"Shows adverts at every start");
    comment.btnokClick();
    return IDOK;
  };
  window.lbcommentClick();
  EXPECT_EQ(startup[1].rating, 100);
  EXPECT_EQ(startup[1].comment, L"Shows adverts at every start");
  EXPECT_EQ(window.StatusLine(), foundation::Text(text::RatingUnwanted));
  test::Click(test::FindChild(window.Handle(), Caption(text::Ok)));
  EXPECT_THAT(std::vector<bool>({startup[0].checked, startup[1].checked, startup[2].checked, startup[3].checked}),
              ElementsAre(true, false, true, true));
}

// The words that the panels and the comment window show must say what the one-click pass does with the rating: an
// entry that the user calls needed stays, one that should not run is offered to be switched off.
TEST_F(ResultViews, TheWordsOfARatingSayWhatTheOneClickPassDoesWithIt) {
  const struct {
    int rating;
    std::wstring_view words;
  } kShown[] = {{80, L"Should not run"}, {65, L"Not needed"}, {50, L"Optional"}, {25, L"Useful"}, {0, L"Needed"}};
  for (const auto& shown : kShown) {
    EXPECT_EQ(foundation::Text(PanelBandOf(shown.rating).words), shown.words) << shown.rating;
  }

  const CommentEntry entry{L"Vendor Helper", L"C:\\helper.exe /bg", L"C:\\helper.exe", L"Run"};
  const struct {
    std::wstring_view words;
    bool offered;
  } kOpinions[] = {{L"Optional", false}, {L"Needed", false}, {L"Should not run", true}, {L"Not rated", false}};
  for (int i = 0; i < static_cast<int>(std::size(kOpinions)); ++i) {
    Tfrmcomment window(nullptr, entry);
    window.ShowModeless();
    test::Pump();
    wchar_t words[64] = {};
    ::SendMessageW(window.Opinions().Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(words));
    EXPECT_EQ(ui::PlainText(words), kOpinions[i].words) << i;
    window.Opinions().Select(i);
    window.btnokClick();
    // As the next one-click pass rates the entry, from what the window stored.
    const int rating = engines::RateStartupEntry({}, entry.name, entry.command, entry.filePath).rating;
    EXPECT_EQ(rating >= engines::kUnwantedRating, kOpinions[i].offered) << i;
  }
}

TEST_F(ResultViews, JunkOkStoresOneChoicePerTypeByItsNumber) {
  auto& junk = foundation::Results().junk;
  junk = {{L"", 734'003'200, 1'234, foundation::JunkType::kRecycleBin, true},
          {L"", 52'428'800, 311, foundation::JunkType::kTempFiles, false},
          {L"", 0, 0, foundation::JunkType::kInternetCache, true}};
  Tfrmjunk window(nullptr);
  window.ShowModeless();
  test::Pump();
  Shot(window.Handle(), L"junk-view");
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  EXPECT_TRUE(window.Box(0).Checked());
  EXPECT_FALSE(window.Box(1).Checked());
  EXPECT_NE(test::FindChild(window.Handle(), Plain(text::JunkTotal, L"1234", L"700.00 MB")), nullptr);
  test::Click(window.Box(0).Handle());
  test::Click(window.Box(1).Handle());
  test::Click(test::FindChild(window.Handle(), Caption(text::Ok)));
  EXPECT_FALSE(junk[0].selected);
  EXPECT_TRUE(junk[1].selected);
  EXPECT_TRUE(junk[2].selected);
  const auto key = platform::RegKey::Open(
      HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\OneClick\\Selected\\DiskCleaner");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadBool(L"0"), false);
  EXPECT_EQ(key->ReadBool(L"1"), true);
  EXPECT_EQ(key->ReadBool(L"2"), true);
}

TEST(CommentPage, EscapesEachValueOnceAndLeavesNoPlaceholderBehind) {
  const struct {
    std::wstring value, escaped;
  } kValues[] = {
      {L"<script>alert(1)</script>", L"&lt;script&gt;alert(1)&lt;/script&gt;"},
      {L"\"><img src=x onerror=y>", L"&quot;&gt;&lt;img src=x onerror=y&gt;"},
      {L"Tom & Jerry's", L"Tom &amp; Jerry&#39;s"},
      {L"&amp;", L"&amp;amp;"},
      {L"$comments $iname", L"$comments $iname"},
      {L"\u0416\u00e9 \U0001F600", L"\u0416\u00e9 \U0001F600"},
  };
  const std::wstring page =
      L"<p>$iname|$fname|$icommand|$startat</p><textarea>$comments</textarea>"
      L"<option $3selected><option $1selected><option $5selected><option $oselected>";
  for (const auto& [value, escaped] : kValues) {
    EXPECT_EQ(HtmlEscape(value), escaped);
    const CommentEntry entry{value, value, L"C:\\x\\" + value, value};
    const std::wstring filled = FillCommentPage(page, entry, {2, value});
    const std::wstring file = HtmlEscape(platform::FileNameOf(entry.filePath));
    EXPECT_EQ(filled, L"<p>" + escaped + L"|" + file + L"|" + escaped + L"|" + escaped + L"</p><textarea>" + escaped +
                          L"</textarea><option ><option ><option selected=\"selected\"><option >")
        << formats::ToUtf8(value);
  }
  EXPECT_EQ(UrlEncode(L"Tom & Jerry/\u00e9 a+b=c?"), L"Tom%20%26%20Jerry%2F%C3%A9%20a%2Bb%3Dc%3F");
  EXPECT_EQ(StartupLibraryAddress({L"My Tool", L"", L"C:\\Tools\\my tool.exe", L""}),
            L"https://www.tolvane.example/startuplibrary/My%20Tool=my%20tool.exe.html");
  EXPECT_THAT(
      (std::vector<int>{OpinionRating(0), OpinionRating(1), OpinionRating(2), OpinionRating(3), OpinionRating(-1)}),
      ElementsAre(50, 0, 100, -1, -1));
}

TEST_F(ResultViews, ACommentIsReadBackUnderTheNameItWasWrittenWith) {
  const CommentEntry entry{L"  Vendor Helper ", L" C:\\helper.exe /bg  ", L"C:\\helper.exe", L"Run"};
  {
    Tfrmcomment window(nullptr, entry);
    window.ShowModeless();
    test::Pump();
    Shot(window.Handle(), L"comment-window");
    EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
    EXPECT_EQ(window.Opinions().Selected(), 0);
    window.Opinions().Select(1);
    window.CommentEdit().SetText(L"Shows adverts | at every start");
    window.btnokClick();
    EXPECT_EQ(window.Rating(), 0);
  }
  EXPECT_EQ(CommentValueName(entry), L"Vendor Helper|C:\\helper.exe /bg");
  const StoredComment stored = ReadComment({L"Vendor Helper", L"C:\\helper.exe /bg", L"", L""});
  EXPECT_EQ(stored.opinion, 1);
  EXPECT_EQ(stored.text, L"Shows adverts | at every start");

  Tfrmcomment window(nullptr, entry);
  window.ShowModeless();
  test::Pump();
  EXPECT_EQ(window.Opinions().Selected(), 1);
  window.CommentEdit().SetText(L"<b>bold</b> & more");
  const auto page = window.MakeCommentPage();
  ASSERT_TRUE(page) << page.Error().Code();
  const auto html = platform::ReadTextFile(*page);
  ASSERT_TRUE(html);
  EXPECT_THAT(*html, HasSubstr(L"&lt;b&gt;bold&lt;/b&gt; &amp; more</textarea>"));
  EXPECT_THAT(*html, HasSubstr(L"<option value=\"0\" selected=\"selected\">"));
  EXPECT_THAT(*html, HasSubstr(L"C:\\helper.exe /bg"));
  EXPECT_THAT(*html, Not(HasSubstr(L"$")));
}

}  // namespace
}  // namespace dialogs
