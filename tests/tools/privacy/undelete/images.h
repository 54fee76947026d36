// Volume images for the undelete tests, and what their files hold.
#pragma once

#include <zlib.h>

#include <memory>
#include <string>

#include "disk/engine.h"
#include "host/host.h"

namespace undelete::test {

// What the scripts write into the images: lines of "NAME line NNNNNN\n", cut to `size` bytes.
inline formats::Bytes Pattern(const std::string& name, size_t size) {
  std::string text;
  char line[64];
  for (int n = 0; text.size() < size; ++n) {
    snprintf(line, sizeof line, "%s line %06d\n", name.c_str(), n);
    text += line;
  }
  text.resize(size);
  return {text.begin(), text.end()};
}

inline formats::Bytes Gunzip(const std::string& file) {
  const std::string path = std::string(SOURCE_DIR) + "/tests/tools/privacy/undelete/images/" + file;
  gzFile in = gzopen(path.c_str(), "rb");
  EXPECT_TRUE(in) << path;
  formats::Bytes bytes;
  if (!in) return bytes;
  uint8_t block[65536];
  for (int got; (got = gzread(in, block, sizeof block)) > 0;) bytes.insert(bytes.end(), block, block + got);
  gzclose(in);
  return bytes;
}

// An image in memory as a volume.
struct Image {
  explicit Image(formats::Bytes image, uint32_t sectorSize = 512)
      : bytes(std::move(image)), source(bytes), volume(source, sectorSize) {}
  formats::Bytes bytes;
  formats::MemorySource source;
  ImageVolume volume;
};

// Everything that a scan of the whole volume lists.
inline FoundFiles ScanAll(Volume& volume, wchar_t drive = L'E', Filter filter = {}, Error* result = nullptr) {
  FoundFiles found;
  ScanOptions options;
  options.filter = filter;
  options.folders = {std::wstring(1, formats::Lower(drive)) + L":\\"};
  options.drive = drive;
  const Error error =
      Scan(volume, options, {}, {.found = [&](FoundFile&& file) { found.Add(drive, std::move(file)); }});
  if (result)
    *result = error;
  else
    EXPECT_EQ(error, Error::NoError);
  return found;
}

// The index of the entry with that full path, or SIZE_MAX.
inline size_t Find(const FoundFiles& found, std::wstring_view path) {
  for (size_t i = 0; i < found.Count(); ++i) {
    if (found.FullPath(i) == path) return i;
  }
  return SIZE_MAX;
}

struct Copied {
  Recovered result;
  formats::Bytes bytes;
};

inline Copied RecoverToMemory(Volume& volume, const FoundFile& file, std::wstring_view stream = {}) {
  formats::MemorySink sink;
  Copied copied;
  copied.result = Recover(volume, file, sink, {}, {}, stream);
  copied.bytes = std::move(sink.bytes);
  return copied;
}

}  // namespace undelete::test
