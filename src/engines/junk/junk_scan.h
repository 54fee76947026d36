// Totals the junk of three kinds: the Recycle Bin, the deletable files of the temp folders and the URL cache.
#pragma once

#include <functional>
#include <stop_token>
#include <vector>

#include "engines/status_rule.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "foundation/result_lists.h"
#include "platform/batches.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace engines {

using foundation::JunkData;
using foundation::JunkType;

// The user's temp folder and the Windows one, each once even when both names mean one folder, and without a folder
// that lies inside another (its files are counted with that one).
formats::Strings JunkTempFolders();
formats::Strings DistinctFolders(const formats::Strings& folders);

// The one-click selection of a junk type. Without the selection key every type is selected; a key that lacks the
// value of a type leaves that type out, as the options window writes all three.
bool IsJunkTypeSelected(JunkType type);

struct JunkScanOptions {
  // Totalled in this order, one item each.
  std::vector<JunkType> types = {JunkType::kRecycleBin, JunkType::kTempFiles, JunkType::kInternetCache};
  formats::Strings tempFolders = JunkTempFolders();
  std::function<bool(JunkType)> selected = IsJunkTypeSelected;
};

// Whether the temp pass deletes this entry of a temp folder: what it counts is exactly what it deletes.
bool IsDeletableTempEntry(std::wstring_view path, DWORD attributes, const FILETIME& written);

// Adds one item per type. A temp folder that cannot be listed leaves its part uncounted and its reason in the result,
// which is the first failure; the other kinds are still totalled. The bar moves one step on every hundredth file or
// entry while it is below the end of its kind's share; the status is the current path.
Status ScanJunk(const JunkScanOptions& options, std::stop_token stop, platform::Progress& progress,
                const std::function<void(JunkData)>& add);

class TJunkScan : public platform::Worker {
 public:
  using Deliver = platform::Batches<JunkData>::Deliver;
  static constexpr StatusRule kStatusRule = StatusRule::kPath;

  // Without `deliver` the items go to the shared junk list.
  explicit TJunkScan(JunkScanOptions options = {}, Deliver deliver = {});
  ~TJunkScan() override;

  platform::Progress& Progress() { return progress_; }
  // Once it has ended.
  Status Outcome() const { return outcome_; }

 protected:
  void Execute() override;

 private:
  JunkScanOptions options_;
  platform::Progress progress_;
  platform::Batches<JunkData> batches_;
  Status outcome_;
};

}  // namespace engines
