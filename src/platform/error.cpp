#include "platform/error.h"

#include "formats/strings.h"
#include "platform/win.h"

namespace platform {

Status LastError() {
  const DWORD code = ::GetLastError();
  return Status(code ? code : ERROR_GEN_FAILURE);
}

Status FromHresult(long hresult) {
  if (SUCCEEDED(hresult)) return {};
  if (HRESULT_FACILITY(hresult) == FACILITY_WIN32) return Status(HRESULT_CODE(hresult));
  return Status(static_cast<uint32_t>(hresult));
}

std::wstring ErrorText(Status status) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, status.Code(), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length ? formats::Trim({buffer, length}) : L"Error " + std::to_wstring(status.Code());
  ::LocalFree(buffer);
  return text;
}

}  // namespace platform
