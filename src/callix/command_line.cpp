#include "callix/command_line.h"

#include <cstddef>

namespace callix {
namespace {

// The start of the block that NtQueryInformationProcess gives for ProcessBasicInformation (class 0).
struct BasicInformation {
  LONG exitStatus;
  void* environmentBlock;
  ULONG_PTR affinityMask;
  LONG basePriority;
  ULONG_PTR processId, parentProcessId;
};
using QueryInformation = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
using IsWow64 = BOOL(WINAPI*)(HANDLE, BOOL*);

// In the process environment block the parameters follow four pointer-sized fields; in the parameters the command
// line is a counted string (two 16-bit lengths, then the pointer) at 0x40 in 32-bit processes and 0x70 in 64-bit
// ones.
constexpr size_t kParametersAt = 4 * sizeof(void*);
constexpr size_t kCommandLineAt = sizeof(void*) == 8 ? 0x70 : 0x40;
struct CountedString {
  USHORT length, maximumLength;
  wchar_t* buffer;
};

class ProcessHandle {
 public:
  explicit ProcessHandle(HANDLE handle) : handle_(handle) {}
  ~ProcessHandle() {
    if (handle_) ::CloseHandle(handle_);
  }
  ProcessHandle(const ProcessHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

template <class T>
bool ReadAt(HANDLE process, const void* address, T& into) {
  SIZE_T read = 0;
  return ::ReadProcessMemory(process, address, &into, sizeof(T), &read) && read == sizeof(T);
}

// A 32-bit build on 64-bit Windows sees only the 32-bit block of a 32-bit process; a 64-bit one it cannot read.
bool OfOtherKind(HANDLE process) {
  if constexpr (sizeof(void*) == 8) {
    return false;
  } else {
    const auto isWow64 = reinterpret_cast<IsWow64>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL self = FALSE, other = FALSE;
    if (!isWow64 || !isWow64(::GetCurrentProcess(), &self) || !self) return false;
    return !isWow64(process, &other) || !other;
  }
}

}  // namespace

std::optional<std::wstring> ReadCommandLine(DWORD processId) {
  const auto query = reinterpret_cast<QueryInformation>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return std::nullopt;
  const ProcessHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process.Get() || OfOtherKind(process.Get())) return std::nullopt;

  BasicInformation basic{};
  ULONG size = 0;
  if (query(process.Get(), 0, &basic, sizeof(basic), &size) < 0 || !basic.environmentBlock) return std::nullopt;
  void* parameters = nullptr;
  if (!ReadAt(process.Get(), static_cast<const std::byte*>(basic.environmentBlock) + kParametersAt, parameters) ||
      !parameters) {
    return std::nullopt;
  }
  CountedString line{};
  if (!ReadAt(process.Get(), static_cast<const std::byte*>(parameters) + kCommandLineAt, line) || !line.buffer) {
    return std::nullopt;
  }
  std::wstring text(line.length / sizeof(wchar_t), L'\0');
  SIZE_T read = 0;
  if (!text.empty() &&
      (!::ReadProcessMemory(process.Get(), line.buffer, text.data(), text.size() * sizeof(wchar_t), &read) ||
       read != text.size() * sizeof(wchar_t))) {
    return std::nullopt;
  }
  return text;
}

}  // namespace callix
