#include "open_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/files.h"

namespace vaultra {

std::optional<std::wstring> ChooseFile(HWND owner, std::wstring_view filter, std::wstring_view initial) {
  std::wstring pairs(filter);
  std::ranges::replace(pairs, L'|', L'\0');
  pairs.append(2, L'\0');
  // Room for long paths; the dialog says when a choice does not fit.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring folder = initial.empty() ? std::wstring() : platform::ParentFolder(initial);
  if (!initial.empty()) {
    const std::wstring name = platform::FileNameOf(initial);
    std::copy_n(name.begin(), std::min(name.size(), file.size() - 1), file.begin());
  }
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = pairs.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::wstring(file.data());
}

}  // namespace vaultra
