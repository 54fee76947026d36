// The suite's bindings of the shared windows and task services. The one-click window, the restore centre, the
// tracks selection and the task library are built beside the dashboard; until a build holds them, each entry says
// so rather than pretending to work.
#include "dialogs/oneclick/oneclick_window.h"
#include "dialogs/restore/restore_centre.h"
#include "dialogs/tasks/scheduled_tasks.h"
#include "dialogs/tracks/tracks_window.h"
#include "engines/privacy/sections.h"
#include "formats/strings.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "settings_dialog.h"
#include "shared.h"
#include "texts.h"
#include "ui/message_box.h"

namespace integrator {
namespace {

tasks::TaskDefinition DefinitionOf(ScheduledTask task) {
  const std::wstring folder = platform::ProgramFolder();
  switch (task) {
    case ScheduledTask::kOneClick: return tasks::OneClickTask(folder);
    case ScheduledTask::kUpdate: return tasks::UpdateTask(folder);
    case ScheduledTask::kInitialize: break;
  }
  return tasks::InitializeTask(folder);
}

class SuiteBindings : public Shared {
 public:
  std::wstring ScheduleText(ScheduledTask task) override { return tasks::GetTaskScheduleText(DefinitionOf(task).name); }
  bool WriteTask(ScheduledTask task) override {
    const auto scheduler = tasks::CreateTaskScheduler();
    return scheduler && static_cast<bool>(tasks::WriteTask(scheduler.Get(), DefinitionOf(task)));
  }
  void DeleteTask(ScheduledTask task) override { Ignore(tasks::ToggleTask(DefinitionOf(task), false)); }
  void EditTask(ScheduledTask task, HWND owner) override {
    // A task that is not there has no schedule to change; only a sheet that would not open is worth a word.
    if (const Status edited = tasks::EditTask(owner, DefinitionOf(task).name); !edited && !edited.NotFound()) {
      ui::MessageBox(owner, platform::ErrorText(edited), foundation::Text(text::Warning), MB_ICONWARNING);
    }
  }
  std::unique_ptr<ui::Window> BuildOneClickPage(ui::Window& parent) override {
    auto page = std::make_unique<dialogs::Tfrmoneclick>(&parent, dialogs::Tfrmoneclick::Options{});
    page->ShowModeless();
    return page;
  }
  void ShowRestoreCentre(ui::Window& owner) override {
    dialogs::RestoreCentreServices services;
    services.openSettings = [this](ui::Window& from) {
      TfrmSettings settings(&from, *this);
      settings.ShowBackupPolicyOnly();
      settings.ShowModal();
    };
    dialogs::TfrmRestore centre(&owner, std::move(services));
    centre.ShowModal();
  }
  void ShowTracksSelection(ui::Window& owner, std::wstring_view key) override {
    using engines::privacy::SelectionStore;
    for (const SelectionStore store : {SelectionStore::kOneClick, SelectionStore::kLogon, SelectionStore::kWispen}) {
      if (formats::SameText(engines::privacy::SelectionKey(store), key)) {
        dialogs::TfrmPrivacy tracks(&owner, store);
        tracks.ShowModal();
        return;
      }
    }
    Unavailable(owner);
  }

 private:
  static void Unavailable(ui::Window& owner) {
    ui::MessageBox(owner.Handle(), foundation::Text(text::UnavailableHere), foundation::Text(text::Information),
                   MB_ICONINFORMATION);
  }
};

}  // namespace

Shared& SuiteShared() {
  static SuiteBindings bindings;
  return bindings;
}

}  // namespace integrator
