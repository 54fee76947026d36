#include "platform/shell.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <vector>

#include "formats/strings.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/handle.h"

namespace platform {

std::optional<std::wstring> Environment(std::wstring_view name) {
  const std::wstring key(name);
  const DWORD length = ::GetEnvironmentVariableW(key.c_str(), nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring value(length, L'\0');
  const DWORD written = ::GetEnvironmentVariableW(key.c_str(), value.data(), length);
  if (written == 0 || written >= length) return std::nullopt;
  value.resize(written);
  return value;
}

std::wstring ExpandEnvironment(std::wstring_view text) {
  const std::wstring from(text);
  const DWORD length = ::ExpandEnvironmentStringsW(from.c_str(), nullptr, 0);
  if (length == 0) return from;
  std::wstring result(length, L'\0');
  const DWORD written = ::ExpandEnvironmentStringsW(from.c_str(), result.data(), length);
  if (written == 0 || written > length) return from;
  result.resize(written - 1);
  return result;
}

bool HasUnexpandedVariable(std::wstring_view text) {
  const size_t open = text.find(L'%');
  if (open == text.npos) return false;
  const size_t close = text.find(L'%', open + 1);
  return close != text.npos && close > open + 1 &&
         text.substr(open + 1, close - open - 1).find_first_of(L"\\ ") == text.npos;
}

std::optional<std::wstring> SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)) || !path[0]) return std::nullopt;
  return ExcludeTrailingSlash(path);
}

Result<Handle> ShellRun(const ShellStart& start) {
  const std::wstring file(start.file), parameters(start.parameters), folder(start.folder), verb(start.verb);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | (start.handOverFirst ? SEE_MASK_NOASYNC : 0);
  info.hwnd = start.owner;
  info.lpVerb = verb.empty() ? nullptr : verb.c_str();
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  info.nShow = start.show;
  if (!::ShellExecuteExW(&info)) return LastError();
  return Handle(info.hProcess);
}

Result<DWORD> RunAndWait(const ShellStart& start) {
  auto started = ShellRun(start);
  if (!started) return started.Error();
  const Handle process = std::move(*started);
  if (!process) return DWORD{0};  // the shell handed the document to a running program
  const HANDLE handle = process.Get();
  for (;;) {
    const DWORD woke = ::MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) break;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(message.wParam));
        return error::Cancelled;
      }
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
  }
  DWORD code = 0;
  if (!::GetExitCodeProcess(process.Get(), &code)) return LastError();
  return code;
}

Status ShowFileProperties(std::wstring_view path, HWND owner) {
  const std::wstring file(path);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_INVOKEIDLIST | SEE_MASK_FLAG_NO_UI;
  info.hwnd = owner;
  info.lpVerb = L"properties";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOW;
  return ::ShellExecuteExW(&info) ? Status() : LastError();
}

Status SetShellLinkTarget(std::wstring_view file, std::wstring_view target) {
  ComPtr<IShellLinkW> link;
  HRESULT result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IPersistFile> persist;
  result = link->QueryInterface(IID_IPersistFile, persist.PutVoid());
  if (FAILED(result)) return FromHresult(result);
  const std::wstring path(file);
  if (FAILED(result = persist->Load(path.c_str(), STGM_READWRITE))) return FromHresult(result);
  if (FAILED(result = link->SetPath(std::wstring(target).c_str()))) return FromHresult(result);
  if (FAILED(result = persist->Save(path.c_str(), TRUE))) return FromHresult(result);
  return {};
}

Result<ShellLinkInfo> ReadShellLink(std::wstring_view file) {
  ComPtr<IShellLinkW> link;
  HRESULT result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid());
  if (FAILED(result)) return FromHresult(result);
  ComPtr<IPersistFile> persist;
  result = link->QueryInterface(IID_IPersistFile, persist.PutVoid());
  if (FAILED(result)) return FromHresult(result);
  if (FAILED(result = persist->Load(std::wstring(file).c_str(), STGM_READ))) return FromHresult(result);
  // Resolving without a window and without searching: a broken link must stay broken.
  link->Resolve(nullptr, SLR_NO_UI | SLR_NOSEARCH | SLR_NOTRACK | SLR_NOUPDATE | (1000 << 16));
  ShellLinkInfo info;
  std::wstring buffer(32768, L'\0');
  WIN32_FIND_DATAW data;
  auto text = [&buffer] { return std::wstring(buffer.c_str()); };
  buffer[0] = 0;
  if (SUCCEEDED(link->GetPath(buffer.data(), static_cast<int>(buffer.size()), &data, SLGP_RAWPATH))) {
    info.target = text();
  }
  buffer[0] = 0;
  if (SUCCEEDED(link->GetArguments(buffer.data(), static_cast<int>(buffer.size())))) info.arguments = text();
  buffer[0] = 0;
  if (SUCCEEDED(link->GetDescription(buffer.data(), static_cast<int>(buffer.size())))) info.description = text();
  buffer[0] = 0;
  if (SUCCEEDED(link->GetWorkingDirectory(buffer.data(), static_cast<int>(buffer.size())))) {
    info.workingDir = text();
  }
  buffer[0] = 0;
  if (SUCCEEDED(link->GetIconLocation(buffer.data(), static_cast<int>(buffer.size()), &info.iconIndex))) {
    info.iconLocation = text();
  }
  link->GetShowCmd(&info.showCmd);
  link->GetHotkey(&info.hotKey);
  return info;
}

Result<RecycleBinSize> QueryRecycleBin(std::wstring_view root) {
  SHQUERYRBINFO info{};
  info.cbSize = sizeof info;
  const std::wstring path(root);
  const HRESULT result = ::SHQueryRecycleBinW(path.empty() ? nullptr : path.c_str(), &info);
  if (FAILED(result)) return FromHresult(result);
  return RecycleBinSize{info.i64Size, info.i64NumItems};
}

Status EmptyRecycleBin(std::wstring_view root, HWND owner) {
  const std::wstring path(root);
  const HRESULT result = ::SHEmptyRecycleBinW(owner, path.empty() ? nullptr : path.c_str(),
                                              SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND);
  // An empty bin answers with a failure code of its own on some systems.
  return SUCCEEDED(result) || result == E_UNEXPECTED ? Status() : FromHresult(result);
}

Status RecycleFiles(const std::wstring& pathsDoubleNulled, HWND owner, bool confirm) {
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = owner;
  operation.wFunc = FO_DELETE;
  operation.pFrom = pathsDoubleNulled.c_str();
  operation.fFlags = FOF_ALLOWUNDO | (confirm ? 0 : FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI);
  const int result = ::SHFileOperationW(&operation);
  if (operation.fAnyOperationsAborted) return error::Cancelled;
  return result == 0 ? Status() : Status(static_cast<uint32_t>(result));
}

int FileIconIndex(std::wstring_view path) {
  SHFILEINFOW info{};
  if (!::SHGetFileInfoW(std::wstring(path).c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON)) {
    return -1;
  }
  return info.iIcon > 100000000 ? -1 : info.iIcon;
}

int TypeIconIndex(std::wstring_view name) {
  SHFILEINFOW info{};
  if (!::SHGetFileInfoW(std::wstring(name).c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                        SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES)) {
    return -1;
  }
  return info.iIcon;
}

HIMAGELIST SystemImageList(bool small) {
  SHFILEINFOW info{};
  return reinterpret_cast<HIMAGELIST>(::SHGetFileInfoW(
      L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | (small ? SHGFI_SMALLICON : SHGFI_LARGEICON)));
}

std::wstring FileTypeName(std::wstring_view name) {
  SHFILEINFOW info{};
  if (!::SHGetFileInfoW(std::wstring(name).c_str(), 0, &info, sizeof info, SHGFI_TYPENAME | SHGFI_USEFILEATTRIBUTES)) {
    return {};
  }
  return info.szTypeName;
}

namespace {

// Room for long paths; the dialog says when a choice does not fit.
constexpr size_t kLongPathRoom = 32768;

// "name|pattern|..." as the common dialogs want it: each piece ended by a NUL, the whole by another.
std::wstring FilterPairs(std::wstring_view filter) {
  std::wstring pairs(filter);
  std::ranges::replace(pairs, L'|', L'\0');
  pairs.append(2, L'\0');
  return pairs;
}

}  // namespace

std::optional<std::wstring> ChooseFile(HWND owner, std::wstring_view filter, std::wstring_view initial,
                                       std::wstring_view title) {
  const std::wstring pairs = FilterPairs(filter);
  std::vector<wchar_t> file(kLongPathRoom, L'\0');
  const std::wstring folder = initial.empty() ? std::wstring() : ParentFolder(initial);
  if (!initial.empty()) {
    const std::wstring name = FileNameOf(initial);
    std::copy_n(name.begin(), std::min(name.size(), file.size() - 1), file.begin());
  }
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = pairs.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  const std::wstring caption(title);
  dialog.lpstrTitle = caption.empty() ? nullptr : caption.c_str();
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::wstring(file.data());
}

std::optional<std::wstring> ChooseSaveFile(HWND owner, std::wstring_view filter) {
  const std::wstring pairs = FilterPairs(filter);
  std::vector<wchar_t> file(kLongPathRoom, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = pairs.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
  return std::wstring(file.data());
}

namespace {
int CALLBACK BrowseCallbackProc(HWND window, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) ::SendMessageW(window, BFFM_SETSELECTIONW, TRUE, data);
  return 0;
}
}  // namespace

std::optional<std::wstring> BrowseForFolder(HWND owner, std::wstring_view title, std::wstring_view initial,
                                            bool newStyle) {
  const std::wstring caption(title), start(initial);
  wchar_t display[MAX_PATH] = {};
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.pszDisplayName = display;
  info.lpszTitle = caption.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | (newStyle ? BIF_NEWDIALOGSTYLE : 0);
  info.lpfn = BrowseCallbackProc;
  info.lParam = reinterpret_cast<LPARAM>(start.c_str());
  PIDLIST_ABSOLUTE item = ::SHBrowseForFolderW(&info);
  if (!item) return std::nullopt;
  std::wstring path(32768, L'\0');
  const bool ok = ::SHGetPathFromIDListW(item, path.data());
  ::CoTaskMemFree(item);
  if (!ok) return std::nullopt;
  path.resize(path.find(L'\0'));
  return path;
}

}  // namespace platform
