#include "host/host.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace test {

HostFolder::HostFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "tolvane.XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

HostFolder::~HostFolder() { std::filesystem::remove_all(path_); }

std::string HostFolder::Run(const std::string& command) const {
  FILE* pipe = popen(("PATH=$PATH:/usr/sbin:/sbin; cd '" + path_.string() + "' && " + command).c_str(), "r");
  std::string output;
  for (int c; (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
  return output;
}

formats::Bytes ReadHostFile(const std::filesystem::path& path) {
  formats::Bytes bytes(std::filesystem::file_size(path));
  std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), bytes.size());
  return bytes;
}

void WriteHostFile(const std::filesystem::path& path, formats::ByteView bytes) {
  std::ofstream(path, std::ios::binary) << formats::AsChars(bytes);
}

formats::Bytes RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  formats::Bytes bytes(count);
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
  return bytes;
}

void ForEachMutation(formats::ByteView sound, int count, const std::function<void(formats::ByteView)>& check) {
  std::mt19937 random(1);
  for (int round = 0; round < count; ++round) {
    formats::Bytes bytes(sound.begin(), sound.end());
    for (unsigned changes = 1 + random() % 6; changes > 0 && !bytes.empty(); --changes) {
      const size_t at = random() % bytes.size();
      const size_t run = std::min<size_t>(1 + random() % 8, bytes.size() - at);
      switch (random() % 12) {
        case 0: bytes.resize(at); break;
        case 1: bytes.erase(bytes.begin() + at, bytes.begin() + at + run); break;
        case 2: std::fill_n(bytes.begin() + at, run, 0xFF); break;
        case 3: std::fill_n(bytes.begin() + at, run, 0); break;
        case 4: bytes[at] = bytes[random() % bytes.size()]; break;
        default: bytes[at] = static_cast<uint8_t>(random());
      }
    }
    bytes.shrink_to_fit();
    check(bytes);
  }
}

}  // namespace test
