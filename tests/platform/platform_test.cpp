#include <atomic>
#include <stdexcept>

#include "formats/strings.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/thread.h"
#include "platform/walk.h"
#include "support/support.h"

namespace platform {
namespace {

using formats::Strings;

Strings WalkNames(const std::wstring& folder) {
  Strings names;
  EXPECT_TRUE(Walk(folder, {}, [&](const WalkEntry& entry) {
    names.push_back(std::wstring(entry.path.substr(folder.size())) + (entry.IsLink() ? L" (link)" : L""));
    return WalkStep::kContinue;
  }));
  std::ranges::sort(names);
  return names;
}

TEST(Walk, ListsLongAndUnicodePathsAndNeverEntersALink) {
  test::ScratchFolder scratch;
  const std::wstring deep =
      std::wstring(130, L'd') + L"\\" + std::wstring(130, L'e') + L"\\\u00dcn\u00efc\u00f8d\u00e9 \u2602.txt";
  scratch.Write(deep, "x");
  EXPECT_EQ(WalkNames(scratch.Path()),
            (Strings{std::wstring(130, L'd'), std::wstring(130, L'd') + L"\\" + std::wstring(130, L'e'), deep}));
  // The sandbox's link leads to C:\linked: the walk lists it and stays out.
  EXPECT_EQ(WalkNames(L"C:\\links\\"), Strings{L"outside (link)"});
  // Wine cannot remove a host's link to a folder; then the delete must say so, and never reach the target.
  const Status removed = DeleteFileOrLink(L"C:\\links\\outside");
  EXPECT_EQ(static_cast<bool>(removed), !Attributes(L"C:\\links\\outside"));
  EXPECT_TRUE(FileExists(L"C:\\linked\\target.txt"));
}

TEST(Walk, VisitsALinkOnceEvenWhenFoldersAreVisitedAgain) {
  int visits = 0;
  EXPECT_TRUE(Walk(L"C:\\links\\", {.afterFolders = true}, [&](const WalkEntry& entry) {
    visits += entry.IsLink() ? 1 : 0;
    return WalkStep::kContinue;
  }));
  EXPECT_EQ(visits, 1);
}

TEST(Walk, TellsAFolderThatCannotBeListedFromAMissingOne) {
  EXPECT_TRUE(Walk(L"C:\\no such folder", {}, [](const WalkEntry&) { return WalkStep::kContinue; }).NotFound());
  test::ScratchFolder scratch;
  scratch.Write(L"a\\1.txt", "1");
  scratch.Write(L"b\\2.txt", "2");
  std::stop_source stop;
  int seen = 0;
  EXPECT_EQ(Walk(scratch.Path(), {.stop = stop.get_token()},
                 [&](const WalkEntry&) {
                   if (++seen == 2) stop.request_stop();
                   return WalkStep::kContinue;
                 }),
            error::Cancelled);
}

TEST(Files, AWriteThatFailsLeavesTheOldFile) {
  test::ScratchFolder scratch;
  const std::wstring path = scratch / L"out.txt";
  ASSERT_TRUE(WriteWholeFile(path, formats::AsBytes("old")));
  {
    auto file = AtomicFile::Create(path);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Write(formats::AsBytes("half")));
  }  // dropped without Commit
  EXPECT_EQ(formats::AsChars(test::ReadFileBytes(path)), "old");
  EXPECT_EQ(WalkNames(scratch.Path()), Strings{L"out.txt"});
  EXPECT_TRUE(Attributes(scratch / L"missing").Error().NotFound());
}

TEST(Registry, KeepsEveryTypeAndRefusesToDeleteARoot) {
  test::ScratchRegistry registry;
  auto key = RegKey::Create(HKEY_CURRENT_USER, L"\\Software\\T\\Child");
  ASSERT_TRUE(key);
  const std::vector<RegValue> values = {{L"multi", REG_MULTI_SZ, formats::ToUtf16(std::wstring(L"a\0b\0\0", 5))},
                                        {L"q", REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
                                        {L"", REG_BINARY, {}},
                                        RegValue::FromString(L"x=\"y\"", L"%PATH%", REG_EXPAND_SZ)};
  for (const RegValue& value : values) ASSERT_TRUE(key->Write(value));
  auto stored = *key->Values();
  std::ranges::sort(stored, {}, &RegValue::name);
  auto expected = values;
  std::ranges::sort(expected, {}, &RegValue::name);
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(DeleteKeyTree(HKEY_CURRENT_USER, L"\\"), error::InvalidArgument);
  EXPECT_TRUE(DeleteKeyTree(HKEY_CURRENT_USER, L"Software\\T"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\T"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Software"));
}

TEST(Registry, NamesRoots) {
  EXPECT_EQ(NameToRootKey(L"HKEY_LOCAL_MACHINE"), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(NameToRootKey(L"hkey_local_machine"), HKEY_CURRENT_USER);
  EXPECT_EQ(ShortNameToRootKey(L"hkcr"), HKEY_CLASSES_ROOT);
  EXPECT_EQ(RootKeyToName(reinterpret_cast<HKEY>(0x1234)), L"HKEY_CURRENT_USER");
}

class Chatty : public Worker {
 public:
  std::atomic<int> handed{0};

 protected:
  void Execute() override {
    while (!Terminated()) Synchronize([this] { ++handed; });
  }
};

TEST(Worker, WaitForServesPendingSynchronizeCalls) {
  Chatty worker;
  bool terminated = false;
  worker.OnTerminate = [&] { terminated = GuiQueue::OnGuiThread(); };
  worker.Start();
  ASSERT_TRUE(test::PumpUntil([&] { return worker.handed > 3; }));
  worker.Terminate();
  worker.WaitFor();  // would hang if it did not serve the worker's last Synchronize
  EXPECT_TRUE(terminated);
}

class Throwing : public Worker {
 protected:
  void Execute() override { throw std::runtime_error("disk on fire"); }
};

TEST(Worker, AnExceptionEndsTheWorkAsFailedNotTheProgram) {
  std::vector<std::wstring> reported;
  Worker::SetFaultReporter([&](const std::wstring& fault) { reported.push_back(fault); });
  Throwing worker;
  bool terminated = false;
  worker.OnTerminate = [&] { terminated = true; };
  worker.Start();
  worker.WaitFor();
  Worker::SetFaultReporter(nullptr);
  EXPECT_TRUE(worker.Failed());
  EXPECT_EQ(worker.Fault(), L"disk on fire");
  EXPECT_THAT(reported, testing::ElementsAre(L"disk on fire"));
  EXPECT_TRUE(terminated);
}

// A worker reads a shortcut on its own thread, where no window was ever made to set COM up behind its back.
class LinkReader : public Worker {
 public:
  explicit LinkReader(std::wstring file) : file_(std::move(file)) {}
  Result<ShellLinkInfo> link = error::NotFound;

 protected:
  void Execute() override { link = ReadShellLink(file_); }

 private:
  std::wstring file_;
};

TEST(Worker, HasCOMOfItsOwn) {
  const test::ScratchFolder folder;
  test::WriteShortcut(folder / L"notes.lnk", L"C:\\windows\\notepad.exe");
  LinkReader reader(folder / L"notes.lnk");
  reader.Start();
  reader.WaitFor();
  ASSERT_TRUE(reader.link) << reader.link.Error().Code();
  EXPECT_TRUE(formats::SameText(reader.link->target, L"C:\\windows\\notepad.exe"));
}

TEST(Shell, ExpandsOnlyWhatIsSet) {
  EXPECT_EQ(ExpandEnvironment(L"%NO_SUCH_VARIABLE%\\x"), L"%NO_SUCH_VARIABLE%\\x");
  EXPECT_TRUE(HasUnexpandedVariable(L"%NO_SUCH_VARIABLE%\\x"));
  EXPECT_FALSE(HasUnexpandedVariable(L"C:\\100% sure\\x"));
  EXPECT_FALSE(FileTypeName(L"never-there.txt").empty());
}

// Handles of this process that lead to another process. Wine counts no handles for GetProcessHandleCount, so the
// handle table is read by trying each value.
int OtherProcessHandles() {
  int count = 0;
  for (uintptr_t value = 4; value < 0x10000; value += 4) {
    const HANDLE handle = reinterpret_cast<HANDLE>(value);
    DWORD flags = 0;
    if (::GetHandleInformation(handle, &flags) && ::GetProcessId(handle) != 0 &&
        ::GetProcessId(handle) != ::GetCurrentProcessId()) {
      ++count;
    }
  }
  return count;
}

TEST(Shell, AStartedProgramsHandleGoesWithItsResult) {
  const int before = OtherProcessHandles();
  for (int i = 0; i < 3; ++i) {
    auto started = ShellRun({.file = L"cmd.exe", .parameters = L"/c exit 0", .show = SW_HIDE});
    ASSERT_TRUE(started);
    ASSERT_TRUE(*started);
    EXPECT_EQ(::WaitForSingleObject(started->Get(), 10000), WAIT_OBJECT_0);
  }
  EXPECT_EQ(OtherProcessHandles(), before);
}

}  // namespace
}  // namespace platform

#include "platform/batches.h"
#include "platform/progress.h"

namespace platform {
namespace {

class Producer : public Worker {
 public:
  std::vector<int> received;
  Progress progress;

 protected:
  void Execute() override {
    Batches<int> batches(
        [this](std::vector<int>&& items) { received.insert(received.end(), items.begin(), items.end()); }, 100);
    for (int i = 0; i < 1000; ++i) {
      batches.Add(i);
      progress.Set(i / 10, L"item " + std::to_wstring(i));
    }
    progress.Freeze();
    progress.Set(0, L"after the end");
  }
};

TEST(Worker, HandsItemsOverInOrderBeforeItEnds) {
  Producer producer;
  producer.Start();
  producer.WaitFor();
  ASSERT_EQ(producer.received.size(), 1000u);
  EXPECT_TRUE(std::ranges::is_sorted(producer.received));
  EXPECT_EQ(producer.progress.Read().status, L"item 999");
}

}  // namespace
}  // namespace platform
