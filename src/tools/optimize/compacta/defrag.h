// Compacta's work: saving the hives on a worker, weighing the copies, and having them replace the hives.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "formats/result.h"
#include "hive_system.h"
#include "hives.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace compacta {

class HiveSaver final : public platform::Worker {
 public:
  enum Outcome { kSaved = 0, kFailed = 1, kCancelled = 2 };
  HiveSaver(HiveSystem& system, const std::vector<HiveEntry>& entries);

  // After the end: how it ended, and which entries have a copy saved by it.
  Outcome Result() const { return outcome_; }
  const std::vector<bool>& Saved() const { return saved_; }
  // The gauge's position and the next target, as far as the save has come.
  platform::Progress& Progress() { return progress_; }
  int Target() const { return target_; }

 protected:
  void Execute() override;

 private:
  HiveSystem& system_;
  const std::vector<HiveEntry>& entries_;
  std::vector<bool> saved_;
  Outcome outcome_ = kSaved;
  platform::Progress progress_;
  std::atomic<int> target_ = 0;
};

// The sizes of the hives' files and of their copies; a missing file counts 0.
int64_t HivesSize(const std::vector<HiveEntry>& entries);
int64_t CopiesSize(const std::vector<HiveEntry>& entries);

struct Replacement {
  // Entries whose copy Windows will put in place.
  std::vector<bool> scheduled;
  // The first refusal, which ended the step.
  Status failure;
};
// Schedules each copy that this run saved and that holds something to replace its hive, keeping the old hive
// beside it as ".tbck" (an older one of that name goes first).
Replacement ReplaceHives(HiveSystem& system, const std::vector<HiveEntry>& entries, const std::vector<bool>& saved);

// The copies hold the machine's secrets: every one that Windows is not going to use goes.
void DeleteCopies(const std::vector<HiveEntry>& entries, const std::vector<bool>& keep = {});

// [Compacta] Success=1 in "settings.ini" of the program's folder, which the next logon reports.
Status WriteSuccessFlag(std::wstring_view programFolder);

}  // namespace compacta
