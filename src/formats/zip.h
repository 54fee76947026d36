// ZIP archives: written as a stream into a Sink, read entry by entry from a Source, optionally with the classic
// password encryption. Sizes, offsets and counts are 64-bit throughout; the large forms of the records are written
// only where a value needs them, so small archives stay readable everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bytes.h"

namespace formats::zip {

// Windows file times: 100 ns steps since 1601, UTC. Zero means that the archive does not say.
struct FileTimes {
  uint64_t modified = 0;
  uint64_t accessed = 0;
  uint64_t created = 0;
  bool operator==(const FileTimes&) const = default;
};

// A local time in the MS-DOS form that every entry carries: the date in the high 16 bits, the time of day in the
// low 16, in steps of two seconds. Years outside 1980-2107 are clamped to that range.
uint32_t DosDateTime(int year, int month, int day, int hour, int minute, int second);
inline constexpr uint32_t kEarliestDosTime = 0x00210000;  // 1 January 1980, midnight

// The Windows file attributes that matter to an archive.
inline constexpr uint32_t kReadOnly = 0x01;
inline constexpr uint32_t kHidden = 0x02;
inline constexpr uint32_t kSystem = 0x04;
inline constexpr uint32_t kDirectory = 0x10;
inline constexpr uint32_t kArchive = 0x20;

enum class Method : uint16_t { Store = 0, Deflate = 8 };

struct Entry {
  // As stored, with the path separators that the archive uses; a folder's name ends with one.
  std::wstring name;
  uint64_t size = 0;
  uint64_t packedSize = 0;
  uint32_t crc = 0;
  // Anything but Store and Deflate cannot be extracted.
  uint16_t method = 0;
  uint16_t flags = 0;
  bool encrypted = false;
  uint32_t attributes = 0;
  uint32_t dosTime = 0;
  // Exact times, where the archive holds them; otherwise the caller falls back to dosTime.
  FileTimes times;
  uint64_t headerOffset = 0;

  bool IsFolder() const { return attributes & kDirectory; }
};

// Reads an archive through its central directory. Nothing that the archive declares is trusted: sizes and counts are
// checked against the bytes that are there, and extraction never yields more than the entry's declared size.
class Reader {
 public:
  // `source` must outlive the reader. A damaged archive gives error::InvalidData, one that spans several disks
  // error::NotSupported.
  static Result<Reader> Open(Source& source);

  const std::vector<Entry>& Entries() const { return entries_; }
  // The first entry of that name, regardless of case and of the kind of slash; nullptr when there is none.
  const Entry* Find(std::wstring_view name) const;

  // Writes the entry's content to `to` in blocks, decrypting it with `password` when the entry is encrypted. The
  // bytes reach `to` before the checksum at the end is known, so a caller keeps them only on success. Fails with
  // error::WrongPassword, error::Checksum, error::InvalidData for damage, error::NotSupported for an unknown method
  // or cipher, or what the source or the sink reported.
  Status Extract(const Entry& entry, Sink& to, std::wstring_view password = {}) const;
  // The same into memory, for small entries such as a manifest; error::TooLarge beyond `limit` bytes.
  Result<Bytes> ExtractBytes(const Entry& entry, size_t limit, std::wstring_view password = {}) const;

 private:
  Reader(Source& source, uint64_t size, std::vector<Entry> entries)
      : source_(&source), size_(size), entries_(std::move(entries)) {}

  Source* source_;
  uint64_t size_;
  std::vector<Entry> entries_;
};

struct NewEntry {
  // Backslashes are stored as slashes. A name that ends with a slash makes a folder entry, which holds no data.
  std::wstring name;
  Method method = Method::Deflate;
  uint32_t attributes = kArchive;
  uint32_t dosTime = kEarliestDosTime;
  // When `modified` is set, all three are stored exactly; a missing one takes the modification time.
  FileTimes times;
};

// Writes an archive front to back, so the sink never has to seek: each entry's sizes and checksum follow its data.
// With a password, every entry but a folder is encrypted with the classic cipher, each under a header of random
// bytes. A failure of the sink leaves the archive unfinished and every later call fails with it.
class Writer {
 public:
  explicit Writer(Sink& to, std::wstring_view password = {});
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Reads `content` in blocks. When the content cannot be read to its end, the entry is left out of the archive,
  // the writer stays usable, and the source's failure is returned.
  Status Add(const NewEntry& entry, Source& content);
  Status Add(const NewEntry& entry, ByteView content);

  // For content that arrives in pieces. Without `size`, the entry is written so that it may grow beyond 4 GiB.
  Status Begin(const NewEntry& entry, std::optional<uint64_t> size = {});
  Status Write(ByteView piece);
  Status End();
  // Ends the open entry and leaves it out of the archive.
  Status Abandon();

  // Writes the directory of the entries. The archive is whole only after this has succeeded.
  Status Finish();

 private:
  struct Record;
  struct Deflater;

  Status Emit(ByteView bytes);
  Status Pack(std::span<uint8_t> bytes);
  Status Close(bool keep);

  Sink* sink_;
  std::string password_;
  Status failure_;
  uint64_t position_ = 0;
  bool finished_ = false;
  std::vector<Record> records_;
  std::unique_ptr<Record> open_;
  std::unique_ptr<Deflater> deflater_;
  Bytes buffer_;
  Bytes input_;
};

// For callers that put an entry into a folder under its stored name: true only for one plain file name that stays
// inside the folder on Windows, so no separators, no "..", no drive or stream colon, no device name such as "NUL"
// or "com1.txt", no characters that Windows refuses and no trailing dot or blank.
bool IsPlainName(std::wstring_view name);
// For entries that may lie in subfolders: the name as a relative path with backslashes, each folder and the file
// name in it plain, so that it cannot leave the folder it is extracted into; error::InvalidName otherwise. A folder
// entry's trailing separator is dropped.
Result<std::wstring> RelativePath(std::wstring_view name);

}  // namespace formats::zip
