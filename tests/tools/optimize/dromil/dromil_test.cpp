#include <map>

#include "dialogs/views/comment_window.h"
#include "dromil/block_list_window.h"
#include "dromil/control.h"
#include "dromil/details_window.h"
#include "dromil/dromil_window.h"
#include "dromil/process_list.h"
#include "dromil/rules.h"
#include "dromil/settings.h"
#include "dromil/submit_page.h"
#include "dromil/texts.h"
#include "foundation/globals.h"
#include "platform/cpu_load.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "support/support.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace dromil {
namespace {

using namespace std::chrono_literals;
constexpr uint64_t kSecond = 10'000'000;

// Processes as a test sets them, and processor times that make the load what the test says.
class StandInSystem : public ProcessSystem {
 public:
  struct Process {
    ProcessEntry entry;
    ProcessFacts facts;
  };
  std::vector<Process> processes;
  int snapshots = 0;

  Result<std::vector<ProcessEntry>> Snapshot() override {
    ++snapshots;
    std::vector<ProcessEntry> entries;
    for (const Process& process : processes) entries.push_back(process.entry);
    return entries;
  }
  ProcessFacts Query(uint32_t processId, bool) override {
    for (const Process& process : processes) {
      if (process.entry.processId == processId) return process.facts;
    }
    return {};
  }
  std::wstring Arguments(uint32_t processId) override { return L" /id " + std::to_wstring(processId); }
  FileFacts File(std::wstring_view path) override { return {L"About " + platform::FileNameOf(path), L"Maker", 1}; }
  uint64_t Now() override { return 400ull * 365 * 86'400 * kSecond; }
  uint64_t UptimeMilliseconds() override { return 1000; }
};

class StandInCounters : public platform::CounterSource {
 public:
  // The busy share of the next interval, in percent.
  int busy = 50;
  LONG ReadPerformanceData(uint8_t*, DWORD&) override { return ERROR_FILE_NOT_FOUND; }
  bool ReadSystemTimes(uint64_t& idle, uint64_t& kernel, uint64_t& user) override {
    idle_ += static_cast<uint64_t>(100 - busy);
    total_ += 100;
    idle = idle_;
    kernel = total_;
    user = 0;
    return true;
  }

 private:
  uint64_t idle_ = 0, total_ = 0;
};

StandInSystem::Process Running(uint32_t id, std::wstring exe, uint64_t created, uint64_t cpu, uint32_t threads = 1) {
  return {{id, 4, threads, 8, std::move(exe)}, {true, L"C:\\Programs\\x.exe", created, cpu, 0, 5ull << 30}};
}

struct Pass {
  StandInSystem system;
  StandInCounters* counters = new StandInCounters;
  platform::CpuLoad cpu{std::unique_ptr<platform::CounterSource>(counters)};
  DisplayNames names;
  uint32_t serial = 1;
  ProcessList list;

  const ProcessList& Run(std::stop_token stop = {}) {
    PassContext context{system, &cpu, names, [](const std::wstring&) { return 70; }, true};
    list = RefreshPass(list, context, serial, stop);
    return list;
  }
  const ProcessRecord* Find(uint32_t id) const {
    for (const ProcessRecord& record : list.records) {
      if (record.processId == id) return &record;
    }
    return nullptr;
  }
};

TEST(DromilPass, MatchesProcessesAcrossPassesAndTellsReusedIdsApart) {
  Pass pass;
  pass.system.processes = {Running(0, L"[System Process]", 0, 0), Running(8, L"a.exe", 100, 0, 3),
                           Running(9, L"b.exe", 200, 0)};
  pass.Run();
  ASSERT_EQ(pass.list.records.size(), 3u);
  const uint32_t a = pass.Find(8)->serial, b = pass.Find(9)->serial;
  EXPECT_EQ(pass.Find(8)->arguments, L" /id 8");
  EXPECT_EQ(pass.Find(8)->rating, 70);
  EXPECT_EQ(pass.Find(8)->displayName, L"About x.exe");
  EXPECT_EQ(pass.Find(0)->displayName, L"System Idle Process");
  // The same ids: 8 is the same process with more threads; 9 is a new process of the same program that got the
  // ended one's id; and 10 is new.
  pass.system.processes[1].entry.threadCount = 7;
  pass.system.processes[2].facts.creationTime = 900;
  pass.system.processes.push_back(Running(10, L"c.exe", 300, 0));
  pass.Run();
  ASSERT_EQ(pass.list.records.size(), 4u);
  EXPECT_EQ(pass.Find(8)->serial, a);
  EXPECT_EQ(pass.Find(8)->threadCount, 7u);
  EXPECT_NE(pass.Find(9)->serial, b);
  EXPECT_EQ(pass.Find(9)->creationTime, 900u);
  // An ended process leaves the list.
  pass.system.processes.erase(pass.system.processes.begin() + 1);
  pass.Run();
  EXPECT_EQ(pass.Find(8), nullptr);
  EXPECT_EQ(pass.list.records.size(), 3u);
}

TEST(DromilPass, AStoppedPassDropsNoLivingProcess) {
  Pass pass;
  pass.system.processes = {Running(8, L"a.exe", 100, 0), Running(9, L"b.exe", 200, 0)};
  pass.Run();
  std::stop_source stop;
  stop.request_stop();
  const ProcessList& stopped = pass.Run(stop.get_token());
  EXPECT_FALSE(stopped.complete);
  EXPECT_EQ(stopped.records.size(), 2u);
}

TEST(DromilPass, SharesFollowTheLoadOfAllProcessorsAndCpuTimeGoesPastADay) {
  Pass pass;
  pass.system.processes = {Running(0, L"[System Process]", 0, 0), Running(8, L"a.exe", 100, 25 * 3600 * kSecond),
                           Running(9, L"b.exe", 200, 0)};
  pass.Run();
  // a used 3 s and b 1 s of the interval, in which the processors were 40 % busy.
  pass.system.processes[1].facts.kernelTime += 3 * kSecond;
  pass.system.processes[2].facts.kernelTime += kSecond;
  pass.counters->busy = 40;
  pass.Run();
  EXPECT_DOUBLE_EQ(pass.list.systemCpuPercent, 40);
  EXPECT_DOUBLE_EQ(pass.Find(8)->cpuPercent, 30);
  EXPECT_DOUBLE_EQ(pass.Find(9)->cpuPercent, 10);
  EXPECT_DOUBLE_EQ(pass.Find(0)->cpuPercent, 60);
  EXPECT_EQ(FormatCpuTime(pass.Find(8)->cpuSeconds), L"25:00:03");
  EXPECT_EQ(FormatMemoryKb(pass.Find(8)->workingSet, L","), L"5,242,880 KB");
  // A quiet pass adds 0, and the history keeps the last 101 values.
  for (int i = 0; i < 120; ++i) pass.Run();
  EXPECT_EQ(pass.Find(8)->history.size(), kHistoryLength);
  EXPECT_DOUBLE_EQ(pass.Find(8)->history.back(), 0);
  EXPECT_DOUBLE_EQ(pass.Find(0)->history.back(), 60);
}

TEST(DromilRules, TheShippedRatingsRateTheProgramsOfTheStartupListAlike) {
  const RatingRules rules = LoadRatingRules(platform::ProgramFolder());
  // On the startup list's scale: Windows' own 0, needed up to 20, optional 40 to 60, not needed from 61 on; a name
  // that many programs share is not rated.
  const std::pair<std::wstring_view, int> rated[] = {
      {L"C:\\Program Files\\Microsoft Security Client\\msseces.exe", 5},
      {L"C:\\Program Files\\McAfee\\Common Framework\\UpdaterUI.exe", 10},
      {L"C:\\Program Files\\Other Vendor\\UpdaterUI.exe", -1},
      {L"C:\\windows\\system32\\ctfmon.exe", 0},
      {L"C:\\Program Files\\iTunes\\iTunesHelper.exe", 50},
      {L"C:\\Program Files\\uTorrent\\uTorrent.exe", 50},
      {L"C:\\Program Files\\Java\\jre6\\bin\\jusched.exe", 80},
      {L"C:\\Program Files\\Common Files\\Real\\Update_OB\\realsched.exe", 85},
      {L"C:\\Program Files\\Save\\Save.exe", 95},
      {L"C:\\Games\\Save.exe", -1},
      {L"C:\\windows\\system32\\rundll32.exe", -1},
      {L"C:\\windows\\system32\\svchost.exe", 0},
  };
  for (const auto& [path, rating] : rated) EXPECT_EQ(rules.RatingOf(path), rating) << formats::ToUtf8(path);
}

TEST(DromilRules, ArgumentsRatingsColumnsAndTheDebuggerValue) {
  const std::pair<std::wstring_view, std::wstring_view> arguments[] = {
      {L"\"C:\\Program Files\\a.exe\" -x y", L" -x y"}, {L"C:\\a.exe -x", L"-x"}, {L"C:\\a.exe", L""}, {L"", L""}};
  for (const auto& [line, expected] : arguments) EXPECT_EQ(ArgumentsOf(line), expected) << formats::ToUtf8(line);

  const RatingRules rules({L"good.exe=90", L"a>b.exe=10", L"vendor\\tool.exe=30", L"good.exe=80"});
  EXPECT_EQ(rules.RatingOf(L"C:\\x\\GOOD.EXE"), 80);
  EXPECT_EQ(rules.RatingOf(L"C:\\x\\a=b.exe"), 10);
  EXPECT_EQ(rules.RatingOf(L"C:\\Vendor\\tool.exe"), 30);
  EXPECT_EQ(rules.RatingOf(L"C:\\other\\tool.exe"), -1);
  const std::pair<std::wstring_view, int> opinions[] = {{L"0|fine", 50}, {L"1|", 0},  {L"2|x", 100},
                                                        {L"3|", -1},     {L"7|", 80}, {L"no bar", 80}};
  for (const auto& [stored, rating] : opinions)
    EXPECT_EQ(RatingWithOpinion(80, stored), rating) << formats::ToUtf8(stored);

  EXPECT_EQ(ColumnText(DefaultColumns()), L"0,1,5,6,7,");
  ColumnSet all{};
  all.fill(true);
  EXPECT_EQ(ColumnText(all), L"0,1,2,3,4,5,6,7,89");
  EXPECT_EQ(ColumnsOf(L"0,1,2,3,4,5,6,7,89"), all);
  EXPECT_EQ(ColumnsOf(L""), DefaultColumns());

  EXPECT_TRUE(IsProtected(L"SVCHOST.EXE"));
  EXPECT_FALSE(IsProtected(L"notepad.exe"));
  EXPECT_EQ(DebuggerValue(L"C:\\Program Files\\Dromil.exe"), L"\"C:\\Program Files\\Dromil.exe\"");
  EXPECT_TRUE(IsOurDebugger(L"\"c:\\program files\\dromil.exe\"", L"C:\\Program Files\\Dromil.exe"));
  EXPECT_TRUE(IsOurDebugger(L"C:\\Program Files\\Dromil.exe", L"C:\\Program Files\\Dromil.exe"));
  EXPECT_FALSE(IsOurDebugger(L"\"C:\\Other\\taskman.exe\"", L"C:\\Program Files\\Dromil.exe"));
}

TEST(DromilPage, EscapesEveryValueAndMarksTheOpinion) {
  const ProgramOpinion opinion{L"a<b>.exe", L"P&Q", L"\"Co\"", L"$comments", 2, L"</textarea><script>x</script>"};
  const std::wstring page = FillSubmitPage(
      L"$iprocess|$iproduct|$icompany|$idesc|$3selected|$1selected|$5selected|$oselected|$comments", opinion);
  EXPECT_EQ(page,
            L"a&lt;b&gt;.exe|P&amp;Q|&quot;Co&quot;|$comments|||selected=\"selected\"||"
            L"&lt;/textarea&gt;&lt;script&gt;x&lt;/script&gt;");
  EXPECT_EQ(ProcessLibraryAddress(L"C:\\x\\my app&?.exe"),
            L"https://www.tolvane.example/processlibrary/process/my%20app%26%3F.exe.html");
}

class DromilRegistry : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(foundation::InitGlobals()); }
  test::ScratchRegistry user_, machine_{HKEY_LOCAL_MACHINE};
};

TEST_F(DromilRegistry, ReplacesTheTaskManagerQuotedAndRemovesOnlyItsOwnValue) {
  const std::wstring program = L"C:\\Program Files\\Tolvane\\Dromil.exe";
  ASSERT_TRUE(ReplaceTaskManager(program, true));
  auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, kTaskManagerKey, KEY_READ | KEY_WRITE);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ReadString(L"Debugger"), L"\"" + program + L"\"");
  EXPECT_TRUE(ReplacesTaskManager(program));
  ASSERT_TRUE(ReplaceTaskManager(program, false));
  EXPECT_FALSE(key->HasValue(L"Debugger"));
  // Another program's replacement stays.
  ASSERT_TRUE(key->WriteString(L"Debugger", L"\"C:\\Other\\taskman.exe\""));
  ASSERT_TRUE(ReplaceTaskManager(program, false));
  EXPECT_EQ(key->ReadString(L"Debugger"), L"\"C:\\Other\\taskman.exe\"");
  EXPECT_FALSE(ReplacesTaskManager(program));
}

TEST_F(DromilRegistry, KeepsColumnsOnTopAndTheBlockedList) {
  DromilSettings first = LoadSettings();
  EXPECT_EQ(first.columns, DefaultColumns());
  EXPECT_FALSE(first.alwaysOnTop);
  first.columns[kCompany] = true;
  first.alwaysOnTop = true;
  first.blocked.Add(L"ads.exe");
  first.blocked.Add(L"toolbar.exe");
  ASSERT_TRUE(SaveSettings(first));
  DromilSettings second = LoadSettings();
  EXPECT_EQ(second.columns, first.columns);
  EXPECT_TRUE(second.alwaysOnTop);
  EXPECT_EQ(second.blocked.Names(), (formats::Strings{L"ads.exe", L"toolbar.exe"}));
  second.blocked.Remove(L"ADS.EXE");
  ASSERT_TRUE(SaveSettings(second));
  EXPECT_EQ(LoadSettings().blocked.Names(), formats::Strings{L"toolbar.exe"});
  ASSERT_TRUE(StoreOpinion(L"C:\\x\\a.exe", 1, L"adware"));
  EXPECT_EQ(RatingOf(RatingRules({L"a.exe=90"}), L"C:\\x\\a.exe"), 0);
}

// A child process of the test: started, then ended or found gone.
class Child {
 public:
  explicit Child(std::wstring_view arguments = L"60") {
    std::wstring line = L"\"C:\\Tolvane\\fixtures\\lingers.exe\" " + std::wstring(arguments);
    STARTUPINFOW startup{sizeof startup};
    PROCESS_INFORMATION info{};
    created_ = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info);
    process_.Reset(info.hProcess);
    platform::Handle thread(info.hThread);
    id_ = info.dwProcessId;
    // Its modules are listed once it has loaded them.
    if (created_) ::WaitForInputIdle(info.hProcess, 2000);
  }
  ~Child() {
    if (process_) ::TerminateProcess(process_.Get(), 1);
  }
  bool Created() const { return created_; }
  uint32_t Id() const { return id_; }
  bool Ended(std::chrono::milliseconds wait = 5s) const {
    return ::WaitForSingleObject(process_.Get(), static_cast<DWORD>(wait.count())) == WAIT_OBJECT_0;
  }

 private:
  platform::Handle process_;
  uint32_t id_ = 0;
  bool created_ = false;
};

class DromilWindow : public DromilRegistry {};

// Screenshots at 100 % and at 150 % keep their own names.
std::wstring Shot(std::wstring_view name) { return std::wstring(name) + (ui::ScreenDpi() > 96 ? L"-150" : L"-100"); }

dialogs::Tfrmcomment* ShownCommentWindow() {
  dialogs::Tfrmcomment* found = nullptr;
  for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
    if (auto* comment = dynamic_cast<dialogs::Tfrmcomment*>(ui::Window::FromHandle(window))) found = comment;
  }
  return found;
}

TEST_F(DromilWindow, ListsEndsAndBlocksARealChildAndShowsItsCommandLineAndModules) {
  Child child(L"60 --name \"two words\"");
  ASSERT_TRUE(child.Created());
  TfrmDromil window;
  window.ShowModeless();
  window.RunPass();
  ASSERT_TRUE(window.SelectProcess(child.Id()));
  const ProcessRecord* record = window.SelectedRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(formats::SameText(record->fileName, L"lingers.exe"));
  EXPECT_TRUE(formats::SameText(record->imagePath, L"C:\\Tolvane\\fixtures\\lingers.exe"));
  EXPECT_EQ(record->arguments, L" 60 --name \"two words\"");
  EXPECT_GT(record->workingSet, 0u);
  EXPECT_NE(window.StatusLine().PartText(0).find(std::to_wstring(window.Model().List().records.size())),
            std::wstring::npos);

  // Details: the general page and the modules beyond the program itself.
  window.actdllExecute();
  Tfrmdlls& details = window.Details();
  EXPECT_EQ(details.ProcessId(), child.Id());
  std::map<std::wstring, std::wstring> general;
  for (const DetailRow& row : details.General()) general[row.name] = row.value;
  EXPECT_EQ(general[L"Arguments"], L"60 --name \"two words\"");
  EXPECT_EQ(general[L"Folder"], L"C:\\Tolvane\\fixtures\\");
  EXPECT_TRUE(general.contains(L"Parent process"));
  bool version = false;
  for (const ModuleRow& module : details.Modules()) version |= formats::SameText(module.name, L"version.dll");
  EXPECT_TRUE(version);
  test::Pump();
  test::Screenshot(details.Handle(), Shot(L"dromil-details-general"));
  details.Pages().Select(1);
  test::Pump();
  test::Screenshot(details.Handle(), Shot(L"dromil-details"));
  details.Close();

  window.Grid().ShowColumn(kPath, true);
  window.Grid().ShowColumn(kThreads, true);
  window.RunPass();
  window.RunPass();
  ASSERT_TRUE(window.SelectProcess(child.Id()));
  test::Pump();
  test::Screenshot(window.Handle(), Shot(L"dromil-main"));

  // A process that is no longer the listed one is left alone, and the refusal is told.
  EXPECT_EQ(EndProcess({child.Id(), record->creationTime + 1}), error::NotFound);
  EXPECT_FALSE(child.Ended(0ms));
  {
    test::MessageBoxes boxes({IDYES});
    window.actstopExecute();
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  EXPECT_TRUE(child.Ended());

  // Blocking: the next blocker tick ends it, and the list keeps the name.
  Child blocked;
  ASSERT_TRUE(blocked.Created());
  window.RunPass();
  ASSERT_TRUE(window.SelectProcess(blocked.Id()));
  {
    test::MessageBoxes boxes({IDYES});
    window.actblockExecute();
  }
  EXPECT_TRUE(window.Blocked().Contains(L"LINGERS.EXE"));
  window.EndBlocked();
  EXPECT_TRUE(blocked.Ended());
  window.Close();
}

TEST_F(DromilWindow, TheCommentWindowKeepsTheOpinionByProgramPathAndSharesItEscaped) {
  Child child(L"60");
  ASSERT_TRUE(child.Created());
  const std::wstring path = L"C:\\Tolvane\\fixtures\\lingers.exe";
  ASSERT_TRUE(StoreOpinion(path, 1, L"Slows the start"));
  TfrmDromil window;
  window.ShowModeless();
  window.RunPass();
  ASSERT_TRUE(window.SelectProcess(child.Id()));
  EXPECT_EQ(window.SelectedRecord()->rating, 0);
  std::wstring storedText, html;
  int opinion = -1;
  platform::GuiQueue::Post([&] {
    dialogs::Tfrmcomment* comment = ShownCommentWindow();
    ASSERT_NE(comment, nullptr);
    opinion = comment->Opinions().Selected();
    storedText = comment->CommentEdit().Text();
    comment->Opinions().Select(2);
    comment->CommentEdit().SetText(L"Needed </textarea><b>\"here\"</b> & there");
    test::Pump();
    test::Screenshot(comment->Handle(), Shot(L"dromil-comment"));
    EXPECT_TRUE(test::ClippedTexts(comment->Handle()).empty());
    const auto page = comment->MakeCommentPage();
    ASSERT_TRUE(page) << page.Error().Code();
    EXPECT_EQ(platform::FileNameOf(*page), L"tolvane_process.html");
    const auto text = platform::ReadTextFile(*page);
    ASSERT_TRUE(text);
    html = *text;
    comment->btnokClick();
  });
  // Through the panel's link, as the user reaches it.
  window.Panel().OnComment();
  EXPECT_EQ(opinion, 1);
  EXPECT_EQ(storedText, L"Slows the start");
  EXPECT_NE(html.find(L"<td>lingers.exe</td>"), std::wstring::npos);
  EXPECT_NE(html.find(L"Needed &lt;/textarea&gt;&lt;b&gt;&quot;here&quot;&lt;/b&gt; &amp; there</textarea>"),
            std::wstring::npos);
  EXPECT_NE(html.find(L"<option value=\"5\" selected=\"selected\">"), std::wstring::npos);
  EXPECT_EQ(html.find(L'$'), std::wstring::npos);
  EXPECT_EQ(StoredOpinion(path), L"2|Needed </textarea><b>\"here\"</b> & there");
  ASSERT_TRUE(window.SelectProcess(child.Id()));
  EXPECT_EQ(window.SelectedRecord()->rating, 100);
  window.Close();
}

// Holds the snapshot of a pass while asked to, so that a test can act while that pass runs.
class HeldSystem : public StandInSystem {
 public:
  std::atomic<bool> hold = false, held = false;
  Result<std::vector<ProcessEntry>> Snapshot() override {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (hold && std::chrono::steady_clock::now() < limit) {
      held = true;
      std::this_thread::sleep_for(5ms);
    }
    return StandInSystem::Snapshot();
  }
};

TEST_F(DromilWindow, ARatingGivenWhileAPassRunsOutlivesThatPass) {
  auto owned = std::make_unique<HeldSystem>();
  HeldSystem& system = *owned;
  system.processes = {Running(8, L"rated.exe", 100, 0)};
  TfrmDromil window(DromilServices{.system = std::move(owned)});
  window.ShowModeless();
  window.RunPass();
  ASSERT_TRUE(window.SelectProcess(8));
  EXPECT_NE(window.SelectedRecord()->rating, 100);
  // The timer's next pass starts from the list as it was before the rating, and ends after it.
  system.hold = true;
  platform::GuiQueue::Post([&] {
    dialogs::Tfrmcomment* comment = ShownCommentWindow();
    ASSERT_NE(comment, nullptr);
    EXPECT_TRUE(test::PumpUntil([&] { return system.held.load(); }));
    comment->Opinions().Select(2);
    comment->btnokClick();
  });
  window.Panel().OnComment();
  EXPECT_EQ(StoredOpinion(L"C:\\Programs\\x.exe"), L"2|");
  EXPECT_EQ(window.SelectedRecord()->rating, 100);
  const ProcessListPtr before = window.Model().Shared();
  system.hold = false;
  ASSERT_TRUE(test::PumpUntil([&] { return window.Model().Shared() != before; }));
  ASSERT_TRUE(window.SelectProcess(8));
  EXPECT_EQ(window.SelectedRecord()->rating, 100);
  window.Close();
}

TEST_F(DromilWindow, RefusalsAreReportedAndDromilNeverBlocksItself) {
  TfrmDromil window;
  window.ShowModeless();
  window.RunPass();
  ASSERT_TRUE(window.SelectProcess(::GetCurrentProcessId()));
  {
    test::MessageBoxes boxes({IDOK});
    window.actblockExecute();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, foundation::Text(text::NotBlockingItself));
  }
  EXPECT_TRUE(window.Blocked().Names().empty());
  // A process that ended after it was listed: the priority cannot be set, and the box says why.
  Child child(L"60");
  ASSERT_TRUE(child.Created());
  window.RunPass();
  ASSERT_TRUE(window.SelectProcess(child.Id()));
  ::TerminateProcess(::OpenProcess(PROCESS_TERMINATE, FALSE, child.Id()), 0);
  ASSERT_TRUE(child.Ended());
  {
    test::MessageBoxes boxes({IDYES, IDOK});
    window.actpriorityExecute(1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_NE(boxes.shown()[1].text.find(foundation::Text(text::NoLongerRunning)), std::wstring::npos);
  }
  window.Close();
}

TEST_F(DromilWindow, TheBlockListRemovesNames) {
  BlockList blocked({L"ads.exe", L"toolbar.exe"});
  ui::Form owner(nullptr, L"Owner");
  TfrmBlockList window(owner, blocked);
  window.ShowModeless();
  test::Pump();
  test::Screenshot(window.Handle(), Shot(L"dromil-block-list"));
  EXPECT_TRUE(test::ClippedTexts(window.Handle()).empty());
  window.List().Select(0);
  window.btnRemoveClick();
  EXPECT_EQ(blocked.Names(), formats::Strings{L"toolbar.exe"});
  EXPECT_EQ(window.List().Count(), 1);
}

}  // namespace
}  // namespace dromil
