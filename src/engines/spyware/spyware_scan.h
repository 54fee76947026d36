// Looks for the registry traces of known spyware and unwanted browser add-ons that the rule lists name. The
// one-click pass and the spyware remover both run it; the spyware clean deletes what it finds.
#pragma once

#include <functional>
#include <stop_token>

#include "engines/spyware/spyware_rules.h"
#include "engines/status_rule.h"
#include "foundation/result_lists.h"
#include "platform/batches.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace engines {

using foundation::SpywareData;

// A rule's text that names one key or value below a root, or nothing when it would name a root, a parent of what it
// means, or an unknown root: empty parts, doubled or trailing backslashes and names without a root all count as
// damaged, as deleting what they name would take more than the rule meant.
struct RegistryPlace {
  HKEY root;
  std::wstring key, valueName;
};
std::optional<RegistryPlace> ParseRegKeyTrace(std::wstring_view text);
std::optional<RegistryPlace> ParseRegValueTrace(std::wstring_view text);
// A class id or service name stands for one key name of its own.
bool IsSingleKeyName(std::wstring_view name);

// Checks every signature, then the helper objects, then the toolbars; the bar takes 10, 80 and 10 of 100. Once
// stopped, nothing more is shown.
Status ScanSpyware(const SpywareRules& rules, std::stop_token stop, platform::Progress& progress,
                   const std::function<void(SpywareData)>& add);

class TSpywareScan : public platform::Worker {
 public:
  using Deliver = platform::Batches<SpywareData>::Deliver;
  static constexpr StatusRule kStatusRule = StatusRule::kText;

  // Reads the rule lists from `dataFolder` (by default the "data" folder beside the program) before it scans.
  // Without `deliver` the items go to the shared spyware list.
  explicit TSpywareScan(std::wstring dataFolder = {}, Deliver deliver = {});
  ~TSpywareScan() override;

  platform::Progress& Progress() { return progress_; }
  Status Outcome() const { return outcome_; }
  // Set when a rule list could not be read; then nothing was scanned.
  const foundation::FileStatus& RulesFailure() const { return rulesFailure_; }

 protected:
  void Execute() override;

 private:
  std::wstring dataFolder_;
  platform::Progress progress_;
  platform::Batches<SpywareData> batches_;
  Status outcome_;
  foundation::FileStatus rulesFailure_;
};

}  // namespace engines
