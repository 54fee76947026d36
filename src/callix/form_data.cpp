#include "callix/form_data.h"

#include <pstore.h>

#include <string>
#include <string_view>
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

// The browser's own type for what it completes: form entries, and saved logins under the address of their page.
constexpr GUID kAutoCompleteType = {0xe161255a, 0x37c3, 0x11d2, {0xbc, 0xaa, 0x00, 0xc0, 0x4f, 0xd9, 0x29, 0xdb}};
constexpr std::wstring_view kData = L":StringData", kIndex = L":StringIndex";

// A form entry is a field name with its data item and its index item; an item named after a web address is a saved
// login, which is a password and stays.
bool IsFormData(const std::wstring& name) {
  if (name.find(L"://") != std::wstring::npos) return false;
  return name.ends_with(kData) || name.ends_with(kIndex);
}
bool IsEntry(const std::wstring& name) { return IsFormData(name) && name.ends_with(kData); }

template <class T>
class Com {
 public:
  ~Com() {
    if (p) p->Release();
  }
  T* p = nullptr;
};

class SystemStore final : public ProtectedStore {
 public:
  SystemStore(HMODULE library, IPStore* store) : library_(library), store_(store) {}
  ~SystemStore() override {
    store_->Release();
    ::FreeLibrary(library_);
  }
  SystemStore(const SystemStore&) = delete;

  std::vector<Item> Items() override {
    std::vector<Item> items;
    Com<IEnumPStoreTypes> subtypes;
    if (FAILED(store_->EnumSubtypes(PST_KEY_CURRENT_USER, &kAutoCompleteType, 0, &subtypes.p)) || !subtypes.p) {
      return items;
    }
    GUID subtype;
    DWORD fetched = 0;
    while (subtypes.p->Next(1, &subtype, &fetched) == S_OK && fetched == 1) {
      Com<IEnumPStoreItems> names;
      if (FAILED(store_->EnumItems(PST_KEY_CURRENT_USER, &kAutoCompleteType, &subtype, 0, &names.p)) || !names.p) {
        continue;
      }
      LPWSTR name = nullptr;
      while (names.p->Next(1, &name, &fetched) == S_OK && fetched == 1 && name) {
        items.push_back({subtype, name});
        ::CoTaskMemFree(name);
        name = nullptr;
      }
    }
    return items;
  }
  bool Delete(const Item& item) override {
    PST_PROMPTINFO prompt{sizeof prompt, 0, nullptr, L""};
    return SUCCEEDED(
        store_->DeleteItem(PST_KEY_CURRENT_USER, &kAutoCompleteType, &item.subtype, item.name.c_str(), &prompt, 0));
  }

 private:
  HMODULE library_;
  IPStore* store_;
};

using CreateStore = HRESULT(WINAPI*)(IPStore**, PST_PROVIDERID*, void*, DWORD);

}  // namespace

std::unique_ptr<ProtectedStore> SystemProtectedStore() {
  // Looked up at run time: newer systems may not have it at all.
  const HMODULE library = ::LoadLibraryW(L"pstorec.dll");
  if (!library) return nullptr;
  const auto create =
      reinterpret_cast<CreateStore>(reinterpret_cast<void*>(::GetProcAddress(library, "PStoreCreateInstance")));
  IPStore* store = nullptr;
  if (!create || FAILED(create(&store, nullptr, nullptr, 0)) || !store) {
    ::FreeLibrary(library);
    return nullptr;
  }
  return std::make_unique<SystemStore>(library, store);
}

int CountFormData(HKEY user, ProtectedStore* store) {
  int count = 0;
  if (const Key key(user, KEY_READ); key.Get()) {
    DWORD values = 0;
    if (::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                           nullptr, nullptr) == ERROR_SUCCESS) {
      count = static_cast<int>(values);
    }
  }
  if (store) {
    for (const ProtectedStore::Item& item : store->Items()) count += IsEntry(item.name) ? 1 : 0;
  }
  return count;
}

int RemoveFormData(HKEY user, ProtectedStore* store) {
  int left = 0;
  if (const Key key(user, KEY_READ | KEY_SET_VALUE); key.Get()) {
    // Names first: deleting while enumerating would skip entries.
    for (const std::wstring& name : ValueNames(key.Get())) {
      if (::RegDeleteValueW(key.Get(), name.c_str()) != ERROR_SUCCESS) ++left;
    }
  }
  if (store) {
    for (const ProtectedStore::Item& item : store->Items()) {
      if (IsFormData(item.name) && !store->Delete(item) && IsEntry(item.name)) ++left;
    }
  }
  return left;
}

}  // namespace callix
