#include "foundation/tool_services.h"

#include "foundation/globals.h"

#include "platform/files.h"
#include "platform/handle.h"
#include "platform/shell.h"

namespace foundation {
namespace {

constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
using HtmlHelpCall = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HtmlHelpCall HtmlHelp() {
  // Loaded once and kept: its help windows live in the library, and not every system has it.
  static const platform::Module library(::LoadLibraryW(L"hhctrl.ocx"));
  static const auto call =
      library ? reinterpret_cast<HtmlHelpCall>(reinterpret_cast<void*>(::GetProcAddress(library.Get(), "HtmlHelpW")))
              : nullptr;
  return call;
}

}  // namespace

void OpenHomePage(HWND owner) {
  const std::wstring& home = Special().homeUrl;
  const std::wstring address = UnscrambleText(home).value_or(home);
  if (!address.empty()) Ignore(platform::ShellRun({.file = address, .verb = L"open", .owner = owner}));
}

bool ShowHelp(HWND owner, std::wstring_view page) {
  const HtmlHelpCall call = HtmlHelp();
  if (!call) return false;
  const std::wstring file = platform::ProgramFolder() + L"help.chm";
  const std::wstring topic = L"/_RESOURCE/" + std::wstring(page) + L".htm";
  call(owner, file.c_str(), kDisplayTopic, reinterpret_cast<DWORD_PTR>(topic.c_str()));
  return true;
}

std::wstring BrowseForFolder(HWND owner, std::wstring_view title, std::wstring_view initialFolder, bool newDialog) {
  return platform::BrowseForFolder(owner, title, initialFolder, newDialog).value_or(L"");
}

std::wstring GetFileTypeName(std::wstring_view name) { return platform::FileTypeName(name).substr(0, 80); }

}  // namespace foundation
