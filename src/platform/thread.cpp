#include "platform/thread.h"

#include <deque>
#include <exception>
#include <mutex>

#include "formats/strings.h"

namespace platform {
namespace {

constexpr UINT kRunPending = WM_APP + 1;

struct QueueState {
  std::mutex lock;
  std::deque<std::function<void()>> tasks;
  DWORD guiThread = 0;
  HWND window = nullptr;
  Handle pending{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  bool posted = false;
};

QueueState& State() {
  static QueueState state;
  return state;
}

LRESULT CALLBACK QueueWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunPending) {
    GuiQueue::RunPending();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

std::function<void(const std::wstring&)>& FaultReporter() {
  static std::function<void(const std::wstring&)> report;
  return report;
}

}  // namespace

void GuiQueue::Install() {
  QueueState& state = State();
  if (state.window) return;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = QueueWindowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TolvaneGuiQueue";
  ::RegisterClassW(&windowClass);
  state.window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
  state.guiThread = ::GetCurrentThreadId();
}

bool GuiQueue::OnGuiThread() {
  const DWORD gui = State().guiThread;
  return gui == 0 || gui == ::GetCurrentThreadId();
}

HANDLE GuiQueue::Pending() { return State().pending.Get(); }

void GuiQueue::Post(std::function<void()> task) {
  QueueState& state = State();
  std::lock_guard hold(state.lock);
  state.tasks.push_back(std::move(task));
  ::SetEvent(state.pending.Get());
  if (!state.posted && state.window) state.posted = ::PostMessageW(state.window, kRunPending, 0, 0);
}

void GuiQueue::Run(const std::function<void()>& task) {
  if (OnGuiThread()) {
    task();
    return;
  }
  Handle done(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Post([&task, &done] {
    task();
    ::SetEvent(done.Get());
  });
  ::WaitForSingleObject(done.Get(), INFINITE);
}

void GuiQueue::RunPending() {
  QueueState& state = State();
  std::deque<std::function<void()>> tasks;
  {
    std::lock_guard hold(state.lock);
    tasks.swap(state.tasks);
    state.posted = false;
    ::ResetEvent(state.pending.Get());
  }
  for (auto& task : tasks) task();
}

Worker::Worker() : done_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

Worker::~Worker() {
  Terminate();
  WaitFor();
}

void Worker::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void Worker::SetFaultReporter(std::function<void(const std::wstring& fault)> report) {
  FaultReporter() = std::move(report);
}

void Worker::Run() {
  {
    // Shell links, the Recycle Bin and the browser's stores are COM; a worker never borrows the window thread's.
    const ComScope com;
    try {
      Execute();
    } catch (const std::exception& fault) {
      failed_ = true;
      fault_ = formats::FromUtf8(fault.what());
    } catch (...) {
      failed_ = true;
    }
  }
  // Also without a handler: what the worker handed over before it ended reaches the GUI thread before WaitFor
  // returns, as the queue runs in order.
  Synchronize([this] {
    if (failed_ && !tellsFault_ && FaultReporter()) FaultReporter()(fault_);
    if (OnTerminate) OnTerminate();
  });
  ::SetEvent(done_.Get());
}

bool Worker::Finished() const { return ::WaitForSingleObject(done_.Get(), 0) == WAIT_OBJECT_0; }

void Worker::WaitFor() {
  if (!thread_.joinable()) return;
  if (GuiQueue::OnGuiThread()) {
    const HANDLE handles[] = {done_.Get(), GuiQueue::Pending()};
    while (::WaitForMultipleObjects(2, handles, FALSE, INFINITE) != WAIT_OBJECT_0) GuiQueue::RunPending();
  }
  thread_.join();
}

}  // namespace platform
