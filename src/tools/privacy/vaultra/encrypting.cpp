#include "encrypting.h"

#include "code_page.h"
#include "formats/strings.h"
#include "platform/files.h"
#include "platform/system.h"

// <windows.h> gives two calls of its own these names.
#undef EncryptFile
#undef DecryptFile

namespace vaultra {
namespace {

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
    if (const Status written = formats::EncryptFile(*source, *output, request, AnsiCodePage(), progress, stop);
        !written) {
      return {Outcome::kWrite, written, encrypted};
    }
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
  if (const Status written = formats::DecryptFile(*encrypted, *target, password, AnsiCodePage(), progress, stop);
      !written) {
    return {Outcome::kWrite, written, std::wstring(output)};
  }
  if (const Status committed = target->Commit(); !committed) {
    return {Outcome::kWrite, committed, std::wstring(output)};
  }
  return {Outcome::kDone, {}, {}, std::wstring(output)};
}

}  // namespace vaultra
