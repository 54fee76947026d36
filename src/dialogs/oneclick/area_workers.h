// The scan and clean threads of the six areas behind one shape, so that the passes are one loop over the areas.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "formats/strings.h"
#include "oneclick_pass.h"
#include "platform/progress.h"
#include "platform/thread.h"
#include "ui/progress_view.h"

namespace dialogs {

// What an area's thread leaves once it has ended.
struct AreaOutcome {
  // A scan: the problems found (for junk the kinds with something to remove). A clean: what it repaired.
  int64_t count = 0;
  // Junk only: bytes found or removed.
  int64_t bytes = 0;
  // A scan that could not look at all, in words; nothing for one that did.
  std::wstring notScanned;
  // A clean: what could not be repaired and why, and what was left undone.
  formats::Strings failures;
  int64_t notRepaired = 0;
  bool stopped = false;
};

struct AreaWorker {
  // Not yet started; null when this build has no thread for the area.
  std::unique_ptr<platform::Worker> thread;
  platform::Progress* progress = nullptr;
  ui::StatusRule rule = ui::StatusRule::kWhole;
  // Runs on the GUI thread in OnTerminate: reads the thread and brings the shared lists up to date.
  std::function<AreaOutcome()> finish;
};

// The scan of an area into the shared result lists (the privacy scan with the one-click sections).
AreaWorker MakeScan(Area area);
// The clean of an area's shared list, of its ticked items only, with the one-click backup session. Its finish takes
// what was repaired out of the list; what failed, was not ticked or was not reached stays.
AreaWorker MakeClean(Area area);
// Whether the area's list holds something for its clean.
bool HasSomethingToClean(Area area);

AreaWorker MakeRegistryScan();

}  // namespace dialogs
