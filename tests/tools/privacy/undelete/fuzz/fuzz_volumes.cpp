// A libFuzzer target for the scanners and the recovery: the input replaces the metadata of a real volume image,
// which is then scanned and every file found recovered. Built and run by run.sh, not by the tests.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "disk/engine.h"

namespace {

struct Base {
  formats::Bytes image;
  size_t from = 0;  // where the metadata that the input replaces begins
  size_t length = 0;
};

Base Load(const char* variable, size_t length) {
  Base base;
  if (const char* path = std::getenv(variable)) {
    std::ifstream in(path, std::ios::binary);
    base.image.assign(std::istreambuf_iterator<char>(in), {});
  }
  base.length = std::min(length, base.image.size());
  return base;
}

Base bases[2];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bases[0] = Load("FUZZ_FAT", 32768);
  bases[1] = Load("FUZZ_NTFS", 96 * 1024);
  if (!bases[1].image.empty()) {
    formats::ByteReader boot(bases[1].image);
    bases[1].from = static_cast<size_t>(boot.Seek(0x30).U64() * 4096);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Base& base = bases[data[0] & 1];
  if (base.image.empty()) return 0;
  formats::Bytes image(base.image.begin(), base.image.begin() + base.from);
  image.insert(image.end(), data + 1, data + size);
  image.insert(image.end(), base.image.begin() + base.from + base.length, base.image.end());
  formats::MemorySource source(image);
  undelete::ImageVolume volume(source, 512);
  undelete::ScanOptions options;
  options.folders = {L"e:\\"};
  options.drive = L'E';
  std::vector<undelete::FoundFile> found;
  Ignore(undelete::Scan(volume, options, {}, {.found = [&](undelete::FoundFile&& file) { found.push_back(file); }}));
  for (const undelete::FoundFile& file : found) {
    if (file.folder) continue;
    formats::MemorySink sink(16 << 20);
    Ignore(undelete::Recover(volume, file, sink, {}));
    for (const std::wstring& stream : undelete::NamedStreams(volume, file)) {
      formats::MemorySink more(16 << 20);
      Ignore(undelete::Recover(volume, file, more, {}, {}, stream));
    }
  }
  return 0;
}
