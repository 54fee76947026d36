#include "clipboard.h"

namespace lumora {
namespace {

// Formats whose data is a GDI handle, not memory: GlobalSize has nothing to say about them.
bool IsMemory(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_DSPENHMETAFILE:
    case CF_OWNERDISPLAY: return false;
    default: return true;
  }
}

class OpenClipboard {
 public:
  explicit OpenClipboard(HWND owner) : open_(::OpenClipboard(owner)) {}
  ~OpenClipboard() {
    if (open_) ::CloseClipboard();
  }
  OpenClipboard(const OpenClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

}  // namespace

uint64_t ClipboardSize(HWND owner) {
  const OpenClipboard clipboard(owner);
  if (!clipboard) return 0;
  uint64_t size = 0;
  for (UINT format = ::EnumClipboardFormats(0); format != 0; format = ::EnumClipboardFormats(format)) {
    if (!IsMemory(format)) continue;
    if (const HANDLE data = ::GetClipboardData(format)) size += ::GlobalSize(data);
  }
  return size;
}

bool EmptyClipboard(HWND owner) {
  const OpenClipboard clipboard(owner);
  return clipboard && ::EmptyClipboard();
}

}  // namespace lumora
