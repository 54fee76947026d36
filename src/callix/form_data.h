// The browser's saved form data: what it filled into web forms and offers again. It keeps each entry as one value
// of Storage1; its saved passwords are the values of Storage2 beside it, and those are never touched.
#pragma once

#include "platform/win.h"

namespace callix {

inline constexpr wchar_t kFormDataKey[] = L"Software\\Microsoft\\Internet Explorer\\IntelliForms\\Storage1";

int CountFormData(HKEY user);
// Deletes the entries one by one; the number that stayed.
int RemoveFormData(HKEY user);

}  // namespace callix
