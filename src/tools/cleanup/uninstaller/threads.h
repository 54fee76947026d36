// The list load and the size of the selected program, each on a thread of its own.
#pragma once

#include <functional>
#include <vector>

#include "platform/batches.h"
#include "platform/thread.h"
#include "programs.h"

namespace uninstaller {

// The programs reach `deliver` on the GUI thread in batches, all of them before OnTerminate.
class TFindIcon : public platform::Worker {
 public:
  TFindIcon(ListOptions options, platform::Batches<Program>::Deliver deliver);
  ~TFindIcon() override;
  platform::Progress& Progress() { return progress_; }
  // Read it after the thread has ended: whether the whole key was read.
  Status Outcome() const { return outcome_; }

 protected:
  void Execute() override;

 private:
  ListOptions options_;
  platform::Progress progress_;
  platform::Batches<Program> batches_;
  Status outcome_;
};

// Computes one program's size. The result names the program and the request it answers, a number never handed out
// twice, so that the window gives it to that program only, or drops it when something else is wanted by now. A walk
// that is no longer wanted stops at its next entry.
class TGetSize : public platform::Worker {
 public:
  using FolderSizer = std::function<uint64_t(std::wstring_view folder, std::stop_token stop)>;
  TGetSize(std::wstring keyName, std::wstring installFolder, uint64_t request, FolderSizer sizeOf = FolderSize);
  ~TGetSize() override;
  const std::wstring& KeyName() const { return keyName_; }
  uint64_t Request() const { return request_; }
  // Read it after the thread has ended.
  const std::wstring& SizeText() const { return sizeText_; }

 protected:
  void Execute() override;

 private:
  std::wstring keyName_, folder_;
  uint64_t request_;
  FolderSizer sizeOf_;
  std::wstring sizeText_;
};

}  // namespace uninstaller
