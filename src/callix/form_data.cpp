#include "callix/form_data.h"

#include <string>
#include <vector>

namespace callix {
namespace {

class Key {
 public:
  Key(HKEY root, REGSAM access) {
    if (::RegOpenKeyExW(root, kFormDataKey, 0, access, &key_) != ERROR_SUCCESS) key_ = nullptr;
  }
  ~Key() {
    if (key_) ::RegCloseKey(key_);
  }
  Key(const Key&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::vector<std::wstring> ValueNames(HKEY key) {
  std::vector<std::wstring> names;
  DWORD longest = 0;
  if (::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                         nullptr) != ERROR_SUCCESS) {
    return names;
  }
  std::wstring name(longest + 1, L'\0');
  for (DWORD index = 0;; ++index) {
    DWORD size = static_cast<DWORD>(name.size());
    const LONG code = ::RegEnumValueW(key, index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (code == ERROR_MORE_DATA) {
      name.resize(name.size() * 2);
      --index;
      continue;
    }
    if (code != ERROR_SUCCESS) break;
    names.emplace_back(name.data(), size);
  }
  return names;
}

}  // namespace

int CountFormData(HKEY user) {
  const Key key(user, KEY_READ);
  if (!key.Get()) return 0;
  DWORD values = 0;
  if (::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS) {
    return 0;
  }
  return static_cast<int>(values);
}

int RemoveFormData(HKEY user) {
  const Key key(user, KEY_READ | KEY_SET_VALUE);
  if (!key.Get()) return 0;
  // Names first: deleting while enumerating would skip entries.
  int left = 0;
  for (const std::wstring& name : ValueNames(key.Get())) {
    if (::RegDeleteValueW(key.Get(), name.c_str()) != ERROR_SUCCESS) ++left;
  }
  return left;
}

}  // namespace callix
