// Deletes the ticked broken shortcuts and removes the ticked empty folders, after saving them in a backup archive.
#pragma once

#include <span>
#include <stop_token>
#include <vector>

#include "engines/backup/clean.h"
#include "foundation/result_lists.h"
#include "platform/progress.h"

namespace engines {

// Backs up the ticked items when the options ask for it (files as entries, folders in the manifest), then deletes
// each ticked one that was saved: a shortcut as a file, a folder only while it is empty. A link is removed itself,
// never what it leads to. A folder that cannot be removed is reported and the pass goes on.
CleanReport CleanShortcuts(std::span<const foundation::ShortcutsData> items, const CleanOptions& options,
                           std::stop_token stop, platform::Progress& progress);

class TShortcutsClean : public CleanWorker<foundation::ShortcutsData> {
 public:
  using CleanWorker::CleanWorker;
  static constexpr platform::StatusRule kStatusRule = platform::StatusRule::kWhole;

 protected:
  void Execute() override;
};

}  // namespace engines
