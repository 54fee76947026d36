// Files and folders by their ordinary names: paths of any length work, and failures keep the system's reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "formats/bytes.h"
#include "platform/handle.h"

namespace platform {

// The form that the wide calls take for a path of any length: "\\?\" before long absolute paths.
std::wstring ExtendedPath(std::wstring_view path);

std::wstring IncludeTrailingSlash(std::wstring_view path);
std::wstring ExcludeTrailingSlash(std::wstring_view path);
// Everything up to and with the last backslash.
std::wstring ParentFolder(std::wstring_view path);
std::wstring FileNameOf(std::wstring_view path);
// With its dot; empty when the name has none.
std::wstring ExtensionOf(std::wstring_view path);
// "C:" of "C:\x", "\\server\share" of a network path, empty for a relative path.
std::wstring DriveOf(std::wstring_view path);
// Joins with exactly one backslash.
std::wstring JoinPath(std::wstring_view folder, std::wstring_view name);

// The folder of the running program, with a trailing backslash.
std::wstring ProgramFolder();
std::wstring ProgramFile();

// error::NotFound only when the path is known to be absent.
Result<DWORD> Attributes(std::wstring_view path);
bool FileExists(std::wstring_view path);
bool FolderExists(std::wstring_view path);
Result<uint64_t> FileSize(std::wstring_view path);
bool IsLink(DWORD attributes);

// The long form of a path (GetLongPathNameW), or the path as it is when that fails.
std::wstring LongPath(std::wstring_view path);
std::wstring FullPath(std::wstring_view path);

Result<formats::Bytes> ReadWholeFile(std::wstring_view path, size_t limit = 256 << 20);
// Writes beside the file and renames the whole one over it, so that a failure leaves the old file as it was.
Status WriteWholeFile(std::wstring_view path, formats::ByteView bytes);
// Text files: UTF-8 with a byte-order mark, UTF-16 with one, or the ANSI code page.
Result<std::wstring> ReadTextFile(std::wstring_view path, size_t limit = 64 << 20);

Status CreateFolders(std::wstring_view path);
// Removes a file, or a link to a folder (never what it points to).
Status DeleteFileOrLink(std::wstring_view path);
Status RemoveFolder(std::wstring_view path);
Status MovePath(std::wstring_view from, std::wstring_view to, bool replace);

// A file that is read at any place or written in order. Opened files share reading.
class File final : public formats::Source, public formats::Sink {
 public:
  // kReadLocked reads, and while the file is open others may read it too but neither write, rename nor delete it.
  enum Mode { kRead, kCreate, kAppend, kReadWrite, kReadLocked };
  static Result<File> Open(std::wstring_view path, Mode mode);

  Result<uint64_t> Size() override;
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override;
  Status Write(formats::ByteView bytes) override;
  // Reads what is there, up to the size of `into`.
  Result<size_t> ReadSome(std::span<uint8_t> into);
  Status Seek(uint64_t offset);
  Status Flush();
  Status SetTimes(const FILETIME* creation, const FILETIME* access, const FILETIME* write);
  HANDLE Handle() const { return handle_.Get(); }

 private:
  explicit File(HANDLE handle) : handle_(handle) {}
  FileHandle handle_;
};

// A new file that takes its place only when Commit says it is whole; until then, and if it is dropped, the old file
// stays as it was.
class AtomicFile final : public formats::Sink {
 public:
  static Result<AtomicFile> Create(std::wstring_view path);
  AtomicFile(AtomicFile&&) = default;
  AtomicFile& operator=(AtomicFile&&) = default;
  ~AtomicFile();

  Status Write(formats::ByteView bytes) override;
  Status Commit();

 private:
  AtomicFile(std::wstring path, std::wstring scratch, File file)
      : path_(std::move(path)), scratch_(std::move(scratch)), file_(std::move(file)) {}
  std::wstring path_, scratch_;
  std::optional<File> file_;
};

}  // namespace platform
