// Names of recovered files. A name comes from a damaged disk, so it is made safe before it names anything.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace undelete {

// A single file name that stays in its folder: separators, ":" (a stream), wildcards and control characters become
// "_", "." and ".." and trailing dots or blanks cannot survive, and a device name ("con", "lpt1.txt") gets a "_"
// in front. Never empty.
std::wstring SafeFileName(std::wstring_view name);

// Hands out the output paths of one recovery. A name given out before, in any letter case, is not given out again:
// the second "a.txt" becomes "a (2).txt". `exists` tells which names the folder holds already; those are passed by
// too, except on a name's first use, whose overwriting the user has agreed to.
class OutputNames {
 public:
  explicit OutputNames(std::wstring folder, std::function<bool(const std::wstring& path)> exists = {});

  std::wstring PathFor(std::wstring_view diskName);
  // The path of a file's named stream: "path:name", with the name made safe as well.
  static std::wstring StreamPath(std::wstring_view path, std::wstring_view streamName);

 private:
  std::wstring folder_;
  std::function<bool(const std::wstring&)> exists_;
  std::set<std::wstring> used_;
};

}  // namespace undelete
