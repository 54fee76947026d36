// A libFuzzer target for the scanners and the recovery: the input replaces the metadata of a real volume image,
// which is then scanned and every file found recovered. Built and run by run.sh, not by the tests.
#include <cstdlib>
#include <cstring>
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

// The base image with the input in the place of its metadata, read in place: nothing is copied for a run but what
// the scan reads.
class Overlay final : public undelete::Volume {
 public:
  Overlay(const Base& base, formats::ByteView input) {
    const formats::ByteView image(base.image);
    pieces_[0] = image.first(base.from);
    pieces_[1] = input;
    pieces_[2] = image.subspan(base.from + base.length);
    for (const formats::ByteView piece : pieces_) size_ += piece.size();
  }
  uint32_t SectorSize() const override { return 512; }
  uint64_t SectorCount() const override { return size_ / 512; }
  Status ReadSectors(uint64_t first, std::span<uint8_t> into) override {
    if (first > SectorCount() || into.size() / 512 > SectorCount() - first) return error::EndOfFile;
    uint64_t at = first * 512;
    for (const formats::ByteView piece : pieces_) {
      if (into.empty()) break;
      if (at >= piece.size()) {
        at -= piece.size();
        continue;
      }
      const size_t count = std::min<size_t>(piece.size() - at, into.size());
      std::memcpy(into.data(), piece.data() + at, count);
      into = into.subspan(count);
      at = 0;
    }
    return {};
  }

 private:
  formats::ByteView pieces_[3];
  uint64_t size_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bases[0] = Load("FUZZ_FAT", 32768);
  bases[1] = Load("FUZZ_NTFS", 96 * 1024);
  if (!bases[1].image.empty()) {
    formats::ByteReader boot(bases[1].image);
    bases[1].from = static_cast<size_t>(std::min<uint64_t>(boot.Seek(0x30).U64() * 4096, bases[1].image.size()));
    bases[1].length = std::min(bases[1].length, bases[1].image.size() - bases[1].from);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Base& base = bases[data[0] & 1];
  if (base.image.empty()) return 0;
  Overlay volume(base, formats::ByteView(data + 1, size - 1));
  undelete::ScanOptions options;
  options.folders = {L"e:\\"};
  options.drive = L'E';
  std::vector<undelete::FoundFile> found;
  Ignore(undelete::Scan(volume, options, {}, {.found = [&](undelete::FoundFile&& file) { found.push_back(file); }}));
  // A megabyte of each file is enough to walk its runs; the rest would only copy more.
  constexpr size_t kOutput = 1 << 20;
  undelete::Recoverer recoverer(volume);
  for (const undelete::FoundFile& file : found) {
    if (file.folder) continue;
    formats::MemorySink sink(kOutput);
    Ignore(recoverer.Recover(file, sink, {}));
    for (const std::wstring& stream : recoverer.NamedStreams(file)) {
      formats::MemorySink more(kOutput);
      Ignore(recoverer.Recover(file, more, {}, {}, stream));
    }
  }
  return 0;
}
