#include "components/tray_icon.h"

#include <algorithm>
#include <cstddef>

namespace components {
namespace {

constexpr UINT kIconId = 1;
constexpr UINT kCycleTimer = 1;

class ShellNotifyArea : public NotifyArea {
 public:
  bool Notify(DWORD message, const NOTIFYICONDATAW& data) override {
    return ::Shell_NotifyIconW(message, const_cast<NOTIFYICONDATAW*>(&data));
  }
};

// Copies as much of `text` as fits, leaving room for the terminating zero.
template <size_t N>
void CopyText(wchar_t (&target)[N], std::wstring_view text, size_t limit = N - 1) {
  const size_t count = std::min({text.size(), limit, N - 1});
  std::copy_n(text.data(), count, target);
  target[count] = L'\0';
}

}  // namespace

NotifyArea& SystemNotifyArea() {
  static ShellNotifyArea area;
  return area;
}

// The structure as Vista and later know it: the headers that target XP stop before its last field.
struct NotifyData {
  NOTIFYICONDATAW data;
  HICON balloonIcon;
};
static_assert(sizeof(NotifyData) == (sizeof(void*) == 8 ? 976 : 956));

UINT NotifyIconDataSize(const platform::WindowsVersion& version) {
  const bool nt = version.platform == VER_PLATFORM_WIN32_NT;
  if (nt && version.major >= 6) return sizeof(NotifyData);
  if (nt && version.major == 5 && version.minor >= 1) return offsetof(NotifyData, balloonIcon);
  if (nt && version.major == 5) return NOTIFYICONDATAW_V2_SIZE;
  return NOTIFYICONDATAW_V1_SIZE;
}

// The hidden window that the shell sends the icon's messages to. It is a top-level window, as only those hear that
// the taskbar was made again.
class TCoolTrayIcon::Receiver : public ui::Window {
 public:
  explicit Receiver(TCoolTrayIcon& owner) : owner_(owner) {
    CreateOwn(L"TolvaneTrayIcon", WS_POPUP, WS_EX_TOOLWINDOW, nullptr, {});
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (const auto result = owner_.Received(message, wParam, lParam)) return *result;
    return ui::Window::WindowProc(message, wParam, lParam);
  }

 private:
  TCoolTrayIcon& owner_;
};

TCoolTrayIcon::TCoolTrayIcon(ui::Window* mainForm, NotifyArea& area)
    : area_(area),
      mainForm_(mainForm),
      window_(std::make_unique<Receiver>(*this)),
      size_(NotifyIconDataSize(platform::QueryWindowsVersion().value_or(platform::WindowsVersion{}))) {}

TCoolTrayIcon::~TCoolTrayIcon() {
  window_->StopTimer(kCycleTimer);
  if (added_) area_.Notify(NIM_DELETE, Describe(0).data);
  // Before the fields that its messages would read.
  window_.reset();
}

HWND TCoolTrayIcon::Window() const { return window_->Handle(); }

void TCoolTrayIcon::SetIcon(HICON icon) {
  icon_.Reset(icon ? ::CopyIcon(icon) : nullptr);
  Update();
}

void TCoolTrayIcon::SetIconList(HIMAGELIST list) {
  list_ = list;
  Reprogram();
  Update();
}

void TCoolTrayIcon::SetIconIndex(int index) {
  index_ = index;
  Update();
}

void TCoolTrayIcon::SetIconVisible(bool visible) {
  visible_ = visible;
  Reprogram();
  Update();
}

void TCoolTrayIcon::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Reprogram();
  Update();
}

void TCoolTrayIcon::SetCycleIcons(bool cycle) {
  cycle_ = cycle;
  Reprogram();
}

void TCoolTrayIcon::SetCycleInterval(int milliseconds) {
  interval_ = milliseconds;
  Reprogram();
}

void TCoolTrayIcon::SetHint(std::wstring_view hint) {
  hint_ = hint;
  Update();
}

void TCoolTrayIcon::Reprogram() {
  if (cycle_ && list_ && enabled_ && visible_) {
    window_->StartTimer(kCycleTimer, static_cast<UINT>(std::max(1, interval_)), [this] { Cycle(); });
  } else {
    window_->StopTimer(kCycleTimer);
  }
}

void TCoolTrayIcon::Cycle() {
  const int count = list_ ? ImageList_GetImageCount(list_) : 0;
  if (count <= 0) return;
  SetIconIndex(index_ + 1 >= count || index_ < 0 ? 0 : index_ + 1);
}

HICON TCoolTrayIcon::CurrentIcon() {
  if (list_ && index_ >= 0 && index_ < ImageList_GetImageCount(list_)) {
    // The shell takes its own copy, so one icon of the list is kept at a time.
    listIcon_.Reset(ImageList_GetIcon(list_, index_, ILD_NORMAL));
    if (listIcon_) return listIcon_.Get();
  }
  return icon_.Get();
}

NotifyData TCoolTrayIcon::Describe(UINT flags) const {
  NotifyData described{};
  NOTIFYICONDATAW& data = described.data;
  data.cbSize = size_;
  data.hWnd = window_->Handle();
  data.uID = kIconId;
  data.uFlags = flags;
  data.uCallbackMessage = kCallbackMessage;
  CopyText(data.szTip, hint_, size_ > NOTIFYICONDATAW_V1_SIZE ? 127 : 63);
  return described;
}

void TCoolTrayIcon::Update() {
  const bool wanted = enabled_ && visible_;
  if (!wanted) {
    if (added_) area_.Notify(NIM_DELETE, Describe(0).data);
    added_ = false;
    return;
  }
  NotifyData data = Describe(NIF_MESSAGE | NIF_TIP);
  data.data.hIcon = CurrentIcon();
  if (data.data.hIcon) data.data.uFlags |= NIF_ICON;
  if (added_) {
    area_.Notify(NIM_MODIFY, data.data);
  } else {
    // When the taskbar is not there yet, its creation brings the icon.
    added_ = area_.Notify(NIM_ADD, data.data);
  }
}

void TCoolTrayIcon::ShowMainForm() {
  if (!mainForm_) return;
  const HWND form = mainForm_->Handle();
  ::ShowWindow(form, ::IsIconic(form) ? SW_RESTORE : SW_SHOW);
  ::SetForegroundWindow(form);
}

void TCoolTrayIcon::HideMainForm() {
  if (mainForm_) ::ShowWindow(mainForm_->Handle(), SW_HIDE);
}

bool TCoolTrayIcon::ShowBalloonHint(std::wstring_view title, std::wstring_view text, BalloonIcon icon,
                                    uint8_t timeoutSeconds) {
  // Balloons came with the structure of Windows 2000.
  if (!added_ || size_ < NOTIFYICONDATAW_V2_SIZE) return false;
  NotifyData data = Describe(NIF_INFO);
  CopyText(data.data.szInfoTitle, title);
  CopyText(data.data.szInfo, text);
  data.data.uTimeout = timeoutSeconds * 1000u;
  static constexpr DWORD kIcons[] = {NIIF_NONE, NIIF_INFO, NIIF_WARNING, NIIF_ERROR};
  data.data.dwInfoFlags = kIcons[static_cast<int>(icon)];
  return area_.Notify(NIM_MODIFY, data.data);
}

std::optional<LRESULT> TCoolTrayIcon::Received(UINT message, WPARAM, LPARAM lParam) {
  static const UINT taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
  if (message == taskbarCreated) {
    // Explorer started again: the icons that it showed are gone.
    added_ = false;
    Update();
    return 0;
  }
  if (message != kCallbackMessage) return std::nullopt;
  const auto fire = [](const std::function<void()>& event) {
    if (const auto copy = event) copy();
  };
  switch (LOWORD(lParam)) {
    case WM_LBUTTONUP: fire(OnClick); break;
    case WM_RBUTTONUP:
      if (menu_) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        menu_->Popup(*window_, cursor);
      }
      break;
    case NIN_BALLOONUSERCLICK: fire(OnBalloonHintClick); break;
    case NIN_BALLOONHIDE: fire(OnBalloonHintHide); break;
    case NIN_BALLOONTIMEOUT: fire(OnBalloonHintTimeout); break;
  }
  return 0;
}

}  // namespace components
