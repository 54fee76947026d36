#include "engines/spyware/spyware_clean.h"

#include "engines/backup/catalogue.h"

namespace engines {

void TSpywareClean::Execute() {
  report_ = CleanRegistryItems<foundation::SpywareData>(items_, options_, backup_key::kSpyware, StopToken(), progress_);
}

}  // namespace engines
