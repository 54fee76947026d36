// The scan and the repair on threads of their own, for the progress dialog.
#pragma once

#include <vector>

#include "engines/backup/prepare.h"
#include "platform/thread.h"
#include "repair.h"
#include "sections.h"

namespace corvand {

// Each group reaches `groups` on the GUI thread when its section ends, all of them before OnTerminate.
class TScan : public platform::Worker {
 public:
  TScan(std::vector<Group>& groups, ScanSettings settings);
  ~TScan() override;
  ScanProgress& Progress() { return progress_; }
  Status Outcome() const { return outcome_; }
  // Read it after the scan has ended.
  const foundation::FileStatus& Unreadable() const { return unreadable_; }

 protected:
  void Execute() override;

 private:
  std::vector<Group>& groups_;
  ScanSettings settings_;
  ScanProgress progress_;
  Status outcome_;
  foundation::FileStatus unreadable_;
};

// Works on `groups` in place: nothing else changes them while it runs.
class TCleaning : public platform::Worker {
 public:
  TCleaning(std::vector<Group>& groups, RepairOptions options);
  ~TCleaning() override;
  ScanProgress& Progress() { return progress_; }
  // Read it after the repair has ended.
  const RepairReport& Report() const { return report_; }

 protected:
  void Execute() override;

 private:
  std::vector<Group>& groups_;
  RepairOptions options_;
  ScanProgress progress_;
  RepairReport report_;
};

// Corvand's start-up housekeeping: its own old backups move into the common catalogue, then old backups are pruned,
// though never any younger than 90 days.
class TPrepare : public platform::Worker {
 public:
  ~TPrepare() override;
  Status Outcome() const { return outcome_; }

 protected:
  void Execute() override;

 private:
  Status outcome_;
};

}  // namespace corvand
