// Freshet's download of 64 MiB from a loopback server, against a bare WinInet read of the same body into a flushed
// file with its SHA-256, in the same run. Each is timed three times, alternating; the best of each counts.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "bench.h"
#include "formats/signature.h"
#include "freshet/download.h"
#include "platform/files.h"
#include "support/loopback_server.h"
// After <windows.h>.
#include <wininet.h>

namespace {

constexpr size_t kSize = 64 << 20;

formats::Sha256Digest BareRead(const std::wstring& url, const std::wstring& path) {
  formats::Sha256 hash;
  const HINTERNET session = ::InternetOpenW(L"bench", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  const HINTERNET request = ::InternetOpenUrlW(session, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
  auto file = platform::File::Open(path, platform::File::kCreate);
  std::vector<uint8_t> block(64 * 1024);
  DWORD read = 0;
  while (file && ::InternetReadFile(request, block.data(), static_cast<DWORD>(block.size()), &read) && read > 0) {
    Ignore(file->Write({block.data(), read}));
    hash.Update({block.data(), read});
  }
  if (file) Ignore(file->Flush());
  ::InternetCloseHandle(request);
  ::InternetCloseHandle(session);
  return hash.Finish();
}

}  // namespace

int main() {
  std::string body(kSize, '\0');
  std::mt19937_64 random(11);
  for (char& byte : body) byte = static_cast<char>(random());
  test::LoopbackServer server;
  server.Serve("/big", {200, body});
  const std::wstring url = server.Url("/big");
  const formats::Sha256Digest expected = formats::HashSha256(formats::AsBytes(body));
  const std::wstring folder = platform::ProgramFolder();

  double bare = 1e9, ours = 1e9;
  bool sound = true;
  for (int round = 0; round < 3; ++round) {
    bare = std::min(bare, bench::Seconds([&] { sound &= BareRead(url, folder + L"bare.bin") == expected; }));
    ours = std::min(ours, bench::Seconds([&] {
                      freshet::DownloadOptions options;
                      options.wait = [](const freshet::TransferState&) { return true; };
                      options.expected = expected;
                      const auto done = freshet::DownloadFile(url, folder + L"ours.bin", options);
                      sound &= done.result == freshet::DownloadResult::kDone;
                    }));
  }
  Ignore(platform::DeleteFileOrLink(folder + L"bare.bin"));
  Ignore(platform::DeleteFileOrLink(folder + L"ours.bin"));
  if (!sound) {
    std::printf("freshet download: a download did not arrive whole\n");
    return 1;
  }
  std::printf("freshet download of 64 MiB, %.2f s vs a bare read to a file plus its hash, %.2f s: %.2f (limit 1.5)\n",
              ours, bare, ours / bare);
  return ours / bare <= 1.5 ? 0 : 1;
}
