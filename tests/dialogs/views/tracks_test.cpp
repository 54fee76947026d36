// The tracks selection and its groups, and the keep-lists of cookies and typed addresses with their deletions.
#include "dialogs/texts.h"
#include "dialogs/tracks/tracks_options.h"
#include "dialogs/tracks/tracks_window.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/registry.h"
#include "views_support.h"

namespace dialogs {
namespace {

namespace privacy = engines::privacy;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class FakeStores : public privacy::TrackStores {
 public:
  Status WalkUrlCache(const std::function<bool(const privacy::CacheEntry&)>& visit) override {
    for (const auto& entry : entries) {
      if (!visit(entry)) break;
    }
    return {};
  }
  Status DeleteCacheEntry(std::wstring_view sourceUrl) override {
    std::erase_if(entries, [&](const privacy::CacheEntry& entry) { return entry.sourceUrl == sourceUrl; });
    deleted.emplace_back(sourceUrl);
    return {};
  }
  Result<int64_t> CountUrlHistory() override { return int64_t{0}; }
  Status ClearUrlHistory() override { return {}; }
  privacy::HelperAnswer CountFormData() override { return {}; }
  privacy::HelperAnswer CleanFormData() override { return {}; }
  int64_t ClipboardSize() override { return 0; }
  Status ClearClipboard() override { return {}; }
  Result<int64_t> RecycleBinSize() override { return int64_t{0}; }
  Status EmptyRecycleBin() override { return {}; }

  std::vector<privacy::CacheEntry> entries;
  std::vector<std::wstring> deleted;
};

privacy::CacheEntry Cookie(std::wstring source, DWORD hits) {
  privacy::CacheEntry entry;
  entry.sourceUrl = std::move(source);
  entry.type = 0x100000;
  entry.hitRate = hits;
  entry.modified = {0x10000000, 0x01DB0000};
  entry.expires = {0x10000000, 0x01DD0000};
  return entry;
}

class Tracks : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  test::ScratchRegistry registry_;
};

TEST_F(Tracks, AMissingSelectionTicksNothingAndOkWritesEveryArea) {
  TfrmPrivacy window(nullptr, privacy::SelectionStore::kOneClick);
  window.ShowModeless();
  test::Pump();
  Shot(window.Handle(), L"tracks-selection");
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  // The first area is selected and described.
  EXPECT_EQ(window.Description(), Plain(foundation::TextId{18025}));
  test::Click(test::FindChild(window.Handle(), Caption(text::Ok)));
  const privacy::NameSet none = privacy::ReadSelection(privacy::SelectionStore::kOneClick);
  EXPECT_TRUE(none.empty());
  const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, privacy::SelectionKey(privacy::SelectionStore::kOneClick));
  ASSERT_TRUE(key);
  const formats::Strings names = key->ValueNames().Or({});
  EXPECT_TRUE(formats::ListsText(names, L"101") && formats::ListsText(names, L"206") &&
              formats::ListsText(names, L"407"));
  // The junk areas are the junk clean's.
  EXPECT_FALSE(formats::ListsText(names, L"106") || formats::ListsText(names, L"107") ||
               formats::ListsText(names, L"205"));
}

TEST_F(Tracks, GroupsShowWhetherAllSomeOrNoneOfTheirAreasAreTicked) {
  ASSERT_TRUE(privacy::WriteSelection(privacy::SelectionStore::kLogon, {{L"201", true},
                                                                        {L"202", true},
                                                                        {L"203", true},
                                                                        {L"204", true},
                                                                        {L"206", true},
                                                                        {L"101", true},
                                                                        {L"102", false}}));
  TfrmPrivacy window(nullptr, privacy::SelectionStore::kLogon, L"Privacy tracks found\r\n\r\nRecent Documents: 12");
  window.ShowModeless();
  test::Pump();
  Shot(window.Handle(), L"tracks-selection-report");
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  ui::TreeGrid& tree = window.Tree();
  // Rows 0 to 3 are the groups: Windows has some, Internet Explorer all, Firefox none.
  EXPECT_EQ(window.CheckOf(0), ui::Check::kMixed);
  EXPECT_EQ(window.CheckOf(1), ui::Check::kChecked);
  EXPECT_EQ(window.CheckOf(3), ui::Check::kUnchecked);
  // The groups stay open, whichever way the user tries to close one.
  tree.Select(0);
  ::SendMessageW(tree.Handle(), WM_KEYDOWN, VK_LEFT, 0);
  ::SendMessageW(tree.Handle(), WM_CHAR, L'-', 0);
  tree.Expand(1, false);
  EXPECT_TRUE(tree.IsExpanded(0) && tree.IsExpanded(1));
  // Ticking Firefox's group ticks all its areas, and OK writes them.
  tree.Select(3);
  PressSpace(tree.Handle());
  test::Click(test::FindChild(window.Handle(), Caption(text::Ok)));
  const privacy::NameSet chosen = privacy::ReadSelection(privacy::SelectionStore::kLogon);
  for (const wchar_t* id : {L"101", L"201", L"206", L"401", L"404", L"407"}) EXPECT_TRUE(chosen.contains(id)) << id;
  EXPECT_FALSE(chosen.contains(L"102"));
}

TEST_F(Tracks, DeletingUntickedCookiesAndAddressesKeepsExactlyTheTickedOnes) {
  auto stores = std::make_shared<FakeStores>();
  stores->entries = {Cookie(L"Cookie:user@www.bank.example/", 12), Cookie(L"Cookie:user@ads.tracker.example/", 340),
                     Cookie(L"Cookie:user@news.example/sport/", 3)};
  privacy::CacheEntry page;
  page.sourceUrl = L"http://news.example/index.html";
  stores->entries.push_back(page);
  ASSERT_TRUE(privacy::SaveKeepLists({{L"www.bank.example"}, {L"http://mail.example/"}}));
  auto urls = platform::RegKey::Create(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\TypedURLs");
  ASSERT_TRUE(urls);
  ASSERT_TRUE(urls->WriteString(L"url1", L"http://mail.example/"));
  ASSERT_TRUE(urls->WriteString(L"url2", L"http://ads.tracker.example/offer?id=1"));

  Tfrmoptions window(nullptr, stores);
  window.ShowModeless();
  test::Pump();
  Shot(window.Handle(), L"tracks-options");
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());
  ASSERT_EQ(window.Cookies().ShownCount(), 3u);
  EXPECT_TRUE(window.CookieRows().Ticked(0));
  EXPECT_FALSE(window.CookieRows().Ticked(1));
  EXPECT_EQ(window.CookieRows().At(2).cells[Tfrmoptions::kSite], L"news.example/sport");
  // The user keeps the news site too.
  window.Cookies().Select(2);
  PressSpace(window.Cookies().Handle());
  window.btndeletecookiesClick();
  EXPECT_THAT(stores->deleted, ElementsAre(L"Cookie:user@ads.tracker.example/"));
  EXPECT_EQ(window.Cookies().ShownCount(), 2u);
  EXPECT_THAT(privacy::ReadKeepLists().cookies, UnorderedElementsAre(L"news.example/sport", L"www.bank.example"));

  ASSERT_EQ(window.Addresses().ShownCount(), 2u);
  window.btndeleteurlsClick();
  const auto left = platform::RegKey::Open(HKEY_CURRENT_USER, L"Software\\Microsoft\\Internet Explorer\\TypedURLs");
  EXPECT_THAT(left->ValueNames().Or({}), ElementsAre(L"url1"));
  EXPECT_THAT(privacy::ReadKeepLists().typedUrls, ElementsAre(L"http://mail.example/"));
  EXPECT_EQ(window.Addresses().ShownCount(), 1u);
}

}  // namespace
}  // namespace dialogs
