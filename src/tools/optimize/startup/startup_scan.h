// The startup manager's scan: every entry of the fifteen places and their "-Disabled" twins, then the delayed-start
// list, each rated. Rows reach the window in batches while the scan runs.
#pragma once

#include <functional>
#include <stop_token>

#include "platform/batches.h"
#include "platform/progress.h"
#include "platform/thread.h"
#include "startup_item.h"

namespace startup {

// A place that cannot be read is skipped; the first such reason is the result, after everything else was listed.
Status ScanStartupItems(const engines::StartupRules& rules, std::stop_token stop, platform::Progress& progress,
                        const std::function<void(TStartupItem)>& add);

class TStartup : public platform::Worker {
 public:
  using Deliver = platform::Batches<TStartupItem>::Deliver;
  static constexpr engines::StatusRule kStatusRule = engines::StatusRule::kPath;

  TStartup(std::wstring rulesFile, Deliver deliver);
  ~TStartup() override;

  platform::Progress& Progress() { return progress_; }
  Status Outcome() const { return outcome_; }

 protected:
  void Execute() override;

 private:
  std::wstring rulesFile_;
  platform::Progress progress_;
  platform::Batches<TStartupItem> batches_;
  Status outcome_;
};

}  // namespace startup
