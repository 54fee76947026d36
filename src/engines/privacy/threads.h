// The privacy scan and clean as worker threads: each reads its selection and keep-lists when it is made, publishes
// its progress, and is started by its owner once the owner has set OnTerminate. Both show their status text whole
// and their position as it is (never above 100).
#pragma once

#include <memory>

#include "engines/privacy/tracks.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace engines::privacy {

class TPrivacyScan final : public platform::Worker {
 public:
  // The selection of the one-click window, or else that of the track eraser. `report` is filled on the GUI thread
  // before OnTerminate when the scan ends of itself; a stopped scan leaves it as it was.
  TPrivacyScan(bool oneClick, formats::Strings& report);
  TPrivacyScan(PrivacyOptions options, std::unique_ptr<TrackStores> stores, formats::Strings& report);
  ~TPrivacyScan() override;

  platform::Progress& Progress() { return progress_; }
  // Read them once the thread has ended.
  const PrivacyCounts& Counts() const { return counts_; }
  int64_t Tracks() const { return counts_.tracks; }
  int64_t FileCount() const { return static_cast<int64_t>(counts_.files.size()); }

 protected:
  void Execute() override;

 private:
  std::unique_ptr<TrackStores> stores_;
  PrivacyOptions options_;
  formats::Strings& report_;
  platform::Progress progress_;
  PrivacyCounts counts_;
};

class TPrivacyClean final : public platform::Worker {
 public:
  // Mode 1 the track eraser's selection, 2 the one-click window's, 3 the one of the logon erasing. An owner with
  // no label or bar attaches no view to Progress(), and nothing is shown.
  explicit TPrivacyClean(SelectionStore mode);
  TPrivacyClean(PrivacyOptions options, std::unique_ptr<TrackStores> stores);
  ~TPrivacyClean() override;

  platform::Progress& Progress() { return progress_; }
  // What could not be erased and why; read it once the thread has ended. The owner shows a success text only
  // when it is empty.
  const formats::Strings& Failures() const { return failures_; }

 protected:
  void Execute() override;

 private:
  std::unique_ptr<TrackStores> stores_;
  PrivacyOptions options_;
  platform::Progress progress_;
  formats::Strings failures_;
};

}  // namespace engines::privacy
