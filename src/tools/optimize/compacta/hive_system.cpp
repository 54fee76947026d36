#include "hive_system.h"

#include <aclapi.h>
#include <sddl.h>

#include "platform/error.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "platform/system.h"

namespace compacta {
namespace {

struct LocalFreer {
  void operator()(void* memory) const { ::LocalFree(memory); }
};

class WindowsHiveSystem final : public HiveSystem {
 public:
  Result<std::vector<std::pair<std::wstring, std::wstring>>> HiveList() override {
    Result<platform::RegKey> key =
        platform::RegKey::Open(HKEY_LOCAL_MACHINE, L"\\SYSTEM\\CurrentControlSet\\Control\\hivelist");
    if (!key) return key.Error();
    Result<std::vector<platform::RegValue>> values = key->Values();
    if (!values) return values.Error();
    std::vector<std::pair<std::wstring, std::wstring>> list;
    for (const platform::RegValue& value : *values) list.emplace_back(value.name, value.AsString().value_or(L""));
    return list;
  }

  std::wstring DeviceOf(wchar_t letter) override {
    const wchar_t drive[] = {letter, L':', 0};
    wchar_t device[1024] = {};
    if (!::QueryDosDeviceW(drive, device, 1024)) return {};
    return device;
  }

  Status EnablePrivilege(std::wstring_view name) override { return platform::SetProcessPrivilege(name, true); }

  SaveResult SaveHive(HKEY root, std::wstring_view subkey, std::wstring_view file) override {
    HKEY opened = nullptr;
    const std::wstring name(subkey);
    // Only the backup form of the call opens a key past its access list, and it creates what is not there: a hive
    // that has gone since the list was read must not come back as an empty key.
    HKEY probe = nullptr;
    if (::RegOpenKeyExW(root, name.c_str(), 0, KEY_QUERY_VALUE, &probe) == ERROR_FILE_NOT_FOUND) return {false, {}};
    if (probe) ::RegCloseKey(probe);
    DWORD disposition = 0;
    if (::RegCreateKeyExW(root, name.c_str(), 0, nullptr, REG_OPTION_BACKUP_RESTORE, KEY_QUERY_VALUE, nullptr, &opened,
                          &disposition) != ERROR_SUCCESS) {
      return {false, {}};
    }
    platform::KeyHandle key(opened);
    if (disposition == REG_CREATED_NEW_KEY) {
      key.Reset();
      ::RegDeleteKeyW(root, name.c_str());
      return {false, {}};
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kCopySecurity, SDDL_REVISION_1, &descriptor, nullptr)) {
      return {true, platform::LastError()};
    }
    const std::unique_ptr<void, LocalFreer> owned(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    std::wstring path(file);
    LONG saved = ::RegSaveKeyW(key.Get(), path.c_str(), &attributes);
    // Some systems take no security attributes for the copy; it is then protected by name as soon as it exists.
    if (saved == ERROR_UNKNOWN_REVISION) saved = ::RegSaveKeyW(key.Get(), path.c_str(), nullptr);
    if (saved != ERROR_SUCCESS) return {true, Status(static_cast<uint32_t>(saved))};
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    if (!::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) return {true, platform::LastError()};
    const DWORD set = ::SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                              nullptr, dacl, nullptr);
    if (set != ERROR_SUCCESS) {
      // A copy that others could read must not stay.
      ::DeleteFileW(path.c_str());
      return {true, Status(set)};
    }
    return {true, {}};
  }

  Status ReplaceHive(HKEY root, std::wstring_view subkey, std::wstring_view newFile,
                     std::wstring_view oldFile) override {
    const std::wstring name(subkey), fresh(newFile), old(oldFile);
    const LONG code = ::RegReplaceKeyW(root, name.c_str(), fresh.c_str(), old.c_str());
    return code == ERROR_SUCCESS ? Status() : Status(static_cast<uint32_t>(code));
  }

  Status Restart() override {
    if (!::InitiateSystemShutdownW(nullptr, nullptr, 0, TRUE, TRUE)) return platform::LastError();
    return {};
  }
};

}  // namespace

std::unique_ptr<HiveSystem> WindowsHives() { return std::make_unique<WindowsHiveSystem>(); }

}  // namespace compacta
