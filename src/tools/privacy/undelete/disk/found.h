// What a scan finds, the criteria that choose among it, and the list that the window shows.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "disk/errors.h"
#include "formats/strings.h"

namespace undelete {

inline constexpr uint32_t kNoParent = UINT32_MAX;

// One found file or folder, as a scan yields it. `id` is unique within one scan of one volume and `parent` names the
// folder's id; a folder always comes before what it holds.
struct FoundFile {
  std::wstring name;
  uint64_t size = 0;
  // FILETIME values: coordinated universal time, or the local clock where `localTimes` is set (FAT keeps no zone).
  uint64_t created = 0;
  uint64_t written = 0;
  uint32_t attributes = 0;
  uint32_t id = 0;
  uint32_t parent = kNoParent;
  // How much of the file's data is still unclaimed by other files, 0 to 100.
  uint8_t condition = 0;
  bool folder = false;
  bool deleted = false;
  bool localTimes = false;
  bool compressed = false;
  bool encrypted = false;
  FileSystem system = FileSystem::Unknown;
  // Where the recovery finds it again: the MFT record number, or the first cluster.
  uint64_t location = 0;
  // The record's sequence number (NTFS), which tells whether the record was reused since the scan.
  uint16_t sequence = 0;
};

namespace filter {
inline constexpr uint32_t Name = 0x01;
inline constexpr uint32_t Dates = 0x02;
inline constexpr uint32_t Size = 0x04;
inline constexpr uint32_t Attributes = 0x08;
inline constexpr uint32_t Condition = 0x10;
inline constexpr uint32_t Parent = 0x20;
inline constexpr uint32_t SizeEqualKiB = 0x40;
inline constexpr uint32_t SizeGreater = 0x80;
inline constexpr uint32_t SizeLess = 0x100;
}  // namespace filter

// Search and view criteria. The flags say which of the fields count.
struct Filter {
  std::wstring nameMask = L"*.*";  // one or more masks, separated by ";"
  uint32_t flags = filter::Name;
  uint64_t size = 0;
  // FILETIME values on the local clock, both ends included.
  uint64_t dateFrom = 0;
  uint64_t dateTo = 0;
  uint32_t attributeMask = 0;
  uint8_t minimumCondition = 0;
  // With filter::Parent: the list index of the folder whose files alone pass.
  size_t parent = SIZE_MAX;

  bool operator==(const Filter&) const = default;
};

// File-name masks, matched without regard to case. "*" is any run, "?" one character, "[a-z]" one of a set, and a
// mask that ends in ".*" also takes names without a dot, as a folder listing does.
class NameMasks {
 public:
  NameMasks() = default;
  // The masks of a ";"-separated text, trimmed, the empty ones left out.
  explicit NameMasks(std::wstring_view text);
  bool Matches(std::wstring_view name) const;
  const formats::Strings& Masks() const { return masks_; }

 private:
  formats::Strings masks_;
};

// The tests that a search and the view share, in their order: condition, attributes, size, dates and name.
// `localBias` is added to a UTC time to give the local clock (100 ns units).
bool PassesFilter(const FoundFile& file, const Filter& filter, const NameMasks& masks, int64_t localBias);

// The folders that a search covers: lower-cased, each ending in "\", without those that a broader one holds.
// "c:\win" covers "c:\win\x" but not "c:\windows".
formats::Strings CoveringFolders(const formats::Strings& folders);
// Whether a folder path ("c:\docs\", as CoveringFolders writes them) lies in one of the folders.
bool InFolders(std::wstring_view folder, const formats::Strings& folders);
// The order in which a search takes its drives: each drive once, in the order of its first folder, with all of
// its folders, covered ones left out.
struct DriveFolders {
  wchar_t drive;  // lower case
  formats::Strings folders;
};
std::vector<DriveFolders> PlanSearch(const formats::Strings& folders);
// "e: (Label)\docs\a.txt" without the label part: "e:\docs\a.txt". Also turns a root's name into "e:".
std::wstring WithoutLabel(std::wstring_view path);
// A root folder's name: "E: (Label)".
std::wstring RootName(wchar_t drive, std::wstring_view label);

// Everything found so far, on all volumes, in the order found.
class FoundFiles {
 public:
  struct Entry {
    FoundFile file;
    wchar_t drive = 0;
  };

  // Keeps the record; its parent must already be in the list for the same drive. Returns its index.
  size_t Add(wchar_t drive, FoundFile file);
  void RemoveDrive(wchar_t drive);
  void Clear();

  size_t Count() const { return entries_.size(); }
  // Files alone, folders not counted.
  size_t FileCount() const { return files_; }
  const Entry& operator[](size_t index) const { return entries_[index]; }
  // The index of the folder that holds the entry, or SIZE_MAX.
  size_t Parent(size_t index) const;
  // Its name, preceded by each parent's name and "\", up to the root.
  std::wstring FullPath(size_t index) const;
  // The folder part of FullPath as a search compares it: lower case, without the label, ending in "\".
  std::wstring FolderPath(size_t index) const;
  // The entries that a folder holds directly.
  std::vector<size_t> Children(size_t folder) const;

 private:
  static uint64_t Key(wchar_t drive, uint32_t id) { return uint64_t{static_cast<uint16_t>(drive)} << 32 | id; }

  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, size_t> byId_;
  size_t files_ = 0;
};

// The files of a FoundFiles that the current view filter lets through. Folders never pass.
class FoundView {
 public:
  explicit FoundView(const FoundFiles& files, int64_t localBias = 0) : files_(files), localBias_(localBias) {}

  const Filter& Current() const { return filter_; }
  // Applies a new filter to every entry; returns false, and leaves the view as it is, for the filter it has.
  bool Set(const Filter& filter);
  // Tests one new entry and adds it when it passes.
  bool Offer(size_t index);
  void Remove(size_t position) { shown_.erase(shown_.begin() + static_cast<ptrdiff_t>(position)); }
  void Clear() { shown_.clear(); }

  size_t Count() const { return shown_.size(); }
  // The FoundFiles index of the view's row.
  size_t operator[](size_t position) const { return shown_[position]; }

 private:
  const FoundFiles& files_;
  int64_t localBias_;
  Filter filter_;
  bool applied_ = false;
  NameMasks masks_{L"*.*"};
  std::vector<size_t> shown_;
};

}  // namespace undelete
