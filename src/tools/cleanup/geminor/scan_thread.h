// The duplicate search on a thread of its own. Its result is read once it has ended.
#pragma once

#include "duplicate_scan.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace geminor {

class ScanThread : public platform::Worker {
 public:
  ScanThread(DuplicateOptions options, platform::Progress& progress, std::wstring sortingText)
      : options_(std::move(options)), progress_(progress), sortingText_(std::move(sortingText)) {}
  // Valid once the thread has ended.
  DuplicateScan result;

 protected:
  void Execute() override { result = FindDuplicates(options_, StopToken(), progress_, sortingText_); }

 private:
  DuplicateOptions options_;
  platform::Progress& progress_;
  std::wstring sortingText_;
};

}  // namespace geminor
