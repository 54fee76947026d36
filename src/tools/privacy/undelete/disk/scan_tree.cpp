#include "disk/scan_tree.h"

namespace undelete {

size_t ScanTree::AddFolder(FoundFile folder, size_t parent) {
  folder.folder = true;
  std::wstring path;
  size_t depth = 0;
  if (parent != kNone && nodes_[parent].depth >= kDepthLimit) parent = 0;
  if (parent == kNone) {
    path = formats::Lower(WithoutLabel(folder.name)) + L"\\";
  } else {
    path = nodes_[parent].path + formats::Lower(folder.name) + L"\\";
    depth = nodes_[parent].depth + 1;
  }
  nodes_.push_back({std::move(folder), parent, depth, std::move(path)});
  return nodes_.size() - 1;
}

void ScanTree::Hand(size_t node) {
  if (nodes_[node].handed) return;
  // Walked upwards first, so that the root goes out before what it holds; the depth is bounded by the scanners.
  if (nodes_[node].parent != kNone) Hand(nodes_[node].parent);
  Node& folder = nodes_[node];
  folder.handed = true;
  folder.folder.id = nextId_++;
  folder.folder.parent = folder.parent == kNone ? kNoParent : nodes_[folder.parent].folder.id;
  if (events_.found) events_.found(FoundFile(folder.folder));
}

bool ScanTree::Offer(FoundFile file, size_t folder) {
  if (!PassesFilter(file, options_.filter, masks_, options_.localBias)) return false;
  if (!InFolders(nodes_[folder].path, folders_)) return false;
  Hand(folder);
  file.id = nextId_++;
  file.parent = nodes_[folder].folder.id;
  if (events_.found) events_.found(std::move(file));
  return true;
}

void ScanTree::Progress(uint64_t done, uint64_t total) {
  const int percent = total == 0 ? 100 : static_cast<int>(std::min<uint64_t>(done, total) * 100 / total);
  if (percent == percent_) return;
  percent_ = percent;
  if (events_.progress) events_.progress(percent);
}

}  // namespace undelete
