// For tests that run on the host: scratch folders, other programs as judges, and mutated input.
#pragma once

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>

#include "formats/bytes.h"

namespace test {

// A new empty folder that goes away with this object.
class HostFolder {
 public:
  HostFolder();
  ~HostFolder();
  HostFolder(const HostFolder&) = delete;

  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Runs a shell command in the folder and returns what it printed; the test fails when the command does.
  std::string Run(const std::string& command) const;

 private:
  std::filesystem::path path_;
};

formats::Bytes ReadHostFile(const std::filesystem::path& path);
void WriteHostFile(const std::filesystem::path& path, formats::ByteView bytes);

// The same bytes for the same seed.
formats::Bytes RandomBytes(size_t count, unsigned seed);

// Hands `check` that many damaged copies of `sound`, the same ones in every run.
void ForEachMutation(formats::ByteView sound, int count, const std::function<void(formats::ByteView)>& check);

}  // namespace test
