// A file that a program needs and could not read, and why: what a program tells the user when it cannot start.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "formats/result.h"

namespace foundation {

class [[nodiscard]] FileStatus {
 public:
  FileStatus() = default;
  FileStatus(std::wstring file, Status why) : file_(std::move(file)), why_(why) {}

  explicit operator bool() const { return static_cast<bool>(why_); }
  const std::wstring& File() const { return file_; }
  Status Why() const { return why_; }

 private:
  std::wstring file_;
  Status why_;
};

// One error box that names the file and the reason; it reads well even when no language file could be loaded.
void ReportStartupFailure(const FileStatus& failure);

// How every windowed program starts: the controls and OLE, then the settings and texts; from then on a worker that
// fails with an exception says so in a box while the program shows a window, and in no box while it runs unattended.
// False when it cannot start, after the user has been told why.
bool StartProgram();

// What a worker's fault says to the user.
std::wstring WorkFaultText(const std::wstring& fault);
// Whether this, the window thread, shows a window that the user can see.
bool ShowsAWindow();

}  // namespace foundation
