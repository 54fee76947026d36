// The suite's one folder walk. It never enters a link (junction, symbolic link, mount point): it reports the link as
// an entry of its own, and tells the caller of every folder that it could not list.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

#include "formats/result.h"
#include "platform/win.h"

namespace platform {

struct WalkEntry {
  // The full path and the name in it; both valid only during the call.
  std::wstring_view path, name;
  DWORD attributes;
  uint64_t size;
  FILETIME created, accessed, written;
  // 0 for the entries of the starting folder.
  int depth;
  // Set on the second visit of a folder, after its contents (only with WalkOptions::afterFolders). A link, which is
  // never entered, and a folder that was skipped are visited once.
  bool leaving;

  bool IsFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
  bool IsLink() const { return attributes & FILE_ATTRIBUTE_REPARSE_POINT; }
};

enum class WalkStep { kContinue, kSkipFolder, kStop };

struct WalkOptions {
  bool recurse = true;
  // Visit each folder again once its contents have been visited.
  bool afterFolders = false;
  // Masks of the folder listing (FindFirstFile's own), applied to files only; folders are always listed.
  std::wstring_view fileMask = L"*";
  std::stop_token stop;
};

using WalkVisitor = std::function<WalkStep(const WalkEntry&)>;
// A folder that could not be listed: its path and why. It is not empty and not missing; the walk goes on.
using WalkFailure = std::function<void(std::wstring_view folder, Status why)>;

// Visits the entries below `folder` (not the folder itself). Returns error::Cancelled when stopped, and the reason
// when the starting folder itself cannot be listed.
Status Walk(std::wstring_view folder, const WalkOptions& options, const WalkVisitor& visit,
            const WalkFailure& failed = {});

}  // namespace platform
