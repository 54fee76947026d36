#include <zlib.h>

#include <algorithm>
#include <array>
#include <memory>

#include "formats/strings.h"
#include "formats/zip.h"
#include "formats/zip_format.h"

namespace formats::zip {

using namespace detail;

namespace {

// The end record, its comment, and the large end record's locator in front of it.
constexpr size_t kLargestTail = kZip64LocatorSize + kEndSize + 0xFFFF;
// A directory record with the largest name, extra field and comment.
constexpr size_t kLargestRecord = kCentralSize + 3 * 0xFFFF;

// Reads the directory through a window of a few blocks, so that its declared size never decides an allocation.
class Window {
 public:
  Window(Source& source, uint64_t end) : source_(source), end_(end) {}

  // Fails with error::InvalidData for bytes beyond the end.
  Result<ByteView> View(uint64_t offset, size_t count) {
    if (offset > end_ || count > end_ - offset) return Status(error::InvalidData);
    if (offset < start_ || offset + count > start_ + bytes_.size()) {
      bytes_.resize(static_cast<size_t>(std::min<uint64_t>(std::max(count, 4 * kBlockSize), end_ - offset)));
      if (Status read = source_.ReadAt(offset, bytes_); !read) return read;
      start_ = offset;
    }
    return ByteView(bytes_).subspan(static_cast<size_t>(offset - start_), count);
  }

 private:
  Source& source_;
  uint64_t end_;
  uint64_t start_ = 0;
  Bytes bytes_;
};

struct Directory {
  uint64_t count = 0;
  uint64_t length = 0;
  uint64_t offset = 0;
  // Where the records after the directory begin; the directory must end before.
  uint64_t limit = 0;
};

Result<Directory> FindDirectory(Source& source, uint64_t size) {
  if (size < kEndSize) return Status(error::InvalidData);
  Bytes tail(static_cast<size_t>(std::min<uint64_t>(size, kLargestTail)));
  const uint64_t tailStart = size - tail.size();
  if (Status read = source.ReadAt(tailStart, tail); !read) return read;

  // The last signature whose record and comment fit in the file.
  ByteReader end(tail);
  size_t at = tail.size() - kEndSize + 1;
  for (;;) {
    if (at-- == 0) return Status(error::InvalidData);
    end.Seek(at);
    if (end.U32() != kEndSignature) continue;
    end.Seek(at + kEndSize - 2);
    if (end.U16() <= tail.size() - at - kEndSize) break;
  }
  end.Seek(at + 4);
  const uint16_t disk = end.U16(), directoryDisk = end.U16();
  end.U16();
  Directory directory{.count = end.U16(), .length = end.U32(), .offset = end.U32(), .limit = tailStart + at};
  if (disk != 0 || directoryDisk != 0) return Status(error::NotSupported);

  if (at >= kZip64LocatorSize) {
    ByteReader locator(ByteView(tail).subspan(at - kZip64LocatorSize, kZip64LocatorSize));
    if (locator.U32() == kZip64LocatorSignature) {
      const uint32_t largeDisk = locator.U32();
      const uint64_t largeOffset = locator.U64();
      if (largeDisk != 0 || locator.U32() > 1) return Status(error::NotSupported);
      const uint64_t locatorStart = tailStart + at - kZip64LocatorSize;
      if (largeOffset > locatorStart || locatorStart - largeOffset < kZip64EndSize) return Status(error::InvalidData);
      std::array<uint8_t, kZip64EndSize> record;
      if (Status read = source.ReadAt(largeOffset, record); !read) return read;
      ByteReader large(record);
      if (large.U32() != kZip64EndSignature) return Status(error::InvalidData);
      large.Seek(16);
      if (large.U32() != 0 || large.U32() != 0) return Status(error::NotSupported);
      large.U64();
      directory.count = large.U64();
      directory.length = large.U64();
      directory.offset = large.U64();
      directory.limit = largeOffset;
    }
  }
  if (directory.offset > directory.limit || directory.length > directory.limit - directory.offset ||
      directory.count > directory.length / kCentralSize) {
    return Status(error::InvalidData);
  }
  return directory;
}

// Reads the 64-bit values whose 32-bit fields are saturated, in the order that the large field gives them.
bool ReadLarge(ByteView extra, Entry& entry, bool largeSize, bool largePacked, bool largeOffset) {
  ByteReader reader(extra);
  if (largeSize) entry.size = reader.U64();
  if (largePacked) entry.packedSize = reader.U64();
  if (largeOffset) entry.headerOffset = reader.U64();
  return reader.Ok();
}

void ReadNtfsTimes(ByteView extra, FileTimes& times) {
  ByteReader reader(extra);
  reader.U32();
  while (reader.Ok() && reader.Remaining() >= 4) {
    const uint16_t tag = reader.U16();
    ByteReader field(reader.Take(reader.U16()));
    if (tag == 1 && reader.Ok()) {
      const FileTimes read{.modified = field.U64(), .accessed = field.U64(), .created = field.U64()};
      if (field.Ok()) times = read;
    }
  }
}

// Only the modification time reaches the directory's copy of this field.
void ReadUnixTime(ByteView extra, FileTimes& times) {
  ByteReader reader(extra);
  const uint8_t present = reader.U8();
  const int32_t seconds = static_cast<int32_t>(reader.U32());
  if (reader.Ok() && present & 1 && !times.modified && seconds >= 0) {
    times.modified = kUnixEpoch + static_cast<uint64_t>(seconds) * kFileTimeSecond;
  }
}

// The Unicode name holds for the name beside it only while that name's checksum matches.
void ReadUnicodeName(ByteView extra, ByteView raw, Entry& entry) {
  ByteReader reader(extra);
  const uint8_t version = reader.U8();
  const uint32_t crc = reader.U32();
  const ByteView name = reader.Take(reader.Remaining());
  if (reader.Ok() && version == 1 && crc == crc32_z(0, raw.data(), raw.size())) entry.name = FromUtf8(AsChars(name));
}

uint32_t WindowsAttributes(uint8_t host, uint32_t external) {
  if (host != kHostUnix) return external & 0xFFFF;
  // The Unix mode is in the high half; the low byte may hold the attributes beside it.
  const uint32_t mode = external >> 16;
  uint32_t attributes = external & 0xFF;
  if ((mode & 0170000) == 0040000) attributes |= kDirectory;
  if (mode && !(mode & 0200)) attributes |= kReadOnly;
  return attributes;
}

Result<Entry> ReadRecord(Window& window, uint64_t& offset) {
  const Result<ByteView> fixed = window.View(offset, kCentralSize);
  if (!fixed) return fixed.Error();
  ByteReader record(*fixed);
  if (record.U32() != kCentralSignature) return Status(error::InvalidData);
  Entry entry;
  const uint8_t host = static_cast<uint8_t>(record.U16() >> 8);
  record.U16();
  entry.flags = record.U16();
  entry.method = record.U16();
  entry.dosTime = record.U32();
  entry.crc = record.U32();
  entry.packedSize = record.U32();
  entry.size = record.U32();
  const uint16_t nameLength = record.U16(), extraLength = record.U16(), commentLength = record.U16();
  const uint16_t disk = record.U16();
  record.U16();
  const uint32_t external = record.U32();
  entry.headerOffset = record.U32();
  if (disk != 0 && disk != kSaturatedCount) return Status(error::NotSupported);

  const Result<ByteView> variable = window.View(offset + kCentralSize, size_t{nameLength} + extraLength);
  if (!variable) return variable.Error();
  offset += kCentralSize + nameLength + extraLength + commentLength;
  const ByteView raw = variable->first(nameLength);
  entry.name = DecodeName(raw, entry.flags, host);
  entry.encrypted = entry.flags & kFlagEncrypted;
  entry.attributes = WindowsAttributes(host, external);
  if (entry.name.ends_with(L'/') || entry.name.ends_with(L'\\')) entry.attributes |= kDirectory;

  const bool largeSize = entry.size == kSaturated, largePacked = entry.packedSize == kSaturated;
  const bool largeOffset = entry.headerOffset == kSaturated;
  bool largeRead = false;
  ByteReader extra(variable->subspan(nameLength));
  while (extra.Remaining() >= 4) {
    const uint16_t id = extra.U16();
    const ByteView field = extra.Take(extra.U16());
    if (!extra.Ok()) break;
    switch (id) {
      case kExtraZip64: largeRead = ReadLarge(field, entry, largeSize, largePacked, largeOffset); break;
      case kExtraNtfs: ReadNtfsTimes(field, entry.times); break;
      case kExtraUnixTime: ReadUnixTime(field, entry.times); break;
      case kExtraUnicodePath:
        if (!(entry.flags & kFlagUtf8)) ReadUnicodeName(field, raw, entry);
        break;
    }
  }
  if ((largeSize || largePacked || largeOffset) && !largeRead) return Status(error::InvalidData);
  return entry;
}

// Passes the entry's packed bytes on to the sink, inflated where they are deflated, within the declared size.
class Unpacker {
 public:
  Unpacker(const Entry& entry, Sink& to) : entry_(entry), to_(to) {}
  ~Unpacker() {
    if (inflating_) inflateEnd(&stream_);
  }

  Status Start() {
    if (entry_.method != static_cast<uint16_t>(Method::Deflate)) return {};
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) return error::NotSupported;
    inflating_ = true;
    return {};
  }

  Status Take(std::span<uint8_t> packed) {
    if (!inflating_) return Emit(packed);
    stream_.next_in = packed.data();
    stream_.avail_in = static_cast<uInt>(packed.size());
    while (!ended_ && stream_.avail_in > 0) {
      stream_.next_out = out_.data();
      stream_.avail_out = static_cast<uInt>(out_.size());
      const int state = inflate(&stream_, Z_NO_FLUSH);
      if (state == Z_STREAM_END) {
        ended_ = true;
      } else if (state != Z_OK) {
        return error::InvalidData;
      }
      if (Status emitted = Emit({out_.data(), out_.size() - stream_.avail_out}); !emitted) return emitted;
    }
    // Output that is still held back inside the stream.
    while (!ended_ && stream_.avail_out == 0) {
      stream_.next_out = out_.data();
      stream_.avail_out = static_cast<uInt>(out_.size());
      const int state = inflate(&stream_, Z_NO_FLUSH);
      if (state == Z_STREAM_END) {
        ended_ = true;
      } else if (state != Z_OK && state != Z_BUF_ERROR) {
        return error::InvalidData;
      }
      if (Status emitted = Emit({out_.data(), out_.size() - stream_.avail_out}); !emitted) return emitted;
    }
    return {};
  }

  Status Finish() const {
    if ((inflating_ && !ended_) || produced_ != entry_.size) return error::InvalidData;
    return crc_ == entry_.crc ? Status() : error::Checksum;
  }

 private:
  Status Emit(ByteView bytes) {
    if (bytes.size() > entry_.size - produced_) return error::InvalidData;
    produced_ += bytes.size();
    crc_ = static_cast<uint32_t>(crc32_z(crc_, bytes.data(), bytes.size()));
    return bytes.empty() ? Status() : to_.Write(bytes);
  }

  const Entry& entry_;
  Sink& to_;
  z_stream stream_{};
  bool inflating_ = false;
  bool ended_ = false;
  uint64_t produced_ = 0;
  uint32_t crc_ = 0;
  std::array<uint8_t, kBlockSize> out_;
};

}  // namespace

Result<Reader> Reader::Open(Source& source) {
  const Result<uint64_t> size = source.Size();
  if (!size) return size.Error();
  const Result<Directory> directory = FindDirectory(source, *size);
  if (!directory) return directory.Error();

  Window window(source, directory->offset + directory->length);
  std::vector<Entry> entries;
  uint64_t offset = directory->offset;
  for (uint64_t i = 0; i < directory->count; ++i) {
    Result<Entry> entry = ReadRecord(window, offset);
    if (!entry) return entry.Error();
    entries.push_back(std::move(*entry));
  }
  return Reader(source, *size, std::move(entries));
}

const Entry* Reader::Find(std::wstring_view name) const {
  const auto same = [&](const Entry& entry) {
    if (entry.name.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
      const wchar_t a = entry.name[i] == L'\\' ? L'/' : entry.name[i], b = name[i] == L'\\' ? L'/' : name[i];
      if (Lower(a) != Lower(b)) return false;
    }
    return true;
  };
  const auto found = std::ranges::find_if(entries_, same);
  return found == entries_.end() ? nullptr : &*found;
}

Status Reader::Extract(const Entry& entry, Sink& to, std::wstring_view password) const {
  if (entry.method != static_cast<uint16_t>(Method::Store) && entry.method != static_cast<uint16_t>(Method::Deflate)) {
    return error::NotSupported;
  }
  if (entry.flags & kFlagStrongEncryption) return error::NotSupported;

  std::array<uint8_t, kLocalSize> header;
  if (entry.headerOffset > size_ || size_ - entry.headerOffset < header.size()) return error::InvalidData;
  if (Status read = source_->ReadAt(entry.headerOffset, header); !read) return read;
  ByteReader local(header);
  if (local.U32() != kLocalSignature) return error::InvalidData;
  local.U16();
  const uint16_t localFlags = local.U16();
  local.U16();
  const uint32_t localTime = local.U32();
  local.Seek(26);
  uint64_t offset = entry.headerOffset + kLocalSize + local.U16();
  offset += local.U16();
  if (offset > size_ || entry.packedSize > size_ - offset) return error::InvalidData;
  uint64_t remaining = entry.packedSize;

  std::optional<Cipher> cipher;
  if (entry.encrypted) {
    if (password.empty()) return error::WrongPassword;
    std::array<uint8_t, kEncryptionHeaderSize> check;
    if (remaining < check.size()) return error::InvalidData;
    if (Status read = source_->ReadAt(offset, check); !read) return read;
    cipher.emplace(ToUtf8(password));
    cipher->Decrypt(check);
    if (check.back() != CheckByte(localFlags, entry.crc, localTime)) return error::WrongPassword;
    offset += check.size();
    remaining -= check.size();
  }
  if (entry.method == static_cast<uint16_t>(Method::Store) && remaining != entry.size) return error::InvalidData;

  Unpacker unpacker(entry, to);
  if (Status started = unpacker.Start(); !started) return started;
  Bytes block(static_cast<size_t>(std::min<uint64_t>(remaining, kBlockSize)));
  while (remaining > 0) {
    const std::span<uint8_t> packed(block.data(), static_cast<size_t>(std::min<uint64_t>(remaining, block.size())));
    if (Status read = source_->ReadAt(offset, packed); !read) return read;
    if (cipher) cipher->Decrypt(packed);
    if (Status taken = unpacker.Take(packed); !taken) return taken;
    offset += packed.size();
    remaining -= packed.size();
  }
  return unpacker.Finish();
}

Result<Bytes> Reader::ExtractBytes(const Entry& entry, size_t limit, std::wstring_view password) const {
  if (entry.size > limit) return Status(error::TooLarge);
  MemorySink sink(limit);
  if (Status extracted = Extract(entry, sink, password); !extracted) return extracted;
  return std::move(sink.bytes);
}

}  // namespace formats::zip
