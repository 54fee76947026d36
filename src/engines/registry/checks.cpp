#include "engines/registry/checks.h"

#include <algorithm>

#include "foundation/globals.h"

namespace engines::registry {
namespace {

constexpr Check kChecks[] = {
    {1, CheckShellFolders}, {2, CheckMachineFiles},      {3, CheckUserFiles}, {4, CheckEmptySoftware},
    {5, CheckClasses},      {6, CheckFileExtensions},    {7, CheckFileTypes}, {8, CheckStartMenuOrder},
    {9, CheckRunPrograms},  {10, CheckSharedFiles},      {11, CheckAppPaths}, {12, CheckUninstallEntries},
    {13, CheckArpCache},    {14, CheckInstallerFolders}, {15, CheckFonts},    {16, CheckHelpFiles},
    {17, CheckSoundEvents}, {18, CheckRecentFiles},      {19, CheckServices}, {20, CheckVirtualDevices},
};

}  // namespace

CheckOptions CheckOptions::FromGlobals() {
  const foundation::GlobalVars& vars = foundation::Globals();
  return {vars.osName,      vars.allUsersDir, vars.userProfileDir, vars.commonProgramsDir,
          vars.programsDir, vars.windowsDir};
}

bool WorkList::Mentions(std::wstring_view text) const {
  return std::ranges::any_of(ids_, [text](const std::wstring& id) { return formats::ContainsText(text, id); });
}

CheckContext::CheckContext(std::stop_token stop, const CheckSink& sink, WorkList& work, CheckOptions options)
    : stop_(std::move(stop)), sink_(sink), work_(work), options_(std::move(options)) {}

void CheckContext::Report(HKEY root, std::wstring_view key, std::wstring_view valueName, std::wstring_view data,
                          IssueKind kind, std::wstring description) const {
  if (!sink_.issue) return;
  RegData issue;
  issue.root = root;
  issue.key = key;
  issue.valueName = valueName;
  issue.data = data;
  issue.kind = kind;
  issue.description = std::move(description);
  sink_.issue(std::move(issue));
}

std::span<const Check> Checks() { return kChecks; }

}  // namespace engines::registry
