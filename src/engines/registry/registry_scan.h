// The one-click registry scan: the twenty checks in order, with the exclusions, on a thread of its own.
#pragma once

#include <bitset>
#include <functional>
#include <stop_token>
#include <vector>

#include "engines/registry/checks.h"
#include "formats/result.h"
#include "foundation/data_files.h"
#include "foundation/result_lists.h"
#include "platform/batches.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace engines {

namespace registry {

// "hkey_local_machine\key\value\data" in lower case: the text that the exclusions are looked for in.
std::wstring ExclusionText(const RegData& issue);

// Leaves alone what the user chose to ignore and what the shipped exclusion lines name: an issue is excluded when
// any entry of either list occurs in its exclusion text, in any case. Empty entries, and exclusion lines that begin
// with ";", never match.
class IssueFilter {
 public:
  IssueFilter() = default;
  explicit IssueFilter(const foundation::RegistryExclusions& lists);
  bool Excluded(const RegData& issue) const;

 private:
  formats::Strings entries_;
};

struct ScanOptions {
  // The checks to run, by number (1 to 20); all by default.
  std::bitset<21> checks = std::bitset<21>().set().reset(0);
  IssueFilter exclusions;
  CheckOptions system = CheckOptions::FromGlobals();
};

// Runs the chosen checks in their order and hands every issue that is not excluded to `sink`. Check n moves the
// position from 5 (n - 1) to 5 n. error::Cancelled when the scan was stopped.
Status ScanRegistry(const ScanOptions& options, std::stop_token stop, platform::Progress& progress,
                    const std::function<void(RegData)>& sink);

}  // namespace registry

// The registry scan of the one-click pass. Construct it on the GUI thread, set OnTerminate, then Start it; the issues
// reach `list` on the GUI thread in batches, all of them before OnTerminate runs.
class TRegistryScan : public platform::Worker {
 public:
  // How the window shows Progress(): the status by the text rule (".." and the end of the text), the position as
  // it is; once the scan is terminated nothing changes any more.
  static constexpr platform::StatusRule kStatusRule = platform::StatusRule::kText;

  // The default options take the exclusions as they are now in foundation::Results().
  explicit TRegistryScan(std::vector<foundation::RegData>& list = foundation::Results().registry);
  TRegistryScan(std::vector<foundation::RegData>& list, registry::ScanOptions options);
  ~TRegistryScan() override;

  platform::Progress& Progress() { return progress_; }
  // Success, or error::Cancelled once terminated; read it after the scan has ended.
  Status Outcome() const { return outcome_; }

 protected:
  void Execute() override;

 private:
  registry::ScanOptions options_;
  platform::Progress progress_;
  platform::Batches<foundation::RegData> batches_;
  std::stop_callback<std::function<void()>> freeze_;
  Status outcome_;
};

}  // namespace engines
