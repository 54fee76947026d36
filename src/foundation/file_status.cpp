#include "foundation/file_status.h"

#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/thread.h"
#include "ui/app.h"
#include "ui/message_box.h"

namespace foundation {

void ReportStartupFailure(const FileStatus& failure) {
  const std::wstring reason = platform::ErrorText(failure.Why());
  std::wstring message = Text(text::FileUnreadable, failure.File(), reason);
  std::wstring caption = Text(text::Error);
  // The language file itself may be what failed.
  if (message.empty()) {
    message = formats::ReplaceText(L"The file " + failure.File() + L" could not be read: " + reason, L"&", L"&&");
  }
  if (caption.empty()) caption = L"Error";
  ui::MessageBox(nullptr, message, caption, MB_OK | MB_ICONERROR);
}

namespace {

BOOL CALLBACK FindShownWindow(HWND window, LPARAM found) {
  if (!::IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

}  // namespace

std::wstring WorkFaultText(const std::wstring& fault) {
  return Text(text::WorkFailed, fault.empty() ? Text(text::UnknownFault) : fault);
}

bool ShowsAWindow() {
  bool found = false;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindShownWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

void ReportWorkFault(const std::wstring& fault) {
  // A run that shows no window is unattended (a scheduled pass, a start into the notification area): no box waits
  // there for a user, and the program tells the failure as it tells its others.
  if (!ShowsAWindow()) return;
  ui::MessageBox(::GetActiveWindow(), WorkFaultText(fault), Text(text::Error), MB_OK | MB_ICONERROR);
}

bool StartProgram() {
  ui::Initialise();
  platform::Worker::SetFaultReporter(ReportWorkFault);
  const FileStatus started = InitGlobals();
  if (!started) ReportStartupFailure(started);
  return static_cast<bool>(started);
}

}  // namespace foundation
