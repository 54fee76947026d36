// Empties the Recycle Bin, deletes the deletable temp files and the URL cache entries, for the selected kinds. No
// backup is taken. A temp folder is emptied only through the guarded temp-folder passes, which never enter a link.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "engines/junk/junk_scan.h"

namespace engines {

// What could not be done for one kind, in words for the user.
struct JunkFailure {
  JunkType junkType;
  Status why;
  std::wstring message;
};

struct JunkCleanOptions {
  formats::Strings tempFolders = JunkTempFolders();
};

// Works through the selected items in order; a failure of one kind never stops the others. The bar stays within its
// item's share, and within 0 to 100 whatever the totals. The temp folders exist afterwards, even when someone else
// removed them meanwhile.
Status CleanJunk(const std::vector<JunkData>& items, const JunkCleanOptions& options, std::stop_token stop,
                 platform::Progress& progress, const std::function<void(JunkFailure)>& failed);

class TJunkClean : public platform::Worker {
 public:
  static constexpr StatusRule kStatusRule = StatusRule::kText;

  // `items` is read on the worker; the owner leaves it alone until the clean has ended.
  explicit TJunkClean(const std::vector<JunkData>& items = foundation::Results().junk, JunkCleanOptions options = {});
  ~TJunkClean() override;

  platform::Progress& Progress() { return progress_; }
  // Once it has ended: the first failure, and each kind that failed.
  Status Outcome() const { return outcome_; }
  const std::vector<JunkFailure>& Failures() const { return failures_; }

 protected:
  void Execute() override;

 private:
  const std::vector<JunkData>& items_;
  JunkCleanOptions options_;
  platform::Progress progress_;
  Status outcome_;
  std::vector<JunkFailure> failures_;
};

}  // namespace engines
