#include "area_workers.h"

#include <set>

#include "engines/junk/junk_clean.h"
#include "engines/junk/junk_scan.h"
#include "engines/privacy/threads.h"
#include "engines/registry/registry_clean.h"
#include "engines/shortcuts/shortcuts_clean.h"
#include "engines/shortcuts/shortcuts_scan.h"
#include "engines/spyware/spyware_clean.h"
#include "engines/spyware/spyware_scan.h"
#include "engines/startup/startup_clean.h"
#include "engines/startup/startup_scan.h"
#include "foundation/texts.h"
#include "platform/error.h"

namespace dialogs {
namespace {

using foundation::Results;

std::wstring RulesText(const foundation::FileStatus& failure) {
  return foundation::Text(text::FileUnreadable, failure.File(), platform::ErrorText(failure.Why()));
}

// A scan whose items reach one of the shared lists; `count` reads the list once the thread has ended.
template <class Thread>
AreaWorker ListScan(std::unique_ptr<Thread> thread, std::function<AreaOutcome(const Thread&)> count) {
  AreaWorker worker;
  worker.progress = &thread->Progress();
  worker.rule = Thread::kStatusRule;
  Thread* scan = thread.get();
  worker.finish = [scan, count] { return count(*scan); };
  worker.thread = std::move(thread);
  return worker;
}

template <class Thread>
AreaOutcome RatedListCount(const Thread& scan, size_t size) {
  AreaOutcome outcome{static_cast<int64_t>(size)};
  if (!scan.RulesFailure()) outcome.notScanned = RulesText(scan.RulesFailure());
  return outcome;
}

// The clean of one of the lists that are backed up. It works on a copy; once it has ended, the items that it
// changed leave the shared list, and everything else stays there to be seen and tried again.
template <class Thread, class Item>
AreaWorker ListClean(std::vector<Item>& list) {
  AreaWorker worker;
  auto thread = std::make_unique<Thread>(list, engines::CleanOptions::OneClick());
  worker.progress = &thread->Progress();
  worker.rule = Thread::kStatusRule;
  Thread* clean = thread.get();
  worker.finish = [clean, &list] {
    const engines::CleanReport& report = clean->Report();
    AreaOutcome outcome;
    outcome.count = static_cast<int64_t>(report.changed);
    outcome.failures = report.Messages();
    outcome.stopped = report.stopped;
    const std::vector<Item>& cleaned = clean->Items();
    int64_t ticked = 0;
    for (const Item& item : cleaned) ticked += item.checked;
    outcome.notRepaired = std::max<int64_t>(0, ticked - outcome.count);
    // Only a clean that ran through knows which items it changed: the ticked ones that did not fail. A stopped one
    // leaves the list as it was, so that nothing that may remain goes out of sight.
    if (report.backup && !report.stopped && list.size() == cleaned.size()) {
      std::set<size_t> failed;
      for (const engines::CleanFailure& failure : report.failed) failed.insert(failure.index);
      std::vector<Item> left;
      for (size_t i = 0; i < list.size(); ++i) {
        if (!cleaned[i].checked || failed.contains(i)) left.push_back(std::move(list[i]));
      }
      list = std::move(left);
    }
    return outcome;
  };
  worker.thread = std::move(thread);
  return worker;
}

template <class Item>
bool AnyTicked(const std::vector<Item>& list) {
  for (const Item& item : list) {
    if (item.checked) return true;
  }
  return false;
}

}  // namespace

AreaWorker MakeScan(Area area) {
  auto& lists = Results();
  switch (area) {
    case Area::kRegistry: return MakeRegistryScan();
    case Area::kShortcuts:
      return ListScan<engines::TShortcutsScan>(std::make_unique<engines::TShortcutsScan>(),
                                               [&lists](const engines::TShortcutsScan&) {
                                                 return AreaOutcome{static_cast<int64_t>(lists.shortcuts.size())};
                                               });
    case Area::kStartup:
      return ListScan<engines::TStartupScan>(
          std::make_unique<engines::TStartupScan>(),
          [&lists](const engines::TStartupScan& scan) { return RatedListCount(scan, lists.startup.size()); });
    case Area::kJunk:
      return ListScan<engines::TJunkScan>(std::make_unique<engines::TJunkScan>(), [&lists](const engines::TJunkScan&) {
        AreaOutcome outcome{JunkProblems(lists.junk)};
        outcome.bytes = JunkBytes(lists.junk);
        return outcome;
      });
    case Area::kPrivacy: {
      AreaWorker worker;
      auto scan = std::make_unique<engines::privacy::TPrivacyScan>(true, lists.privacyReport);
      worker.progress = &scan->Progress();
      engines::privacy::TPrivacyScan* thread = scan.get();
      // The tracks and files that the clean would erase, not the lines of the report about them.
      worker.finish = [thread] { return AreaOutcome{thread->Counts().Total()}; };
      worker.thread = std::move(scan);
      return worker;
    }
    case Area::kSpyware:
      return ListScan<engines::TSpywareScan>(
          std::make_unique<engines::TSpywareScan>(),
          [&lists](const engines::TSpywareScan& scan) { return RatedListCount(scan, lists.spyware.size()); });
  }
  return {};
}

AreaWorker MakeClean(Area area) {
  auto& lists = Results();
  switch (area) {
    case Area::kRegistry: return ListClean<engines::TRegistryClean>(lists.registry);
    case Area::kShortcuts: return ListClean<engines::TShortcutsClean>(lists.shortcuts);
    case Area::kStartup: return ListClean<engines::TStartupClean>(lists.startup);
    case Area::kSpyware: return ListClean<engines::TSpywareClean>(lists.spyware);
    case Area::kJunk: {
      AreaWorker worker;
      auto clean = std::make_unique<engines::TJunkClean>(lists.junk);
      worker.progress = &clean->Progress();
      worker.rule = engines::TJunkClean::kStatusRule;
      engines::TJunkClean* thread = clean.get();
      worker.finish = [thread, &lists] {
        AreaOutcome outcome;
        std::set<foundation::JunkType> failed;
        for (const engines::JunkFailure& failure : thread->Failures()) {
          failed.insert(failure.junkType);
          outcome.failures.push_back(failure.message);
        }
        outcome.stopped = thread->Outcome() == error::Cancelled;
        for (foundation::JunkData& item : lists.junk) {
          if (!item.selected || item.size <= 0) continue;
          if (failed.contains(item.junkType) || outcome.stopped) {
            ++outcome.notRepaired;
            continue;
          }
          ++outcome.count;
          outcome.bytes += item.size;
          item.size = 0;
          item.count = 0;
        }
        return outcome;
      };
      worker.thread = std::move(clean);
      return worker;
    }
    case Area::kPrivacy: {
      AreaWorker worker;
      auto clean = std::make_unique<engines::privacy::TPrivacyClean>(engines::privacy::SelectionStore::kOneClick);
      worker.progress = &clean->Progress();
      engines::privacy::TPrivacyClean* thread = clean.get();
      worker.finish = [thread, &lists] {
        AreaOutcome outcome;
        outcome.failures = thread->Failures();
        outcome.stopped = thread->Terminated();
        // The scan counted tracks and files; what could not be erased is named one by one.
        outcome.notRepaired = static_cast<int64_t>(outcome.failures.size());
        if (outcome.failures.empty() && !outcome.stopped) lists.privacyReport.clear();
        return outcome;
      };
      worker.thread = std::move(clean);
      return worker;
    }
  }
  return {};
}

bool HasSomethingToClean(Area area) {
  const auto& lists = Results();
  switch (area) {
    case Area::kRegistry: return AnyTicked(lists.registry);
    case Area::kShortcuts: return AnyTicked(lists.shortcuts);
    case Area::kStartup: return AnyTicked(lists.startup);
    case Area::kJunk: return JunkBytes(lists.junk) > 0;
    case Area::kPrivacy: return !lists.privacyReport.empty();
    case Area::kSpyware: return AnyTicked(lists.spyware);
  }
  return false;
}

}  // namespace dialogs
