// Finds shortcut files whose target is gone, and empty folders, below the folders it is given. The one-click pass
// walks the Start menu's programs and the desktop; the shortcut fixer walks those or whole drives.
#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "engines/status_rule.h"
#include "formats/result.h"
#include "formats/strings.h"
#include "foundation/result_lists.h"
#include "platform/batches.h"
#include "platform/progress.h"
#include "platform/thread.h"

namespace engines {

using foundation::ShortcutsData;

struct ShortcutScanOptions {
  // Walked in order. A folder given here is never reported as empty itself.
  formats::Strings roots;
  bool includeEmptyFolders = true;
  // Never reported as empty either (the user's Startup folder).
  formats::Strings keptFolders;

  // The user's Start-menu programs and desktop, with the Startup folder kept.
  static ShortcutScanOptions StartMenu();
};

struct ResolvedShortcut {
  std::wstring target, description;
};
// The target of a ".lnk" file (any case), with its environment variables expanded; nothing for any other file or
// one that cannot be read. The caller has COM initialised.
std::optional<ResolvedShortcut> ResolveShortcut(std::wstring_view file);
// A target that counts as gone: on a fixed drive and known to be absent. Network paths and short texts say nothing.
bool IsBrokenTarget(std::wstring_view target);

// Walks the roots without entering links. Every file examined moves the bar one step while it is below 90 and shows
// its path. A folder that cannot be listed, or renamed to its own name, or that is read-only, hidden or system, is
// not empty. The result is the first folder that could not be listed (a root that is not there is no failure), or
// error::Cancelled.
Status ScanShortcuts(const ShortcutScanOptions& options, std::stop_token stop, platform::Progress& progress,
                     const std::function<void(ShortcutsData)>& add);

class TShortcutsScan : public platform::Worker {
 public:
  using Deliver = platform::Batches<ShortcutsData>::Deliver;
  static constexpr StatusRule kStatusRule = StatusRule::kPath;

  // Without `deliver` the items go to the shared shortcuts list.
  explicit TShortcutsScan(ShortcutScanOptions options = ShortcutScanOptions::StartMenu(), Deliver deliver = {});
  ~TShortcutsScan() override;

  platform::Progress& Progress() { return progress_; }
  Status Outcome() const { return outcome_; }

 protected:
  void Execute() override;

 private:
  ShortcutScanOptions options_;
  platform::Progress progress_;
  platform::Batches<ShortcutsData> batches_;
  Status outcome_;
};

}  // namespace engines
