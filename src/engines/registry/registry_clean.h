// Deletes the ticked registry issues, or the ticked spyware findings, after saving every listed key and value in a
// registry dump backup. An item that could not be saved is not deleted.
#pragma once

#include <span>
#include <stop_token>
#include <string_view>
#include <vector>

#include "engines/backup/clean.h"
#include "foundation/result_lists.h"
#include "platform/progress.h"

namespace engines {

// Works through `items` in order: backs up all of them, ticked or not, when the options ask for it, then deletes
// each ticked one. `catalogueKey` names the backup in the session ("29601" registry issues, "29606" spyware). The
// status shows what is being deleted; once stopped, the progress is left as it was.
template <class Item>
CleanReport CleanRegistryItems(std::span<const Item> items, const CleanOptions& options, std::wstring_view catalogueKey,
                               std::stop_token stop, platform::Progress& progress);

class TRegistryClean : public CleanWorker<foundation::RegData> {
 public:
  using CleanWorker::CleanWorker;
  static constexpr platform::StatusRule kStatusRule = platform::StatusRule::kText;

 protected:
  void Execute() override;
};

}  // namespace engines
