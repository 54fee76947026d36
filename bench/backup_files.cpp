// Backing up 10,000 small files into a password archive against reading and deflating the same files, in one run.
#include <zlib.h>

#include <cstdio>
#include <string>

#include "bench.h"
#include "engines/backup/backup_writer.h"
#include "engines/backup/catalogue.h"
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

// What any program would do by hand: open each file, read it, deflate it into memory.
uint64_t ReadAndDeflate(const std::wstring& root) {
  uint64_t packed = 0;
  std::vector<uint8_t> in(64 << 10), out(80 << 10);
  for (int i = 0; i < kFiles; ++i) {
    auto file = platform::File::Open(FileName(root, i), platform::File::kRead);
    if (!file) continue;
    const auto read = file->ReadSome(in);
    if (!read) continue;
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = in.data();
    stream.avail_in = static_cast<uInt>(*read);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    packed += stream.total_out;
    deflateEnd(&stream);
  }
  return packed;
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
  const double bareTime = bench::Best([&] { packed = ReadAndDeflate(root); }, 3);
  const double backupTime = bench::Best([&] { saved = BackUp(root, catalogue); }, 3);
  std::printf("backing up %llu files: %.3f s, reading and deflating them %.3f s (%llu bytes packed)\n",
              static_cast<unsigned long long>(saved), backupTime, bareTime, static_cast<unsigned long long>(packed));
  std::printf("backup / read and deflate: %.2f (limit 1.50)\n", backupTime / bareTime);
  return saved == kFiles && backupTime <= 1.5 * bareTime ? 0 : 1;
}
