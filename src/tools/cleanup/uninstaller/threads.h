// The list load and the size of the selected program, each on a thread of its own.
#pragma once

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

 protected:
  void Execute() override;

 private:
  ListOptions options_;
  platform::Progress progress_;
  platform::Batches<Program> batches_;
};

// Computes one program's size; the result names the program and the list load it belongs to, so that the window
// gives it to that program only, or drops it when the list has been loaded again since.
class TGetSize : public platform::Worker {
 public:
  TGetSize(std::wstring keyName, std::wstring installFolder, unsigned listGeneration);
  ~TGetSize() override;
  const std::wstring& KeyName() const { return keyName_; }
  unsigned ListGeneration() const { return generation_; }
  // Read it after the thread has ended.
  const std::wstring& SizeText() const { return sizeText_; }

 protected:
  void Execute() override;

 private:
  std::wstring keyName_, folder_;
  unsigned generation_;
  std::wstring sizeText_;
};

}  // namespace uninstaller
