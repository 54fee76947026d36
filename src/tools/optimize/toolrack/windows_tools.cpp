#include "windows_tools.h"

namespace toolrack {

ToolStart ToolFor(WindowsTool tool, unsigned osMajor, const std::wstring& systemDir, const std::wstring& windowsDir) {
  switch (tool) {
    case WindowsTool::kCheckDisk:
      return {osMajor >= 5 ? systemDir + L"chkdsk.exe" : windowsDir + L"scandskw.exe", {}, true, osMajor >= 6};
    case WindowsTool::kDefragmenter:
      if (osMajor <= 4) return {windowsDir + L"defrag.exe", {}, true};
      return {systemDir + (osMajor == 5 ? L"dfrg.msc" : L"dfrgui.exe"), {}, true};
    case WindowsTool::kSystemRestore:
      return {systemDir + (osMajor <= 5 ? L"restore\\rstrui.exe" : L"rstrui.exe"), {}, true};
    case WindowsTool::kFileChecker: return {systemDir + L"sfc.exe", L"/SCANNOW", false, osMajor >= 6};
    case WindowsTool::kBackup: return {systemDir + (osMajor <= 5 ? L"ntbackup.exe" : L"sdclt.exe"), {}, true};
  }
  return {};
}

}  // namespace toolrack
