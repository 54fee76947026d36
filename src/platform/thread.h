// Worker threads and the hand-over of work to the GUI thread.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/handle.h"

namespace platform {

// Work that other threads hand to the GUI thread. The GUI thread installs it once, before it starts any worker.
class GuiQueue {
 public:
  static void Install();
  static bool OnGuiThread();
  // Runs `task` on the GUI thread and returns when it has run; at once when called there.
  static void Run(const std::function<void()>& task);
  // Hands `task` to the GUI thread and goes on.
  static void Post(std::function<void()> task);
  // Runs what is waiting. The GUI thread calls it while it waits for a worker, so that a worker blocked in Run
  // always gets its answer.
  static void RunPending();
  // Signalled while work is waiting.
  static HANDLE Pending();
};

// A thread that runs Execute once, with COM initialised for it. Construct it fully, set OnTerminate, then Start it.
class Worker {
 public:
  Worker();
  Worker(const Worker&) = delete;
  // Stops the thread and waits for it.
  virtual ~Worker();

  void Start();
  // Asks Execute to end soon; it polls Terminated() or its StopToken().
  void Terminate() { stop_.request_stop(); }
  bool Terminated() const { return stop_.stop_requested(); }
  std::stop_token StopToken() const { return stop_.get_token(); }
  bool Started() const { return thread_.joinable(); }
  bool Finished() const;

  // Waits until Execute and OnTerminate have run. On the GUI thread it goes on serving Synchronize calls meanwhile,
  // so it cannot deadlock with one.
  void WaitFor();

  // Runs on the GUI thread once Execute has returned.
  std::function<void()> OnTerminate;

  // An exception that left Execute ended the work as failed, not the program; this says what it was.
  bool Failed() const { return failed_; }
  const std::wstring& Fault() const { return fault_; }
  // Hears, on the GUI thread and before OnTerminate, of every worker that failed so; the programs put it into words.
  static void SetFaultReporter(std::function<void(const std::wstring& fault)> report);
  // The owner tells this worker's fault itself, among the results of its work; the reporter stays silent for it.
  void TellFaultItself() { tellsFault_ = true; }

 protected:
  virtual void Execute() = 0;
  // Runs `task` on the GUI thread and waits for it.
  void Synchronize(const std::function<void()>& task) { GuiQueue::Run(task); }
  // Hands `task` to the GUI thread without waiting.
  void Queue(std::function<void()> task) { GuiQueue::Post(std::move(task)); }

 private:
  void Run();

  std::stop_source stop_;
  bool failed_ = false;
  bool tellsFault_ = false;
  std::wstring fault_;
  Handle done_;
  std::thread thread_;
};

}  // namespace platform
