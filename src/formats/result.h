// The suite's one error convention: what can fail in normal use returns a Status or a Result.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

// Success, or a Windows error code. platform::ErrorText puts it into words.
class [[nodiscard]] Status {
 public:
  constexpr Status() = default;
  constexpr explicit Status(uint32_t code) : code_(code) {}

  constexpr explicit operator bool() const { return code_ == 0; }
  constexpr uint32_t Code() const { return code_; }
  // True only when the thing is known not to be there; "access denied" and the like say nothing about that.
  constexpr bool NotFound() const { return code_ == 2 || code_ == 3; }
  constexpr bool operator==(const Status&) const = default;

  // For passes that go on after a failure: keeps the first one.
  constexpr void Merge(Status next) {
    if (code_ == 0) code_ = next.code_;
  }

 private:
  uint32_t code_ = 0;
};

// The codes that code without <windows.h> needs.
namespace error {
inline constexpr Status NotFound{2};
inline constexpr Status AccessDenied{5};
inline constexpr Status BadFormat{11};
inline constexpr Status InvalidData{13};
inline constexpr Status Checksum{23};
inline constexpr Status EndOfFile{38};
inline constexpr Status NotSupported{50};
inline constexpr Status FileExists{80};
inline constexpr Status WrongPassword{86};
inline constexpr Status InvalidArgument{87};
inline constexpr Status DiskFull{112};
inline constexpr Status InvalidName{123};
inline constexpr Status TooLarge{223};
inline constexpr Status Cancelled{1223};
}  // namespace error

// A value, or the Status that says why there is none.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Status failure) : status_(failure ? error::InvalidData : failure) {}

  explicit operator bool() const { return value_.has_value(); }
  Status Error() const { return status_; }

  T& operator*() & { return value_.value(); }
  const T& operator*() const& { return value_.value(); }
  T operator*() && { return std::move(value_.value()); }
  T* operator->() { return &value_.value(); }
  const T* operator->() const { return &value_.value(); }
  T Or(T fallback) const& { return value_ ? *value_ : std::move(fallback); }
  T Or(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

 private:
  std::optional<T> value_;
  Status status_;
};

// Says that a failure here is of no consequence.
template <class T>
void Ignore(T&&) {}
