// An icon in the notification area of the taskbar, with its tooltip, menu, animation and balloon tips.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/system.h"
#include "ui/form.h"
// After <windows.h>, which platform/win.h brings.
#include <shellapi.h>

namespace components {

struct NotifyData;

// The one call that puts icons into the notification area; tests give a stand-in.
class NotifyArea {
 public:
  virtual ~NotifyArea() = default;
  // NIM_ADD, NIM_MODIFY or NIM_DELETE; `data.cbSize` bytes of `data` are valid.
  virtual bool Notify(DWORD message, const NOTIFYICONDATAW& data) = 0;
};
NotifyArea& SystemNotifyArea();

// The size of NOTIFYICONDATAW that a Windows of this version knows: larger ones are refused by older shells.
UINT NotifyIconDataSize(const platform::WindowsVersion& version);

class TCoolTrayIcon {
 public:
  enum class BalloonIcon { kNone, kInfo, kWarning, kError };
  // The message that the shell sends the icon's window about clicks and balloons.
  static constexpr UINT kCallbackMessage = WM_APP + 0x2A1;

  // `mainForm` is what ShowMainForm and HideMainForm show and hide.
  explicit TCoolTrayIcon(ui::Window* mainForm = nullptr, NotifyArea& area = SystemNotifyArea());
  ~TCoolTrayIcon();
  TCoolTrayIcon(const TCoolTrayIcon&) = delete;
  TCoolTrayIcon& operator=(const TCoolTrayIcon&) = delete;

  // Shown when no icon list is set; copied.
  void SetIcon(HICON icon);
  // The list must live as long as it is set; its icon IconIndex is shown.
  void SetIconList(HIMAGELIST list);
  HIMAGELIST IconList() const { return list_; }
  int IconIndex() const { return index_; }
  void SetIconIndex(int index);
  // The icon is in the notification area while both IconVisible and Enabled hold.
  bool IconVisible() const { return visible_; }
  void SetIconVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // While on, the icon steps through the icon list every CycleInterval milliseconds.
  bool CycleIcons() const { return cycle_; }
  void SetCycleIcons(bool cycle);
  int CycleInterval() const { return interval_; }
  void SetCycleInterval(int milliseconds);
  // Shown on a right click; it must live as long as it is set.
  void SetPopupMenu(ui::Menu* menu) { menu_ = menu; }
  // The tooltip; the shell shows at most 127 characters (63 before Windows 2000).
  const std::wstring& Hint() const { return hint_; }
  void SetHint(std::wstring_view hint);

  void SetMainForm(ui::Window* form) { mainForm_ = form; }
  // Shows the main window again, restored and in front, with its taskbar button.
  void ShowMainForm();
  // Hides the main window and its taskbar button; the icon stays.
  void HideMainForm();

  // A balloon tip at the icon; false when the icon is not shown or the system has no balloons.
  bool ShowBalloonHint(std::wstring_view title, std::wstring_view text, BalloonIcon icon, uint8_t timeoutSeconds);

  // Whether the icon is in the notification area now.
  bool Shown() const { return added_; }
  // The hidden window that the shell talks to.
  HWND Window() const;

  std::function<void()> OnClick, OnBalloonHintClick, OnBalloonHintHide, OnBalloonHintTimeout;

 private:
  class Receiver;
  NotifyData Describe(UINT flags) const;
  HICON CurrentIcon();
  // Brings the notification area in line with the properties.
  void Update();
  void Reprogram();
  void Cycle();
  std::optional<LRESULT> Received(UINT message, WPARAM wParam, LPARAM lParam);

  NotifyArea& area_;
  ui::Window* mainForm_;
  std::unique_ptr<Receiver> window_;
  UINT size_;
  platform::IconHandle icon_, listIcon_;
  HIMAGELIST list_ = nullptr;
  int index_ = 0;
  bool visible_ = false, enabled_ = true, cycle_ = false, added_ = false;
  int interval_ = 1000;
  ui::Menu* menu_ = nullptr;
  std::wstring hint_;
};

}  // namespace components
