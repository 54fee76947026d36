// Lists the programs started with Windows from the fifteen places, rates each and hands on the ones asked for: the
// one-click pass takes only the unwanted ones, the startup manager every entry with the switched-off ones too.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>

#include "engines/startup/startup_locations.h"
#include "engines/startup/startup_rating.h"
#include "engines/status_rule.h"
#include "foundation/file_status.h"
#include "platform/batches.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace engines {

using foundation::StartupData;

struct StartupScanOptions {
  // Also each place's "-Disabled" twin, right after the place itself.
  bool includeDisabled = false;
  // Only entries rated this much or more are handed on; nothing hands on every entry, rated.
  std::optional<int> reportFrom = kUnwantedRating;
  // Read by the thread before the scan; a file that is not there gives no rules.
  std::wstring rulesFile;

  static StartupScanOptions OneClick();
};

struct StartupFinding {
  // Checked and Flag set, the rating and comment filled in.
  StartupData item;
  // The place (1 to 15) and whether the entry lies there or in its twin.
  int placeKind = 0;
  bool enabled = true;
};

// A place that cannot be opened or listed is skipped, and the first such reason is the result. The bar follows the
// places and the values within them; the status is the program file.
Status ScanStartup(const StartupScanOptions& options, const StartupRules& rules, std::stop_token stop,
                   platform::Progress& progress, const std::function<void(StartupFinding)>& add);

class TStartupScan : public platform::Worker {
 public:
  using Deliver = platform::Batches<StartupFinding>::Deliver;
  static constexpr StatusRule kStatusRule = StatusRule::kPath;

  // Without `deliver` the items go to the shared startup list.
  explicit TStartupScan(StartupScanOptions options = StartupScanOptions::OneClick(), Deliver deliver = {});
  ~TStartupScan() override;

  platform::Progress& Progress() { return progress_; }
  Status Outcome() const { return outcome_; }
  // Set when the rule list could not be read; then nothing was scanned, as every rating would be wrong.
  const foundation::FileStatus& RulesFailure() const { return rulesFailure_; }

 protected:
  void Execute() override;

 private:
  StartupScanOptions options_;
  platform::Progress progress_;
  platform::Batches<StartupFinding> batches_;
  Status outcome_;
  foundation::FileStatus rulesFailure_;
};

}  // namespace engines
