#include <stdexcept>

#include "foundation/file_info.h"
#include "foundation/file_status.h"
#include "foundation/result_lists.h"
#include "foundation/shell_services.h"
#include "foundation/text_services.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/thread.h"
#include "support/support.h"

namespace foundation {
namespace {

class FailingWork : public platform::Worker {
 protected:
  void Execute() override { throw std::runtime_error("out of paper"); }
};

TEST(Services, AProgramSaysSoWhenItsWorkFailsWithAnExceptionInABoxOnlyWhileItShowsAWindow) {
  ASSERT_TRUE(foundation::StartProgram());
  // Unattended runs (a scheduled pass, a start into the notification area) show no window and must show no box.
  for (const bool shown : {true, false}) {
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"work", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                          nullptr, nullptr);
    ASSERT_TRUE(window);
    if (shown) ::ShowWindow(window, SW_SHOWNOACTIVATE);
    test::MessageBoxes boxes(shown ? std::vector<int>{IDOK} : std::vector<int>{});
    {
      FailingWork work;
      work.Start();
      work.WaitFor();
      EXPECT_TRUE(work.Failed());
    }
    ::DestroyWindow(window);
    ASSERT_EQ(boxes.shown().size(), shown ? 1u : 0u) << shown;
    if (!shown) continue;
    EXPECT_THAT(boxes.shown()[0].text, testing::HasSubstr(L"out of paper"));
    EXPECT_TRUE(boxes.shown()[0].flags & MB_ICONERROR);
  }
  // A worker whose owner tells its fault among its results stays out of the reporter's way.
  test::MessageBoxes boxes;
  const HWND window = ::CreateWindowExW(0, L"STATIC", L"work", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                        nullptr, nullptr, nullptr, nullptr);
  {
    FailingWork work;
    work.TellFaultItself();
    work.Start();
    work.WaitFor();
    EXPECT_TRUE(work.Failed());
  }
  ::DestroyWindow(window);
  platform::Worker::SetFaultReporter(nullptr);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(Services, FormatsSizesRoundingHalfToEven) {
  const platform::NumberSeparators english{L".", L","}, german{L",", L"."};
  struct Case {
    int64_t size;
    std::wstring_view text;
  };
  const Case cases[] = {
      {0, L"0 Byte"},
      {1023, L"1023 Byte"},
      {1024, L"1.00 KB"},
      {1152, L"1.12 KB"},  // 1.125: the even neighbour is below
      {1408, L"1.38 KB"},  // 1.375: the even neighbour is above
      {1048575, L"1,024.00 KB"},
      {1048576, L"1.00 MB"},
      {1073741823, L"1,024.00 MB"},
      {1073741824, L"1.00 GB"},
      {INT64_MAX, L"8,589,934,592.00 GB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSize(c.size, english), c.text) << c.size;
  EXPECT_EQ(FormatSize(1536 * 1024 * 1024LL, german), L"1,50 GB");
  EXPECT_EQ(FormatSize(1073741823, german), L"1.024,00 MB");
  EXPECT_EQ(FormatSize(1024), L"1" + platform::UserNumberSeparators().decimal + L"00 KB");
}

TEST(Services, CutsAndFindsText) {
  EXPECT_EQ(LastPos(L"\\", L"C:\\a\\b"), 5u);
  EXPECT_EQ(LastPos(L"x", L"abc"), 0u);
  EXPECT_EQ(CutTail(L"name.lnk", 4), L"name");
  EXPECT_EQ(CutTail(L"ab", 5), L"");
  EXPECT_EQ(RemoveTrailingSlash(L"a//"), L"a/");
}

TEST(Services, ComparesDateTimeTexts) {
  const platform::DateTimeOrder us, german{platform::DateTimeOrder::kDayMonthYear, L"", L""};
  EXPECT_EQ(CompareDateTimeStr(L"12/31/99 11:00:00 PM", L"1/1/00 1:00:00 AM", us), -1);
  EXPECT_EQ(CompareDateTimeStr(L"5/6/2024 1:00:00 PM", L"5/6/2024 11:00:00 AM", us), 1);
  EXPECT_EQ(CompareDateTimeStr(L"5/6/2024 12:30:00 AM", L"5/6/2024 1:00:00 AM", us), -1);
  EXPECT_EQ(CompareDateTimeStr(L"05.06.2024 10:00:00", L"06.05.2024 09:00:00", german), 1);  // June, May
  EXPECT_EQ(CompareDateTimeStr(L"5/6/2024 1:00:00 PM", L"05/06/2024 13:00:00", us), 0);
  EXPECT_EQ(CompareDateTimeStr(L"never", L"1/1/80", us), -1);
  FILETIME invalid{0xFFFFFFFF, 0xFFFFFFFF}, valid;
  ::GetSystemTimeAsFileTime(&valid);
  EXPECT_EQ(FileTimeToStr(invalid), L"01/01/80 12:00:00 AM");
  EXPECT_EQ(CompareDateTimeStr(FileTimeToStr(valid), L"1/1/2020 0:00:00"), 1);
}

TEST(Services, RunsAProgramAndWaitsForItsExitCode) {
  // 259 is also what a running process reports; a program that ends with it must not be waited for forever.
  EXPECT_EQ(RunAndWait(L"cmd.exe", L"/c exit 259", L"", ShowAs::kMinimized), 259u);
  EXPECT_EQ(RunAndWait(L"cmd.exe", L"/c exit 3", L""), 3u);
  // A program that ends with -1 ran; only one that could not be started gives nothing.
  EXPECT_EQ(RunAndWait(L"cmd.exe", L"/c exit -1", L""), 0xFFFFFFFFu);
  EXPECT_EQ(RunAndWait(L"C:\\no such program.exe", L"", L""), std::nullopt);
}

TEST(Services, ReadsVersionInformation) {
  const std::wstring self = platform::ProgramFile();
  const auto info = GetFileInfo(self, L"ProductVersion");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->companyName, L"RivurivIrer");
  EXPECT_EQ(info->productName, L"Tolvane Utilities");
  EXPECT_EQ(info->originalFileName, L"foundation_test.exe");
  EXPECT_EQ(info->extra, info->productVersion);
  EXPECT_EQ(GetFileVersionMS(self), 1u << 16);
  EXPECT_EQ(GetVersionValue(self, L"ProductName"), L"Tolvane Utilities");
  EXPECT_EQ(GetVersionValue(self, L"NoSuchString"), L"");
  test::ScratchFolder scratch;
  scratch.Write(L"plain.txt", "12345");
  EXPECT_FALSE(GetFileInfo(scratch / L"plain.txt"));
  EXPECT_EQ(GetFileVersionMS(scratch / L"plain.txt"), 0u);
  EXPECT_EQ(GetFileSize64(scratch / L"plain.txt"), 5);
  EXPECT_EQ(GetFileSize64(scratch / L"missing.txt"), 0);
}

TEST(Services, NamesTheTypeOfAFileThatIsNotThere) {
  EXPECT_FALSE(GetFileTypeName(L"C:\\nowhere\\letter.txt").empty());
  EXPECT_FALSE(GetFileTypeName(L"C:\\nowhere\\README").empty());
  EXPECT_LE(GetFileTypeName(L"x.txt").size(), 80u);
}

TEST(Services, ClearingTheResultsEmptiesEveryListButTheExclusions) {
  ResultLists lists;
  lists.Clear();
  lists.registry.push_back({.key = L"Software\\X", .kind = IssueKind::kValue});
  lists.junk.push_back({.size = int64_t{1} << 40, .junkType = JunkType::kTempFiles});
  lists.privacyReport.push_back(L"line");
  lists.exclusions.ignoredIssues.push_back(L"kept");
  EXPECT_TRUE(lists.registry[0].checked);
  EXPECT_EQ(lists.registry[0].number1, -1);
  lists.Clear();
  EXPECT_TRUE(lists.registry.empty() && lists.junk.empty() && lists.privacyReport.empty());
  EXPECT_EQ(lists.exclusions.ignoredIssues.size(), 1u);
}

}  // namespace
}  // namespace foundation

namespace foundation {
namespace {

TEST(Services, ReachesHtmlHelpEvenWithoutAHelpFile) {
  EXPECT_TRUE(ShowHelp(nullptr, help_page::kCorvand));
  test::Pump();
}

}  // namespace
}  // namespace foundation
