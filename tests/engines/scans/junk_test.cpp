#include "engines/junk/junk_clean.h"

#include <wininet.h>

#include "engines/junk/url_cache.h"
#include "foundation/globals.h"
#include "platform/files.h"
#include "support/support.h"

namespace engines {
namespace {

using foundation::JunkType;
using testing::ElementsAre;

class Junk : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(foundation::InitGlobals()); }

  std::vector<JunkData> Scan(const JunkScanOptions& options) {
    std::vector<JunkData> found;
    EXPECT_TRUE(ScanJunk(options, {}, progress, [&](JunkData item) { found.push_back(item); }));
    return found;
  }
  JunkData TempTotal(const formats::Strings& folders) {
    const auto found = Scan({.types = {JunkType::kTempFiles}, .tempFolders = folders});
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? JunkData{} : found[0];
  }
  void Seed(std::wstring_view name, std::string_view content, double days) {
    scratch.Write(name, content);
    test::Age(scratch / name, days);
  }

  test::ScratchFolder scratch;
  platform::Progress progress;
};

TEST_F(Junk, ATempFolderIsCountedOnceWhateverItIsCalled) {
  const std::wstring folder = platform::ExcludeTrailingSlash(scratch.Path());
  const std::pair<formats::Strings, formats::Strings> cases[] = {
      {{scratch.Path(), formats::Upper(folder)}, {scratch.Path()}},
      {{folder + L"\\inner", folder, L""}, {folder}},
      {{folder, folder + L"\\inner\\"}, {folder}},
      {{folder + L"\\a", folder + L"\\b"}, {folder + L"\\a", folder + L"\\b"}},
      // A drive root holds every folder of its drive.
      {{folder, L"C:\\"}, {L"C:\\"}},
      {{L"c:\\", folder + L"\\inner"}, {L"c:\\"}},
  };
  for (const auto& [folders, distinct] : cases) EXPECT_EQ(DistinctFolders(folders), distinct);

  Seed(L"old.tmp", "12345", 3);
  Seed(L"deep\\old.tmp", "123", 3);
  Seed(L"young.tmp", "1", 1);
  const JunkData total = TempTotal({scratch.Path(), formats::Upper(folder)});
  EXPECT_EQ(total.count, 2);
  EXPECT_EQ(total.size, 8);
  EXPECT_EQ(total.junkType, JunkType::kTempFiles);
  EXPECT_GE(progress.Read().position, 0);
  EXPECT_LE(progress.Read().position, 100);
}

TEST_F(Junk, TheCleanDeletesWhatTheScanCountedAndKeepsTheTempFolders) {
  Seed(L"old.tmp", "12345", 3);
  Seed(L"deep\\er\\old.tmp", "123", 3);
  Seed(L"young.tmp", "1", 1);
  Seed(L"kept\\young.tmp", "1", 1);
  const std::wstring gone = scratch / L"removed meanwhile\\";
  // Nothing to count anywhere: the bar must still stay within bounds.
  std::vector<JunkData> items = {{.junkType = JunkType::kRecycleBin, .selected = true},
                                 {.junkType = JunkType::kTempFiles, .selected = true},
                                 {.junkType = JunkType::kInternetCache, .selected = false}};
  std::vector<JunkFailure> failures;
  EXPECT_TRUE(CleanJunk(items, {.tempFolders = {scratch.Path(), gone}}, {}, progress,
                        [&](JunkFailure failure) { failures.push_back(failure); }));
  EXPECT_TRUE(failures.empty()) << formats::ToUtf8(failures.empty() ? L"" : failures[0].message);
  // Two of three items' shares, as the last one is not selected.
  EXPECT_EQ(progress.Read().position, 66);
  for (const wchar_t* deleted : {L"old.tmp", L"deep"}) EXPECT_FALSE(platform::Attributes(scratch / deleted));
  for (const wchar_t* kept : {L"young.tmp", L"kept\\young.tmp"}) EXPECT_TRUE(platform::FileExists(scratch / kept));
  EXPECT_TRUE(platform::FolderExists(gone));
  EXPECT_EQ(TempTotal({scratch.Path()}).count, 0);
}

TEST_F(Junk, ALinkInsideTheTempFolderLeavesItsTargetUntouched) {
  // The sandbox's C:\links\outside leads to C:\linked; were the link followed, its old file would count and go.
  test::Age(L"C:\\linked\\target.txt", 5);
  test::Age(L"C:\\linked", 5);
  EXPECT_EQ(TempTotal({L"C:\\links\\"}).size, 0);
  Ignore(CleanJunk({{.junkType = JunkType::kTempFiles, .selected = true}}, {.tempFolders = {L"C:\\links\\"}}, {},
                   progress, {}));
  const formats::Bytes kept = test::ReadFileBytes(L"C:\\linked\\target.txt");
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "keep\n");
}

TEST_F(Junk, NeverCleansARootOrTheSystem) {
  std::vector<JunkFailure> failures;
  EXPECT_FALSE(CleanJunk({{.junkType = JunkType::kTempFiles, .selected = true}},
                         {.tempFolders = {L"C:\\", foundation::Globals().windowsDir}}, {}, progress,
                         [&](JunkFailure failure) { failures.push_back(failure); }));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].why, error::AccessDenied);
  EXPECT_FALSE(failures[0].message.empty());
  EXPECT_TRUE(platform::FileExists(foundation::Globals().systemDir + L"kernel32.dll"));
}

TEST_F(Junk, TotalsAndClearsTheUrlCache) {
  const std::wstring url = L"http://example.invalid/tolvane-junk-test.png";
  std::wstring local(MAX_PATH, L'\0');
  ASSERT_TRUE(::CreateUrlCacheEntryW(url.c_str(), 6, L"png", local.data(), 0));
  local.resize(local.find(L'\0'));
  ASSERT_TRUE(platform::WriteWholeFile(local, formats::AsBytes("123456")));
  const FILETIME never{};
  ASSERT_TRUE(::CommitUrlCacheEntryW(url.c_str(), local.c_str(), never, never, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr,
                                     nullptr));
  const auto found = Scan({.types = {JunkType::kInternetCache}, .selected = {}});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_GE(found[0].count, 1);
  EXPECT_GE(found[0].size, 6);
  EXPECT_TRUE(found[0].selected);

  EXPECT_TRUE(CleanJunk(found, {}, {}, progress, {}));
  EXPECT_EQ(progress.Read().position, 100);
  EXPECT_EQ(Scan({.types = {JunkType::kInternetCache}})[0].count, 0);
}

}  // namespace
}  // namespace engines
