// Removes the ticked spyware findings; the twin of the registry clean, listed under its own catalogue key.
#pragma once

#include "engines/registry/registry_clean.h"

namespace engines {

class TSpywareClean : public CleanWorker<foundation::SpywareData> {
 public:
  using CleanWorker::CleanWorker;
  static constexpr platform::StatusRule kStatusRule = platform::StatusRule::kText;

 protected:
  void Execute() override;
};

}  // namespace engines
