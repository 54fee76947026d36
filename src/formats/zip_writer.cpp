#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "formats/crypto.h"
#include "formats/strings.h"
#include "formats/zip.h"
#include "formats/zip_format.h"

namespace formats::zip {

using namespace detail;

namespace {

// The most that `size` bytes can take in the archive, so that an entry that might not fit 32 bits gets the large
// fields from its start.
uint64_t LargestPacked(uint64_t size, Method method) {
  if (size >= kSaturated) return size;
  uint64_t packed = size + kEncryptionHeaderSize;
  if (method == Method::Deflate) packed += (size >> 12) + (size >> 14) + (size >> 25) + 13;
  return packed;
}

std::optional<uint32_t> UnixTime(uint64_t fileTime) {
  if (fileTime < kUnixEpoch || (fileTime - kUnixEpoch) / kFileTimeSecond > INT32_MAX) return {};
  return static_cast<uint32_t>((fileTime - kUnixEpoch) / kFileTimeSecond);
}

// Windows readers take the exact times; Unix ones take whole seconds from the second field, which in the
// directory holds the modification time alone.
Bytes TimeFields(FileTimes times, bool local) {
  Bytes extra;
  if (!times.modified) return extra;
  if (!times.accessed) times.accessed = times.modified;
  if (!times.created) times.created = times.modified;
  AppendNumber(extra, kExtraNtfs, 2);
  AppendNumber(extra, 32, 2);
  AppendNumber(extra, 0, 4);
  AppendNumber(extra, 1, 2);
  AppendNumber(extra, 24, 2);
  AppendNumber(extra, times.modified, 8);
  AppendNumber(extra, times.accessed, 8);
  AppendNumber(extra, times.created, 8);

  Bytes seconds;
  uint8_t present = 0;
  for (const uint64_t time : {times.modified, times.accessed, times.created}) {
    const std::optional<uint32_t> unix = UnixTime(time);
    if (!unix) break;
    if (local || !present) AppendNumber(seconds, *unix, 4);
    present = static_cast<uint8_t>(present << 1 | 1);
  }
  if (present) {
    AppendNumber(extra, kExtraUnixTime, 2);
    AppendNumber(extra, 1 + seconds.size(), 2);
    extra.push_back(present);
    Append(extra, seconds);
  }
  return extra;
}

}  // namespace

struct Writer::Record {
  std::string name;
  uint16_t flags = kFlagDescriptor;
  Method method = Method::Store;
  uint32_t dosTime = 0;
  uint32_t attributes = 0;
  FileTimes times;
  uint64_t offset = 0;
  uint32_t crc = 0;
  uint64_t size = 0;
  uint64_t packed = 0;
  // Whether the local header has the large fields, and with them its descriptor.
  bool large = false;
  std::optional<Cipher> cipher;
};

// One deflate stream for all entries; zlib's state points back at it, so it stays in one place.
struct Writer::Deflater {
  Deflater() { ready = deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK; }
  ~Deflater() {
    if (ready) deflateEnd(&stream);
  }
  z_stream stream{};
  bool ready = false;
};

Writer::Writer(Sink& to, std::wstring_view password) : sink_(&to), password_(ToUtf8(password)), buffer_(kBlockSize) {}

Writer::~Writer() = default;

Status Writer::Emit(ByteView bytes) {
  if (!failure_) return failure_;
  failure_ = sink_->Write(bytes);
  position_ += bytes.size();
  return failure_;
}

Status Writer::Pack(std::span<uint8_t> bytes) {
  if (open_->cipher) open_->cipher->Encrypt(bytes);
  open_->packed += bytes.size();
  return Emit(bytes);
}

Status Writer::Begin(const NewEntry& entry, std::optional<uint64_t> size) {
  if (!failure_) return failure_;
  if (open_ || finished_) return error::InvalidArgument;
  std::wstring name = entry.name;
  std::ranges::replace(name, L'\\', L'/');
  auto record = std::make_unique<Record>();
  record->name = ToUtf8(name);
  if (record->name.empty() || record->name.size() > 0xFFFF) return error::InvalidName;
  const bool folder = name.back() == L'/';
  if (folder && size.value_or(0) != 0) return error::InvalidArgument;
  if (!IsAscii(record->name)) record->flags |= kFlagUtf8;
  if (!password_.empty() && !folder) record->flags |= kFlagEncrypted;
  record->method = folder ? Method::Store : entry.method;
  record->dosTime = entry.dosTime;
  record->attributes = entry.attributes | (folder ? kDirectory : 0);
  record->times = entry.times;
  record->offset = position_;
  record->large = !size || LargestPacked(*size, record->method) >= kSaturated;

  Bytes header;
  const Bytes times = TimeFields(record->times, true);
  AppendNumber(header, kLocalSignature, 4);
  AppendNumber(header, record->large ? kVersionZip64 : kVersionDefault, 2);
  AppendNumber(header, record->flags, 2);
  AppendNumber(header, static_cast<uint16_t>(record->method), 2);
  AppendNumber(header, record->dosTime, 4);
  AppendNumber(header, 0, 4);
  // With the large fields, the sizes here say "see there"; either way the descriptor after the data has them.
  AppendNumber(header, record->large ? kSaturated : 0, 4);
  AppendNumber(header, record->large ? kSaturated : 0, 4);
  AppendNumber(header, record->name.size(), 2);
  AppendNumber(header, (record->large ? 20 : 0) + times.size(), 2);
  Append(header, AsBytes(record->name));
  if (record->large) {
    AppendNumber(header, kExtraZip64, 2);
    AppendNumber(header, 16, 2);
    AppendNumber(header, 0, 16);
  }
  Append(header, times);

  if (record->method == Method::Deflate) {
    if (!deflater_) deflater_ = std::make_unique<Deflater>();
    if (!deflater_->ready || deflateReset(&deflater_->stream) != Z_OK) return error::NotSupported;
  }
  if (Status written = Emit(header); !written) return written;
  open_ = std::move(record);
  if (open_->flags & kFlagEncrypted) {
    uint8_t random[kEncryptionHeaderSize];
    StrongRandom(random);
    random[kEncryptionHeaderSize - 1] = CheckByte(open_->flags, 0, open_->dosTime);
    open_->cipher.emplace(password_);
    return Pack(random);
  }
  return {};
}

Status Writer::Write(ByteView piece) {
  if (!failure_) return failure_;
  if (!open_) return error::InvalidArgument;
  if (open_->name.back() == '/' && !piece.empty()) return error::InvalidArgument;
  open_->crc = static_cast<uint32_t>(crc32_z(open_->crc, piece.data(), piece.size()));
  open_->size += piece.size();
  if (!open_->large && LargestPacked(open_->size, open_->method) >= kSaturated) {
    failure_ = error::TooLarge;
    return failure_;
  }
  while (!piece.empty()) {
    const size_t count = std::min(piece.size(), kBlockSize);
    if (open_->method == Method::Store && !open_->cipher) {
      open_->packed += count;
      if (Status written = Emit(piece.first(count)); !written) return written;
    } else if (open_->method == Method::Store) {
      std::memcpy(buffer_.data(), piece.data(), count);
      if (Status packed = Pack({buffer_.data(), count}); !packed) return packed;
    } else {
      z_stream& stream = deflater_->stream;
      stream.next_in = const_cast<uint8_t*>(piece.data());
      stream.avail_in = static_cast<uInt>(count);
      do {
        stream.next_out = buffer_.data();
        stream.avail_out = static_cast<uInt>(buffer_.size());
        deflate(&stream, Z_NO_FLUSH);
        if (Status packed = Pack({buffer_.data(), buffer_.size() - stream.avail_out}); !packed) return packed;
      } while (stream.avail_out == 0 || stream.avail_in != 0);
    }
    piece = piece.subspan(count);
  }
  return {};
}

Status Writer::Close(bool keep) {
  if (!failure_) return failure_;
  if (!open_) return error::InvalidArgument;
  if (open_->method == Method::Deflate) {
    z_stream& stream = deflater_->stream;
    stream.avail_in = 0;
    for (int state = Z_OK; state != Z_STREAM_END;) {
      stream.next_out = buffer_.data();
      stream.avail_out = static_cast<uInt>(buffer_.size());
      state = deflate(&stream, Z_FINISH);
      if (state != Z_OK && state != Z_STREAM_END) return failure_ = error::InvalidData;
      if (Status packed = Pack({buffer_.data(), buffer_.size() - stream.avail_out}); !packed) return packed;
    }
  }
  if (!open_->large && open_->packed >= kSaturated) return failure_ = error::TooLarge;
  Bytes descriptor;
  AppendNumber(descriptor, kDescriptorSignature, 4);
  AppendNumber(descriptor, open_->crc, 4);
  AppendNumber(descriptor, open_->packed, open_->large ? 8 : 4);
  AppendNumber(descriptor, open_->size, open_->large ? 8 : 4);
  if (Status written = Emit(descriptor); !written) return written;
  open_->cipher.reset();
  // A dropped entry's bytes stay where they are, but no directory record points at them.
  if (keep) records_.push_back(std::move(*open_));
  open_.reset();
  return {};
}

Status Writer::End() { return Close(true); }

Status Writer::Abandon() { return Close(false); }

Status Writer::Add(const NewEntry& entry, ByteView content) {
  if (Status begun = Begin(entry, content.size()); !begun) return begun;
  if (Status written = Write(content); !written) return written;
  return End();
}

Status Writer::Add(const NewEntry& entry, Source& content) {
  const Result<uint64_t> size = content.Size();
  if (!size) return size.Error();
  if (Status begun = Begin(entry, *size); !begun) return begun;
  // One block for all entries: a backup adds thousands of small files.
  Bytes& block = input_;
  block.resize(kBlockSize);
  for (uint64_t offset = 0; offset < *size;) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(block.size(), *size - offset));
    if (Status read = content.ReadAt(offset, {block.data(), count}); !read) {
      if (Status dropped = Abandon(); !dropped) return dropped;
      return read;
    }
    if (Status written = Write({block.data(), count}); !written) return written;
    offset += count;
  }
  return End();
}

Status Writer::Finish() {
  if (!failure_) return failure_;
  if (open_ || finished_) return error::InvalidArgument;
  finished_ = true;
  const uint64_t start = position_;
  Bytes directory;
  for (const Record& record : records_) {
    Bytes large;
    if (record.size >= kSaturated) AppendNumber(large, record.size, 8);
    if (record.packed >= kSaturated) AppendNumber(large, record.packed, 8);
    if (record.offset >= kSaturated) AppendNumber(large, record.offset, 8);
    const Bytes times = TimeFields(record.times, false);
    const uint16_t version = large.empty() ? kVersionDefault : kVersionZip64;
    AppendNumber(directory, kCentralSignature, 4);
    AppendNumber(directory, kHostDos << 8 | version, 2);
    AppendNumber(directory, version, 2);
    AppendNumber(directory, record.flags, 2);
    AppendNumber(directory, static_cast<uint16_t>(record.method), 2);
    AppendNumber(directory, record.dosTime, 4);
    AppendNumber(directory, record.crc, 4);
    AppendNumber(directory, std::min<uint64_t>(record.packed, kSaturated), 4);
    AppendNumber(directory, std::min<uint64_t>(record.size, kSaturated), 4);
    AppendNumber(directory, record.name.size(), 2);
    AppendNumber(directory, (large.empty() ? 0 : 4 + large.size()) + times.size(), 2);
    AppendNumber(directory, 0, 2);  // comment
    AppendNumber(directory, 0, 2);  // disk
    AppendNumber(directory, 0, 2);  // internal attributes
    AppendNumber(directory, record.attributes, 4);
    AppendNumber(directory, std::min<uint64_t>(record.offset, kSaturated), 4);
    Append(directory, AsBytes(record.name));
    if (!large.empty()) {
      AppendNumber(directory, kExtraZip64, 2);
      AppendNumber(directory, large.size(), 2);
      Append(directory, large);
    }
    Append(directory, times);
    if (directory.size() >= kBlockSize) {
      if (Status written = Emit(directory); !written) return written;
      directory.clear();
    }
  }
  const uint64_t count = records_.size();
  const uint64_t length = position_ + directory.size() - start;
  Bytes end = std::move(directory);
  if (count >= kSaturatedCount || length >= kSaturated || start >= kSaturated) {
    const uint64_t large = start + length;
    AppendNumber(end, kZip64EndSignature, 4);
    AppendNumber(end, kZip64EndSize - 12, 8);
    AppendNumber(end, kVersionZip64, 2);
    AppendNumber(end, kVersionZip64, 2);
    AppendNumber(end, 0, 8);  // this disk, and the directory's
    AppendNumber(end, count, 8);
    AppendNumber(end, count, 8);
    AppendNumber(end, length, 8);
    AppendNumber(end, start, 8);
    AppendNumber(end, kZip64LocatorSignature, 4);
    AppendNumber(end, 0, 4);
    AppendNumber(end, large, 8);
    AppendNumber(end, 1, 4);
  }
  AppendNumber(end, kEndSignature, 4);
  AppendNumber(end, 0, 4);  // this disk, and the directory's
  AppendNumber(end, std::min<uint64_t>(count, kSaturatedCount), 2);
  AppendNumber(end, std::min<uint64_t>(count, kSaturatedCount), 2);
  AppendNumber(end, std::min<uint64_t>(length, kSaturated), 4);
  AppendNumber(end, std::min<uint64_t>(start, kSaturated), 4);
  AppendNumber(end, 0, 2);  // comment
  return Emit(end);
}

}  // namespace formats::zip
