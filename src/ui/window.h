// Windows as objects. A Window owns its handle; messages reach the object's handlers, and a parent hands its
// children's notifications to them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win.h"

namespace ui {

class Window {
 public:
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND Handle() const { return hwnd_; }
  // The object behind a handle of ours; null for a foreign window.
  static Window* FromHandle(HWND hwnd);

  // A handler for one message. Returning nothing lets the window's own handling go on.
  using Handler = std::function<std::optional<LRESULT>(WPARAM, LPARAM)>;
  void On(UINT message, Handler handler) { handlers_[message] = std::move(handler); }

  void SetText(std::wstring_view text);
  std::wstring Text() const;
  void Show(bool visible = true);
  bool Visible() const { return ::IsWindowVisible(hwnd_); }
  void Enable(bool enabled = true);
  bool Enabled() const { return ::IsWindowEnabled(hwnd_); }
  void Focus() { ::SetFocus(hwnd_); }
  RECT ClientRect() const;
  void Invalidate() { ::InvalidateRect(hwnd_, nullptr, TRUE); }

  // Runs `tick` every `milliseconds` on the GUI thread until StopTimer or the window's end.
  void StartTimer(UINT id, UINT milliseconds, std::function<void()> tick);
  void StopTimer(UINT id);

  // Keyboard navigation and shortcuts of the form that a message is for; true when it took the message.
  static bool Preprocess(MSG& message);

 protected:
  Window() = default;
  // A window of a class of our own (registered on first use) whose messages come to WindowProc.
  void CreateOwn(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, std::wstring_view text,
                 UINT classStyle = CS_HREDRAW | CS_VREDRAW);
  // A window of a system class, subclassed so that its messages come to WindowProc too.
  void CreateSystem(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, std::wstring_view text);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
  // For keyboard handling of forms; see Form.
  virtual bool PreprocessMessage(MSG&) { return false; }

 private:
  static LRESULT CALLBACK OwnProc(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK SubclassProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);

  HWND hwnd_ = nullptr;
  bool subclassed_ = false;
  std::map<UINT, Handler> handlers_;
  std::map<UINT, std::function<void()>> timers_;
};

// A child window that a layout can place.
class Control : public Window {
 public:
  // Size it wants, in screen pixels.
  virtual SIZE Preferred() const;
  // Whether a column gives it its whole width.
  virtual bool FillsWidth() const { return false; }
  // Whether a stretched row or column may make it taller than it wants.
  virtual bool FillsHeight() const { return false; }
  void SetBounds(const RECT& bounds);
  // At least this wide in a layout, in screen pixels: controls that line up share one width this way.
  long minimumWidth = 0;
  void SetFont(HFONT font);
  HFONT GetFont() const;
  // The parent hands these on.
  virtual std::optional<LRESULT> OnCommand(WORD) { return std::nullopt; }
  virtual std::optional<LRESULT> OnNotify(NMHDR&) { return std::nullopt; }
  virtual std::optional<LRESULT> OnDrawItem(DRAWITEMSTRUCT&) { return std::nullopt; }
  virtual std::optional<LRESULT> OnColour(HDC) { return std::nullopt; }

 protected:
  explicit Control(Window& parent) : parent_(parent) {}
  Window& Parent() const { return parent_; }

 private:
  Window& parent_;
};

}  // namespace ui
