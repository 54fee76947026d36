// The registry scan of the one-click pass, from the registry engine.
#include "area_workers.h"
#include "engines/registry/registry_scan.h"
#include "foundation/result_lists.h"

namespace dialogs {

AreaWorker MakeRegistryScan() {
  AreaWorker worker;
  auto scan = std::make_unique<engines::TRegistryScan>(foundation::Results().registry);
  worker.progress = &scan->Progress();
  worker.rule = engines::TRegistryScan::kStatusRule;
  worker.finish = [] { return AreaOutcome{static_cast<int64_t>(foundation::Results().registry.size())}; };
  worker.thread = std::move(scan);
  return worker;
}

}  // namespace dialogs
