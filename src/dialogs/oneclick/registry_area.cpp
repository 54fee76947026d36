// The registry scan of the one-click pass. Its thread lives in the registry engine; where a build has none yet, the
// area reports that it was not scanned instead of claiming a clean registry.
#include "area_workers.h"
#include "foundation/result_lists.h"
#include "platform/error.h"

#if __has_include("engines/registry/registry_scan.h")
#include "engines/registry/registry_scan.h"
#define TOLVANE_REGISTRY_SCAN 1
#endif

namespace dialogs {

#ifdef TOLVANE_REGISTRY_SCAN
bool HaveRegistryScan() { return true; }
#else
bool HaveRegistryScan() { return false; }
#endif

AreaWorker MakeRegistryScan() {
  AreaWorker worker;
#ifdef TOLVANE_REGISTRY_SCAN
  auto scan = std::make_unique<engines::TRegistryScan>(foundation::Results().registry);
  worker.progress = &scan->Progress();
  worker.rule = engines::TRegistryScan::kStatusRule;
  worker.finish = [] { return AreaOutcome{static_cast<int64_t>(foundation::Results().registry.size())}; };
  worker.thread = std::move(scan);
#else
  worker.finish = [] {
    AreaOutcome outcome;
    outcome.notScanned = platform::ErrorText(error::NotSupported);
    return outcome;
  };
#endif
  return worker;
}

}  // namespace dialogs
