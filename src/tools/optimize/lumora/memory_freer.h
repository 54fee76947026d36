// The worker that frees memory: it takes N MiB of physical memory, so that Windows trims the working sets of the
// other programs, and gives it all back.
#pragma once

#include "platform/progress.h"
#include "platform/thread.h"

namespace lumora {

class MemoryFreer final : public platform::Worker {
 public:
  explicit MemoryFreer(int megabytes) : megabytes_(megabytes) {}
  // Percent of the pass: taking the blocks is the first half, giving them back the second.
  platform::Progress& Progress() { return progress_; }
  // How many blocks it held at most.
  int Taken() const { return taken_; }

 protected:
  void Execute() override;

 private:
  const int megabytes_;
  platform::Progress progress_;
  int taken_ = 0;
};

}  // namespace lumora
