// Switches the ticked startup entries off, after saving them in a backup archive: a registry value moves to the
// sibling key whose name ends in "-Disabled", a startup-folder file to the hidden sibling folder of that name.
#pragma once

#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "engines/backup/clean.h"
#include "foundation/result_lists.h"
#include "platform/progress.h"

namespace engines {

// Backs up every ticked item when the options ask for it (the registry values into the archive's registry data,
// the files as entries), then disables each ticked one that was saved. The disabled copy is made first, with the
// value's own type and data or the file's whole content, and only then does the live entry go.
CleanReport CleanStartupItems(std::span<const foundation::StartupData> items, const CleanOptions& options,
                              std::stop_token stop, platform::Progress& progress);

// The file of a startup-folder entry, and where its disabled copy lives.
std::wstring StartupFilePath(const foundation::StartupData& item);
std::wstring DisabledLocation(std::wstring_view location);

class TStartupClean : public CleanWorker<foundation::StartupData> {
 public:
  using CleanWorker::CleanWorker;
  static constexpr platform::StatusRule kStatusRule = platform::StatusRule::kWhole;

 protected:
  void Execute() override;
};

}  // namespace engines
