// The browser's saved form data: what it filled into web forms and offers again. Versions 7 and later keep each
// entry as one value of Storage1, and their saved passwords as the values of Storage2 beside it; versions 4 to 6 keep
// both as items of the Protected Storage. Saved passwords are never touched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/win.h"

namespace callix {

inline constexpr wchar_t kFormDataKey[] = L"Software\\Microsoft\\Internet Explorer\\IntelliForms\\Storage1";

// The Protected Storage's items of the browser's form data type, for the current user.
class ProtectedStore {
 public:
  struct Item {
    GUID subtype;
    std::wstring name;
  };
  virtual ~ProtectedStore() = default;
  virtual std::vector<Item> Items() = 0;
  virtual bool Delete(const Item& item) = 0;
};
// Nothing where the system has no Protected Storage or it does not answer.
std::unique_ptr<ProtectedStore> SystemProtectedStore();

// Registry entries, then the Protected Storage's form entries (the store may be null).
int CountFormData(HKEY user, ProtectedStore* store);
// Deletes the entries one by one; the number that stayed.
int RemoveFormData(HKEY user, ProtectedStore* store);

}  // namespace callix
