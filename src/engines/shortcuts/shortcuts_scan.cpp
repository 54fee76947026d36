#include "engines/shortcuts/shortcuts_scan.h"

#include <shlobj.h>

#include <vector>

#include "foundation/globals.h"
#include "foundation/paths.h"
#include "foundation/shell_services.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/walk.h"

namespace engines {
namespace {

using platform::WalkEntry;
using platform::WalkStep;

constexpr DWORD kUnchangeable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

std::wstring Comparable(std::wstring_view folder) { return formats::Lower(platform::ExcludeTrailingSlash(folder)); }

// A folder being walked, and whether anything in it (or about it) keeps it from being empty.
struct Frame {
  std::wstring path;
  bool empty = true;
};

class ShortcutWalk {
 public:
  ShortcutWalk(const ShortcutScanOptions& options, std::stop_token stop, platform::Progress& progress,
               const std::function<void(ShortcutsData)>& add)
      : options_(options), stop_(std::move(stop)), progress_(progress), add_(add) {
    for (const std::wstring& folder : options.keptFolders) {
      if (!folder.empty()) kept_.push_back(Comparable(folder));
    }
  }

  Status Root(const std::wstring& root) {
    Status result;
    frames_.assign(1, Frame{root});
    const Status walked = platform::Walk(
        root, {.afterFolders = true, .stop = stop_}, [this](const WalkEntry& entry) { return Visit(entry); },
        [&](std::wstring_view, Status why) {
          frames_.back().empty = false;
          result.Merge(why);
        });
    if (walked == error::Cancelled || !walked.NotFound()) result.Merge(walked);
    return walked == error::Cancelled ? walked : result;
  }

 private:
  WalkStep Visit(const WalkEntry& entry) {
    if (entry.IsFolder() && !entry.IsLink()) {
      if (entry.leaving) {
        Leave(entry);
      } else {
        frames_.back().empty = false;
        frames_.push_back(Frame{std::wstring(entry.path)});
      }
      return WalkStep::kContinue;
    }
    // A link is something in its folder, and is never followed; the walk visits a folder link twice.
    if (entry.leaving) return WalkStep::kContinue;
    frames_.back().empty = false;
    if (!entry.IsFolder()) {
      Check(entry.path);
      progress_.SetStatus(entry.path);
      progress_.Advance(1, 90);
    }
    return WalkStep::kContinue;
  }

  void Check(std::wstring_view file) {
    const auto link = ResolveShortcut(file);
    if (!link || !IsBrokenTarget(link->target)) return;
    add_({.target = link->target,
          .path = std::wstring(file),
          .description = link->description,
          .iconIndex = platform::FileIconIndex(file)});
  }

  void Leave(const WalkEntry& entry) {
    Frame frame = std::move(frames_.back());
    frames_.pop_back();
    if (!frame.empty || !options_.includeEmptyFolders || stop_.stop_requested()) return;
    if (entry.attributes & kUnchangeable) return;
    if (std::ranges::find(kept_, Comparable(frame.path)) != kept_.end()) return;
    // A folder that cannot even be renamed to its own name is in use or out of reach; it could not be removed.
    if (!platform::MovePath(frame.path, frame.path, false)) return;
    add_({.path = frame.path, .iconIndex = platform::FileIconIndex(frame.path), .isFolder = true});
  }

  const ShortcutScanOptions& options_;
  std::stop_token stop_;
  platform::Progress& progress_;
  const std::function<void(ShortcutsData)>& add_;
  formats::Strings kept_;
  std::vector<Frame> frames_;
};

}  // namespace

ShortcutScanOptions ShortcutScanOptions::StartMenu() {
  const foundation::GlobalVars& vars = foundation::Globals();
  const std::wstring profile = vars.userProfileDir;
  std::wstring programs = vars.programsDir;
  if (programs.empty() && !profile.empty()) programs = profile + L"Start Menu\\Programs";
  std::wstring desktop = platform::SpecialFolder(CSIDL_DESKTOPDIRECTORY).value_or(L"");
  if (desktop.empty() && !profile.empty()) desktop = profile + L"Desktop";
  ShortcutScanOptions options;
  for (std::wstring* root : {&programs, &desktop}) {
    if (!root->empty()) options.roots.push_back(platform::ExcludeTrailingSlash(*root));
  }
  if (!vars.startupDir.empty()) options.keptFolders.push_back(vars.startupDir);
  return options;
}

std::optional<ResolvedShortcut> ResolveShortcut(std::wstring_view file) {
  if (!formats::SameText(platform::ExtensionOf(file), L".lnk")) return std::nullopt;
  const auto link = foundation::GetShellLinkInfo(file);
  if (!link) return std::nullopt;
  return ResolvedShortcut{link->target, link->description};
}

bool IsBrokenTarget(std::wstring_view target) {
  return !target.starts_with(L"\\\\") && target.size() > 3 && !foundation::PathExists(target, false);
}

Status ScanShortcuts(const ShortcutScanOptions& options, std::stop_token stop, platform::Progress& progress,
                     const std::function<void(ShortcutsData)>& add) {
  platform::ComScope com;
  ShortcutWalk walk(options, stop, progress, add);
  Status result;
  for (const std::wstring& root : options.roots) {
    if (stop.stop_requested()) return error::Cancelled;
    const Status walked = walk.Root(root);
    if (walked == error::Cancelled) return walked;
    result.Merge(walked);
  }
  return result;
}

TShortcutsScan::TShortcutsScan(ShortcutScanOptions options, Deliver deliver)
    : options_(std::move(options)), batches_(deliver ? std::move(deliver) : [](std::vector<ShortcutsData>&& items) {
        auto& list = foundation::Results().shortcuts;
        list.insert(list.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
      }) {}

// The pass uses the members, so it must end before they go.
TShortcutsScan::~TShortcutsScan() {
  Terminate();
  WaitFor();
}

void TShortcutsScan::Execute() {
  outcome_ =
      ScanShortcuts(options_, StopToken(), progress_, [this](ShortcutsData item) { batches_.Add(std::move(item)); });
  batches_.Flush();
}

}  // namespace engines
