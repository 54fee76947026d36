#include "ui/window.h"

#include <set>

#include "ui/app.h"

namespace ui {
namespace {

constexpr UINT_PTR kSubclassId = 0x546F;

}  // namespace

Window::~Window() {
  if (!hwnd_) return;
  const HWND hwnd = hwnd_;
  if (subclassed_) ::RemoveWindowSubclass(hwnd, SubclassProc, kSubclassId);
  ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  hwnd_ = nullptr;
  ::DestroyWindow(hwnd);
}

Window* Window::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Only windows that we made carry our pointer.
  if (!::GetPropW(hwnd, L"TolvaneWindow")) return nullptr;
  return reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void Window::SetText(std::wstring_view text) { ::SetWindowTextW(hwnd_, std::wstring(text).c_str()); }

std::wstring Window::Text() const {
  std::wstring text(::GetWindowTextLengthW(hwnd_) + 1, L'\0');
  text.resize(::GetWindowTextW(hwnd_, text.data(), static_cast<int>(text.size())));
  return text;
}

void Window::Show(bool visible) { ::ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE); }

void Window::Enable(bool enabled) { ::EnableWindow(hwnd_, enabled); }

RECT Window::ClientRect() const {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  return client;
}

void Window::StartTimer(UINT id, UINT milliseconds, std::function<void()> tick) {
  timers_[id] = std::move(tick);
  ::SetTimer(hwnd_, id, milliseconds, nullptr);
}

void Window::StopTimer(UINT id) {
  ::KillTimer(hwnd_, id);
  timers_.erase(id);
}

bool Window::Preprocess(MSG& message) {
  for (HWND hwnd = message.hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    if (Window* window = FromHandle(hwnd); window && window->PreprocessMessage(message)) return true;
    if (!(::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return false;
}

void Window::CreateOwn(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, std::wstring_view text,
                       UINT classStyle) {
  static std::set<std::wstring> registered;
  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  if (registered.insert(className).second) {
    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = OwnProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.hIcon = ::LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hIconSm =
        static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                        ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.lpszClassName = className;
    ::RegisterClassExW(&windowClass);
  }
  ::CreateWindowExW(exStyle, className, std::wstring(text).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, parent, nullptr, instance, this);
}

void Window::CreateSystem(const wchar_t* className, DWORD style, DWORD exStyle, HWND parent, std::wstring_view text) {
  hwnd_ = ::CreateWindowExW(exStyle, className, std::wstring(text).c_str(), style, 0, 0, 0, 0, parent, nullptr,
                            ::GetModuleHandleW(nullptr), nullptr);
  if (!hwnd_) return;
  ::SetPropW(hwnd_, L"TolvaneWindow", reinterpret_cast<HANDLE>(1));
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  subclassed_ = ::SetWindowSubclass(hwnd_, SubclassProc, kSubclassId, 0);
  ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return subclassed_ ? ::DefSubclassProc(hwnd_, message, wParam, lParam)
                     : ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto handler = handlers_.find(message); handler != handlers_.end()) {
    if (const auto result = handler->second(wParam, lParam)) return *result;
  }
  switch (message) {
    case WM_TIMER:
      if (const auto timer = timers_.find(static_cast<UINT>(wParam)); timer != timers_.end()) {
        const auto tick = timer->second;  // the tick may stop its own timer
        tick();
        return 0;
      }
      break;
    case WM_COMMAND:
      if (auto* control = dynamic_cast<Control*>(FromHandle(reinterpret_cast<HWND>(lParam)))) {
        if (const auto result = control->OnCommand(HIWORD(wParam))) return *result;
      }
      break;
    case WM_NOTIFY: {
      auto& header = *reinterpret_cast<NMHDR*>(lParam);
      if (auto* control = dynamic_cast<Control*>(FromHandle(header.hwndFrom))) {
        if (const auto result = control->OnNotify(header)) return *result;
      }
      break;
    }
    case WM_DRAWITEM: {
      auto& item = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (auto* control = dynamic_cast<Control*>(FromHandle(item.hwndItem))) {
        if (const auto result = control->OnDrawItem(item)) return *result;
      }
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (auto* control = dynamic_cast<Control*>(FromHandle(reinterpret_cast<HWND>(lParam)))) {
        if (const auto result = control->OnColour(reinterpret_cast<HDC>(wParam))) return *result;
      }
      break;
  }
  return Default(message, wParam, lParam);
}

LRESULT CALLBACK Window::OwnProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->hwnd_ = hwnd;
    ::SetPropW(hwnd, L"TolvaneWindow", reinterpret_cast<HANDLE>(1));
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  if (message == WM_NCDESTROY) ::RemovePropW(hwnd, L"TolvaneWindow");
  Window* window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return window ? window->WindowProc(message, wParam, lParam) : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK Window::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_NCDESTROY) ::RemovePropW(hwnd, L"TolvaneWindow");
  Window* window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return window ? window->WindowProc(message, wParam, lParam) : ::DefSubclassProc(hwnd, message, wParam, lParam);
}

SIZE Control::Preferred() const {
  const RECT client = ClientRect();
  return {client.right, client.bottom};
}

void Control::SetBounds(const RECT& bounds) {
  ::SetWindowPos(Handle(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetFont(HFONT font) { ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }

HFONT Control::GetFont() const { return reinterpret_cast<HFONT>(::SendMessageW(Handle(), WM_GETFONT, 0, 0)); }

}  // namespace ui
