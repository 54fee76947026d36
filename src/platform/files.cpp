#include "platform/files.h"

#include <atomic>

#include "formats/strings.h"
#include "platform/error.h"

namespace platform {
namespace {

std::wstring Extended(std::wstring_view path) { return ExtendedPath(path); }

}  // namespace

std::wstring ExtendedPath(std::wstring_view path) {
  if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\")) return std::wstring(path);
  if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + std::wstring(path.substr(2));
  if (path.size() > 2 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + std::wstring(path);
  return std::wstring(path);
}

std::wstring IncludeTrailingSlash(std::wstring_view path) {
  std::wstring result(path);
  if (!result.ends_with(L'\\')) result += L'\\';
  return result;
}

std::wstring ExcludeTrailingSlash(std::wstring_view path) {
  while (path.size() > 1 && path.ends_with(L'\\') && !(path.size() == 3 && path[1] == L':')) path.remove_suffix(1);
  return std::wstring(path);
}

std::wstring ParentFolder(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == path.npos ? std::wstring() : std::wstring(path.substr(0, slash + 1));
}

std::wstring FileNameOf(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"\\/:");
  return std::wstring(slash == path.npos ? path : path.substr(slash + 1));
}

std::wstring ExtensionOf(std::wstring_view path) {
  const std::wstring name = FileNameOf(path);
  const size_t dot = name.rfind(L'.');
  return dot == name.npos ? std::wstring() : name.substr(dot);
}

std::wstring DriveOf(std::wstring_view path) {
  if (path.size() >= 2 && path[1] == L':') return std::wstring(path.substr(0, 2));
  if (!path.starts_with(L"\\\\")) return {};
  const size_t server = path.find(L'\\', 2);
  if (server == path.npos) return std::wstring(path);
  return std::wstring(path.substr(0, std::min(path.find(L'\\', server + 1), path.size())));
}

std::wstring JoinPath(std::wstring_view folder, std::wstring_view name) {
  while (name.starts_with(L'\\')) name.remove_prefix(1);
  if (folder.empty()) return std::wstring(name);
  return IncludeTrailingSlash(folder) + std::wstring(name);
}

std::wstring ProgramFile() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring ProgramFolder() { return ParentFolder(ProgramFile()); }

Result<DWORD> Attributes(std::wstring_view path) {
  const DWORD attributes = ::GetFileAttributesW(Extended(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  return attributes;
}

bool FileExists(std::wstring_view path) {
  const auto attributes = Attributes(path);
  return attributes && !(*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(std::wstring_view path) {
  const auto attributes = Attributes(path);
  return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Result<uint64_t> FileSize(std::wstring_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(Extended(path).c_str(), GetFileExInfoStandard, &data)) return LastError();
  return uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

bool IsLink(DWORD attributes) { return attributes & FILE_ATTRIBUTE_REPARSE_POINT; }

std::wstring LongPath(std::wstring_view path) {
  const std::wstring from = Extended(path);
  std::wstring result(MAX_PATH, L'\0');
  DWORD length = ::GetLongPathNameW(from.c_str(), result.data(), static_cast<DWORD>(result.size()));
  if (length >= result.size()) {
    result.resize(length);
    length = ::GetLongPathNameW(from.c_str(), result.data(), static_cast<DWORD>(result.size()));
  }
  if (length == 0 || length >= result.size()) return std::wstring(path);
  result.resize(length);
  // Give back the form the caller used.
  if (result.starts_with(L"\\\\?\\") && !path.starts_with(L"\\\\?\\")) result.erase(0, 4);
  return result;
}

std::wstring FullPath(std::wstring_view path) {
  const std::wstring from(path);
  const DWORD length = ::GetFullPathNameW(from.c_str(), 0, nullptr, nullptr);
  if (length == 0) return from;
  std::wstring result(length, L'\0');
  const DWORD written = ::GetFullPathNameW(from.c_str(), length, result.data(), nullptr);
  if (written == 0 || written >= length) return from;
  result.resize(written);
  return result;
}

Result<formats::Bytes> ReadWholeFile(std::wstring_view path, size_t limit) {
  auto file = File::Open(path, File::kRead);
  if (!file) return file.Error();
  const auto size = file->Size();
  if (!size) return size.Error();
  if (*size > limit) return error::TooLarge;
  formats::Bytes bytes(static_cast<size_t>(*size));
  if (Status read = file->ReadAt(0, bytes); !read) return read;
  return bytes;
}

Status WriteWholeFile(std::wstring_view path, formats::ByteView bytes) {
  auto file = AtomicFile::Create(path);
  if (!file) return file.Error();
  if (Status written = file->Write(bytes); !written) return written;
  return file->Commit();
}

Result<std::wstring> ReadTextFile(std::wstring_view path, size_t limit) {
  const auto bytes = ReadWholeFile(path, limit);
  if (!bytes) return bytes.Error();
  formats::ByteView view = *bytes;
  if (view.size() >= 3 && view[0] == 0xEF && view[1] == 0xBB && view[2] == 0xBF) {
    return formats::FromUtf8(formats::AsChars(view.subspan(3)));
  }
  if (view.size() >= 2 && view[0] == 0xFF && view[1] == 0xFE) return formats::FromUtf16(view.subspan(2));
  if (view.empty()) return std::wstring();
  if (view.size() > INT32_MAX) return error::TooLarge;
  const int size = static_cast<int>(view.size());
  const char* chars = reinterpret_cast<const char*>(view.data());
  std::wstring text(::MultiByteToWideChar(CP_ACP, 0, chars, size, nullptr, 0), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, chars, size, text.data(), static_cast<int>(text.size()));
  return text;
}

Status CreateFolders(std::wstring_view path) {
  const std::wstring folder = ExcludeTrailingSlash(path);
  if (folder.empty() || FolderExists(folder)) return {};
  const std::wstring parent = ExcludeTrailingSlash(ParentFolder(folder));
  if (!parent.empty() && parent != folder && parent.back() != L':') {
    if (Status made = CreateFolders(parent); !made) return made;
  }
  if (::CreateDirectoryW(Extended(folder).c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return {};
  return LastError();
}

Status DeleteFileOrLink(std::wstring_view path) {
  const std::wstring extended = Extended(path);
  const auto attributes = Attributes(path);
  if (!attributes) return attributes.Error();
  if (*attributes & FILE_ATTRIBUTE_READONLY)
    ::SetFileAttributesW(extended.c_str(), *attributes & ~FILE_ATTRIBUTE_READONLY);
  // A link to a folder is itself a folder entry; removing the entry leaves its target alone.
  if (IsLink(*attributes)) {
    // The link itself is opened, not what it leads to, and goes when it is closed.
    const HANDLE link = ::CreateFileW(
        extended.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (link == INVALID_HANDLE_VALUE) return LastError();
    ::CloseHandle(link);
    return Attributes(path).Error().NotFound() ? Status() : error::AccessDenied;
  }
  if (!(*attributes & FILE_ATTRIBUTE_DIRECTORY)) return ::DeleteFileW(extended.c_str()) ? Status() : LastError();
  return ::RemoveDirectoryW(extended.c_str()) ? Status() : LastError();
}

Status RemoveFolder(std::wstring_view path) {
  return ::RemoveDirectoryW(Extended(path).c_str()) ? Status() : LastError();
}

Status MovePath(std::wstring_view from, std::wstring_view to, bool replace) {
  const DWORD flags = MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  return ::MoveFileExW(Extended(from).c_str(), Extended(to).c_str(), flags) ? Status() : LastError();
}

Result<File> File::Open(std::wstring_view path, Mode mode) {
  static constexpr struct {
    DWORD access, share, disposition;
  } kModes[] = {
      {GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING},
      {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS},
      {FILE_APPEND_DATA | GENERIC_READ, FILE_SHARE_READ, OPEN_ALWAYS},
      {GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING},
      {GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING},
  };
  const auto& how = kModes[mode];
  const HANDLE handle = ::CreateFileW(Extended(path).c_str(), how.access, how.share, nullptr, how.disposition,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastError();
  File file(handle);
  if (mode == kAppend) {
    if (Status moved = file.Seek(file.Size().Or(0)); !moved) return moved;
  }
  return file;
}

Result<uint64_t> File::Size() {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(Handle(), &size)) return LastError();
  return static_cast<uint64_t>(size.QuadPart);
}

Status File::ReadAt(uint64_t offset, std::span<uint8_t> into) {
  size_t done = 0;
  while (done < into.size()) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset + done);
    at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(into.size() - done, 1 << 30));
    DWORD read = 0;
    if (!::ReadFile(Handle(), into.data() + done, chunk, &read, &at)) {
      return ::GetLastError() == ERROR_HANDLE_EOF ? error::EndOfFile : LastError();
    }
    if (read == 0) return error::EndOfFile;
    done += read;
  }
  return {};
}

Result<size_t> File::ReadSome(std::span<uint8_t> into) {
  DWORD read = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<size_t>(into.size(), 1 << 30));
  if (!::ReadFile(Handle(), into.data(), chunk, &read, nullptr)) return LastError();
  return size_t{read};
}

Status File::Write(formats::ByteView bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 30));
    DWORD written = 0;
    if (!::WriteFile(Handle(), bytes.data(), chunk, &written, nullptr)) return LastError();
    if (written == 0) return error::DiskFull;
    bytes = bytes.subspan(written);
  }
  return {};
}

Status File::Seek(uint64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  return ::SetFilePointerEx(Handle(), to, nullptr, FILE_BEGIN) ? Status() : LastError();
}

Status File::Flush() { return ::FlushFileBuffers(Handle()) ? Status() : LastError(); }

Status File::SetTimes(const FILETIME* creation, const FILETIME* access, const FILETIME* write) {
  return ::SetFileTime(Handle(), creation, access, write) ? Status() : LastError();
}

Result<AtomicFile> AtomicFile::Create(std::wstring_view path) {
  static std::atomic<unsigned> counter{0};
  const std::wstring scratch = std::wstring(path) + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                               std::to_wstring(++counter) + L".partial";
  auto file = File::Open(scratch, File::kCreate);
  if (!file) return file.Error();
  return AtomicFile(std::wstring(path), scratch, std::move(*file));
}

AtomicFile::~AtomicFile() {
  if (file_) {
    file_.reset();
    ::DeleteFileW(Extended(scratch_).c_str());
  }
}

Status AtomicFile::Write(formats::ByteView bytes) { return file_ ? file_->Write(bytes) : error::InvalidArgument; }

Status AtomicFile::Commit() {
  if (!file_) return error::InvalidArgument;
  Status flushed = file_->Flush();
  file_.reset();
  if (flushed) flushed = MovePath(scratch_, path_, true);
  if (!flushed) ::DeleteFileW(Extended(scratch_).c_str());
  return flushed;
}

}  // namespace platform
