// The folders of one scan as the scanners meet them. A folder is handed on only once a file in it, or below it, is
// accepted, so that the list holds no folder without results.
#pragma once

#include <vector>

#include "disk/engine.h"

namespace undelete {

class ScanTree {
 public:
  static constexpr size_t kNone = SIZE_MAX;

  ScanTree(const ScanOptions& options, const ScanEvents& events)
      : options_(options),
        events_(events),
        masks_(options.filter.nameMask),
        folders_(CoveringFolders(options.folders)) {}

  // Deeper folders are put under the root: paths stay short, and so does the walk up to the root.
  static constexpr size_t kDepthLimit = 255;

  // A folder below `parent` (kNone for the root, which comes first). Returns its place.
  size_t AddFolder(FoundFile folder, size_t parent);
  size_t Depth(size_t node) const { return nodes_[node].depth; }
  size_t Parent(size_t node) const { return nodes_[node].parent; }
  const FoundFile& Folder(size_t node) const { return nodes_[node].folder; }
  // Tests a file of that folder against the options and, when it passes, hands it on after its folders.
  bool Offer(FoundFile file, size_t folder);
  void Progress(uint64_t done, uint64_t total);

 private:
  struct Node {
    FoundFile folder;
    size_t parent;
    size_t depth;
    std::wstring path;  // lower case, without the label, ending in "\"
    bool handed = false;
  };
  void Hand(size_t node);

  const ScanOptions& options_;
  const ScanEvents& events_;
  NameMasks masks_;
  formats::Strings folders_;
  std::vector<Node> nodes_;
  uint32_t nextId_ = 0;
  int percent_ = -1;
};

}  // namespace undelete
