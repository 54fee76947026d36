// Owners of Windows handles: each closes its handle exactly once, with the call that belongs to its kind.
#pragma once

#include <utility>

#include "platform/win.h"

namespace platform {

// Traits give the handle type, its failure value and how to close it.
template <class Traits>
class Owned {
  using T = typename Traits::Type;
  static T Invalid() { return Traits::Invalid(); }

 public:
  Owned() = default;
  explicit Owned(T handle) : handle_(handle) {}
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, Invalid())) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, Invalid()));
    return *this;
  }
  ~Owned() { Reset(); }

  explicit operator bool() const { return handle_ != Invalid(); }
  T Get() const { return handle_; }
  T Release() { return std::exchange(handle_, Invalid()); }
  void Reset(T handle = Invalid()) {
    if (handle_ != Invalid()) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  T handle_ = Invalid();
};

namespace detail {
template <class T, auto Closer>
struct NullTraits {
  using Type = T;
  static T Invalid() { return nullptr; }
  static void Close(T handle) { Closer(handle); }
};
template <auto Closer>
struct FileTraits {
  using Type = HANDLE;
  static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
  static void Close(HANDLE handle) { Closer(handle); }
};
}  // namespace detail

// Process, thread, event and mapping handles.
using Handle = Owned<detail::NullTraits<HANDLE, ::CloseHandle>>;
// File handles, whose failure value is not null.
using FileHandle = Owned<detail::FileTraits<::CloseHandle>>;
using FindHandle = Owned<detail::FileTraits<::FindClose>>;
using KeyHandle = Owned<detail::NullTraits<HKEY, ::RegCloseKey>>;
using Module = Owned<detail::NullTraits<HMODULE, ::FreeLibrary>>;
using GdiObject = Owned<detail::NullTraits<HGDIOBJ, ::DeleteObject>>;
using IconHandle = Owned<detail::NullTraits<HICON, ::DestroyIcon>>;
using MenuHandle = Owned<detail::NullTraits<HMENU, ::DestroyMenu>>;

// A COM interface pointer that releases its reference.
template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.p_, nullptr));
    return *this;
  }
  ~ComPtr() { Reset(); }

  T* operator->() const { return p_; }
  T* Get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For calls that hand out a new reference.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }
  void Reset(T* p = nullptr) {
    if (p_) p_->Release();
    p_ = p;
  }

 private:
  T* p_ = nullptr;
};

// Initialises COM on this thread for as long as it lives.
class ComScope {
 public:
  ComScope() : ok_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (ok_) ::CoUninitialize();
  }
  ComScope(const ComScope&) = delete;

 private:
  bool ok_;
};

// Initialises OLE on this thread for as long as it lives: a window thread needs it, beyond plain COM, for the shell's
// new-style folder dialog, drag and drop and the clipboard.
class OleScope {
 public:
  OleScope() : ok_(SUCCEEDED(::OleInitialize(nullptr))) {}
  ~OleScope() {
    if (ok_) ::OleUninitialize();
  }
  OleScope(const OleScope&) = delete;

 private:
  bool ok_;
};

// Memory that the shell hands out with CoTaskMemAlloc.
template <class T>
class TaskMemory {
 public:
  TaskMemory() = default;
  TaskMemory(const TaskMemory&) = delete;
  ~TaskMemory() { ::CoTaskMemFree(p_); }
  T* Get() const { return p_; }
  T** Put() { return &p_; }

 private:
  T* p_ = nullptr;
};

}  // namespace platform
