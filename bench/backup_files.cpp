// Backing up 10,000 small files into a password archive against packing the same files into one encrypted file by
// hand, in one run.
#include <zlib.h>

#include <cstdio>
#include <string>

#include "bench.h"
#include "engines/backup/backup_writer.h"
#include "engines/backup/catalogue.h"
#include "formats/crypto.h"
#include "formats/strings.h"
#include "formats/zip_format.h"
#include "platform/files.h"

namespace {

constexpr int kFiles = 10000;

std::wstring FileName(const std::wstring& root, int i) {
  return root + L"d" + std::to_wstring(i / 500) + L"\\file" + std::to_wstring(i) + L".lnk";
}

void MakeFiles(const std::wstring& root) {
  for (int i = 0; i < kFiles; ++i) {
    // Between 200 bytes and 4 KB of text that compresses about as shortcuts and settings do.
    std::string content;
    const int size = 200 + (i * 7919) % 3900;
    for (int j = 0; content.size() < static_cast<size_t>(size); ++j) {
      content += "C:\\Program Files\\Vendor " + std::to_string((i + j) % 97) +
                 "\\program.exe /option=" + std::to_string(i * j % 1013) + "\r\n";
    }
    const std::wstring name = FileName(root, i);
    Ignore(platform::CreateFolders(platform::ParentFolder(name)));
    Ignore(platform::WriteWholeFile(name, formats::AsBytes(content)));
  }
}

// What a plain program would do by hand for the same archive: take each file's attributes and times, read it,
// checksum it, deflate it on one stream reset per file, encrypt it under a random header with the archive's cipher,
// and write it all to one file through a large buffer.
uint64_t ReadAndPack(const std::wstring& root, const std::wstring& out) {
  const std::string password = formats::ToUtf8(engines::BackupPassword());
  auto archive = platform::File::Open(out, platform::File::kCreate);
  if (!archive) return 0;
  std::vector<uint8_t> in(64 << 10), packed(80 << 10), pending;
  pending.reserve(1 << 20);
  const auto flush = [&] {
    const bool written = !!archive->Write(pending);
    pending.clear();
    return written;
  };
  z_stream stream{};
  deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  uint64_t total = 0;
  for (int i = 0; i < kFiles; ++i) {
    const std::wstring name = FileName(root, i);
    WIN32_FILE_ATTRIBUTE_DATA information;
    if (!::GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &information)) continue;
    auto file = platform::File::Open(name, platform::File::kRead);
    if (!file) continue;
    const auto read = file->ReadSome(in);
    if (!read) continue;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, in.data(), static_cast<uInt>(*read)));
    deflateReset(&stream);
    stream.next_in = in.data();
    stream.avail_in = static_cast<uInt>(*read);
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    const size_t size = stream.total_out;
    uint8_t header[formats::zip::detail::kEncryptionHeaderSize];
    formats::StrongRandom(header);
    header[sizeof header - 1] = static_cast<uint8_t>(crc >> 24);
    formats::zip::detail::Cipher cipher(password);
    cipher.Encrypt(header);
    cipher.Encrypt(std::span(packed.data(), size));
    if (pending.size() + sizeof header + size > pending.capacity() && !flush()) return 0;
    pending.insert(pending.end(), header, header + sizeof header);
    pending.insert(pending.end(), packed.data(), packed.data() + size);
    total += size;
  }
  deflateEnd(&stream);
  return flush() && archive->Flush() ? total : 0;
}

uint64_t BackUp(const std::wstring& root, const engines::Catalogue& catalogue) {
  auto writer =
      engines::BackupWriter::Open(catalogue, engines::BackupKind::kArchive, engines::BackupPlace::Own(L"13001"));
  if (!writer) return 0;
  uint64_t saved = 0;
  for (int i = 0; i < kFiles; ++i) saved += !!writer->AddFile(FileName(root, i), static_cast<uint64_t>(i));
  if (!writer->Commit()) return 0;
  return saved;
}

}  // namespace

int main() {
  const std::wstring root = L"C:\\bench-backup\\files\\";
  MakeFiles(root);
  const engines::Catalogue catalogue(L"C:\\bench-backup\\Backups\\");
  uint64_t packed = 0, saved = 0;
  const double bareTime = bench::Best([&] { packed = ReadAndPack(root, L"C:\\bench-backup\\plain.bin"); }, 3);
  const double backupTime = bench::Best([&] { saved = BackUp(root, catalogue); }, 3);
  std::printf("backing up %llu files: %.3f s, packing them by hand %.3f s (%llu bytes packed)\n",
              static_cast<unsigned long long>(saved), backupTime, bareTime, static_cast<unsigned long long>(packed));
  std::printf("backup / packing by hand: %.2f (limit 1.50)\n", backupTime / bareTime);
  return saved == kFiles && packed > 0 && backupTime <= 1.5 * bareTime ? 0 : 1;
}
