#include "encrypting.h"

#include <algorithm>

#include "code_page.h"
#include "formats/strings.h"
#include "platform/files.h"
#include "platform/system.h"

// <windows.h> gives two calls of its own these names.
#undef EncryptFile
#undef DecryptFile

namespace vaultra {
namespace {

// The cipher works in chunks of 16 KiB; the disk is asked in blocks of 1 MiB, as each call costs more than its bytes.
constexpr size_t kDiskBlock = 1 << 20;

class ReadAhead final : public formats::Source {
 public:
  explicit ReadAhead(formats::Source& from) : from_(from) {}
  Result<uint64_t> Size() override { return from_.Size(); }
  Status ReadAt(uint64_t offset, std::span<uint8_t> into) override {
    if (offset < start_ || offset + into.size() > start_ + window_.size()) {
      const auto size = from_.Size();
      if (!size) return size.Error();
      if (offset > *size) return error::EndOfFile;
      window_.resize(static_cast<size_t>(std::min<uint64_t>(std::max(kDiskBlock, into.size()), *size - offset)));
      start_ = offset;
      if (const Status read = from_.ReadAt(offset, window_); !read) {
        window_.clear();
        return read;
      }
      if (into.size() > window_.size()) return error::EndOfFile;
    }
    std::copy_n(window_.begin() + static_cast<ptrdiff_t>(offset - start_), into.size(), into.begin());
    return {};
  }

 private:
  formats::Source& from_;
  formats::Bytes window_;
  uint64_t start_ = 0;
};

class WriteBehind final : public formats::Sink {
 public:
  explicit WriteBehind(formats::Sink& to) : to_(to) {}
  Status Write(formats::ByteView bytes) override {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    return buffer_.size() >= kDiskBlock ? Finish() : Status();
  }
  // Writes what is held; the caller calls it once at the end.
  Status Finish() {
    const Status written = buffer_.empty() ? Status() : to_.Write(buffer_);
    buffer_.clear();
    return written;
  }

 private:
  formats::Sink& to_;
  formats::Bytes buffer_;
};

// Decrypts the encrypted file found in `path` (a ".tfe", or the one inside a self-decrypting program) and compares it
// with the source, byte for byte.
Status VerifyAgainstSource(std::wstring_view path, bool program, formats::Source& source, std::wstring_view password,
                           std::stop_token stop) {
  auto file = platform::File::Open(path, platform::File::kRead);
  if (!file) return file.Error();
  uint64_t offset = 0, size = 0;
  if (program) {
    const auto embedded = formats::FindEmbeddedEncrypted(*file);
    if (!embedded) return embedded.Error();
    offset = embedded->offset;
    size = embedded->size;
  } else {
    const auto whole = file->Size();
    if (!whole) return whole.Error();
    size = *whole;
  }
  formats::SourceSlice encrypted(*file, offset, size);
  return formats::VerifyEncrypted(encrypted, source, password, AnsiCodePage(), stop);
}

}  // namespace

std::wstring DecrypterProgramPath() { return platform::ProgramFolder() + L"encryptexe.exe"; }

int32_t OwnMajorVersion() {
  const auto info = platform::VersionInfo::Read(platform::ProgramFile());
  if (!info) return 0;
  const std::wstring version = info->String(L"FileVersion");
  return static_cast<int32_t>(formats::ParseInt(formats::CopyBefore(L".", version)).value_or(0));
}

Outcome EncryptSource(const EncryptJob& job, const formats::Progress& progress, std::stop_token stop) {
  std::optional<platform::File> source;
  if (auto opened = platform::File::Open(job.source, platform::File::kRead); opened) {
    source.emplace(std::move(*opened));
  } else {
    return {Outcome::kOpenSource, opened.Error(), job.source};
  }
  const std::wstring encrypted = job.source + L".tfe", program = job.source + L".exe";
  {
    auto output = platform::AtomicFile::Create(encrypted);
    if (!output) return {Outcome::kCreateOutput, output.Error(), encrypted};
    const formats::EncryptRequest request{job.source, job.password, job.hint, OwnMajorVersion()};
    ReadAhead reading(*source);
    WriteBehind writing(*output);
    Status written = formats::EncryptFile(reading, writing, request, AnsiCodePage(), progress, stop);
    if (written) written = writing.Finish();
    if (!written) return {Outcome::kWrite, written, encrypted};
    if (const Status committed = output->Commit(); !committed) return {Outcome::kWrite, committed, encrypted};
  }
  Outcome done{Outcome::kDone, {}, {}, encrypted};
  if (job.makeProgram) {
    const auto made = [&]() -> Status {
      auto stub = platform::File::Open(DecrypterProgramPath(), platform::File::kRead);
      if (!stub) return stub.Error();
      auto file = platform::File::Open(encrypted, platform::File::kRead);
      if (!file) return file.Error();
      auto output = platform::AtomicFile::Create(program);
      if (!output) return output.Error();
      if (const Status written = formats::WriteSelfDecrypting(*stub, *file, *output, stop); !written) return written;
      return output->Commit();
    }();
    if (!made) return {Outcome::kMakeProgram, made, program, encrypted};
    if (const Status checked = VerifyAgainstSource(program, true, *source, job.password, stop); !checked) {
      return {Outcome::kVerify, checked, program, encrypted};
    }
    // The program holds all that the ".tfe" did.
    Ignore(platform::DeleteFileOrLink(encrypted));
    done.result = program;
  } else if (job.deleteSource) {
    if (const Status checked = VerifyAgainstSource(encrypted, false, *source, job.password, stop); !checked) {
      return {Outcome::kVerify, checked, encrypted, encrypted};
    }
  }
  if (job.deleteSource) {
    source.reset();
    if (const Status deleted = platform::DeleteFileOrLink(job.source); !deleted) {
      return {Outcome::kDeleteSource, deleted, job.source, done.result};
    }
  }
  return done;
}

Outcome DecryptInto(std::wstring_view file, std::wstring_view output, std::wstring_view password,
                    const formats::Progress& progress, std::stop_token stop) {
  auto encrypted = platform::File::Open(file, platform::File::kRead);
  if (!encrypted) return {Outcome::kOpenSource, encrypted.Error(), std::wstring(file)};
  auto target = platform::AtomicFile::Create(output);
  if (!target) return {Outcome::kCreateOutput, target.Error(), std::wstring(output)};
  ReadAhead reading(*encrypted);
  WriteBehind writing(*target);
  Status written = formats::DecryptFile(reading, writing, password, AnsiCodePage(), progress, stop);
  if (written) written = writing.Finish();
  if (!written) return {Outcome::kWrite, written, std::wstring(output)};
  if (const Status committed = target->Commit(); !committed) {
    return {Outcome::kWrite, committed, std::wstring(output)};
  }
  return {Outcome::kDone, {}, {}, std::wstring(output)};
}

}  // namespace vaultra
