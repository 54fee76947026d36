#include "memory_freer.h"

#include <cstring>
#include <memory>
#include <vector>

#include "memory.h"

namespace lumora {
namespace {

struct Release {
  void operator()(void* block) const { ::VirtualFree(block, 0, MEM_RELEASE); }
};
using Block = std::unique_ptr<void, Release>;

}  // namespace

void MemoryFreer::Execute() {
  const int steps = 2 * megabytes_;
  const auto show = [&](int step) { progress_.SetPosition(steps > 0 ? step * 100 / steps : 100); };
  std::vector<Block> blocks;
  blocks.reserve(static_cast<size_t>(megabytes_));
  for (int i = 0; i < megabytes_ && !Terminated(); ++i) {
    // Uncached pages cannot be satisfied from the cache, so Windows must hand over physical ones.
    Block block(::VirtualAlloc(nullptr, kMiB, MEM_COMMIT, PAGE_READWRITE | PAGE_NOCACHE));
    if (!block) break;
    // Writing each page is what makes it physical.
    std::memset(block.get(), 0, kMiB);
    blocks.push_back(std::move(block));
    show(i);
  }
  taken_ = static_cast<int>(blocks.size());
  for (size_t j = 0; j < blocks.size(); ++j) {
    blocks[j].reset();
    show(megabytes_ + static_cast<int>(j));
  }
  show(steps);
}

}  // namespace lumora
