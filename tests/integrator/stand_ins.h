// What the dashboard's windows are tested with: shared windows and tasks that only record, a notification area
// that only records, and a way to answer a modal window once it is up.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "components/tray_icon.h"
#include "integrator/shared.h"
#include "ui/form.h"

namespace integrator::test_support {

// A page that counts the language reloads it is sent.
class RecordingPage : public ui::Form {
 public:
  explicit RecordingPage(ui::Window& parent) : ui::Form(&parent, {}, Kind::kEmbedded, false) {
    On(0x8A89, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
      ++reloads;
      return 0;
    });
  }
  int reloads = 0;
};

class RecordingShared : public Shared {
 public:
  std::map<ScheduledTask, std::wstring> tasks;
  bool writesFail = false;
  std::vector<ScheduledTask> written;
  RecordingPage* oneClick = nullptr;
  int restoreCentres = 0;
  std::vector<std::wstring> trackKeys;

  std::wstring ScheduleText(ScheduledTask task) override {
    const auto found = tasks.find(task);
    return found == tasks.end() ? std::wstring() : found->second;
  }
  bool WriteTask(ScheduledTask task) override {
    written.push_back(task);
    if (writesFail) return false;
    tasks[task] = L"At 17:00 every Monday of every week";
    return true;
  }
  void DeleteTask(ScheduledTask task) override { tasks.erase(task); }
  void EditTask(ScheduledTask, HWND) override {}
  std::unique_ptr<ui::Window> BuildOneClickPage(ui::Window& parent) override {
    auto page = std::make_unique<RecordingPage>(parent);
    oneClick = page.get();
    return page;
  }
  void ShowRestoreCentre(ui::Window&) override { ++restoreCentres; }
  void ShowTracksSelection(ui::Window&, std::wstring_view key) override { trackKeys.emplace_back(key); }
};

class RecordingNotifyArea : public components::NotifyArea {
 public:
  std::vector<std::wstring> balloons;
  bool Notify(DWORD message, const NOTIFYICONDATAW& data) override {
    if (message == NIM_MODIFY && (data.uFlags & NIF_INFO) && data.szInfo[0]) balloons.emplace_back(data.szInfo);
    return true;
  }
};

// Runs `answer` on the window of that caption as soon as it shows, from inside the modal loop that shows it.
void WhenShown(std::wstring caption, std::function<void(HWND)> answer);

}  // namespace integrator::test_support
