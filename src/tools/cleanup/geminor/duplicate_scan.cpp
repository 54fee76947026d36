#include "duplicate_scan.h"

#include <algorithm>

#include "formats/mask.h"
#include "platform/files.h"
#include "platform/walk.h"

namespace geminor {
namespace {

// The status is shown for the first file and then for every 101st.
constexpr int kStatusEvery = 101;

// What the walk keeps of a file that may have a duplicate. A search over a whole drive meets millions of files, so
// the record is small: the name lives in one pool and the folder in a table that its files share.
struct Candidate {
  uint64_t size;
  uint64_t hash;  // of the key, so that most comparisons while grouping touch no text
  FILETIME written;
  uint32_t folder;  // in Found::folders
  uint32_t name;    // offset in Found::names
  uint32_t nameLength;
  uint32_t dosTime;
};

struct Found {
  std::vector<Candidate> files;
  // Each with its trailing backslash. A folder whose files the walk met on both sides of a subfolder is here twice.
  std::vector<std::wstring> folders;
  std::wstring names;

  std::wstring_view Name(const Candidate& file) const {
    return std::wstring_view(names).substr(file.name, file.nameLength);
  }
  std::wstring Path(const Candidate& file) const {
    std::wstring path;
    path.reserve(folders[file.folder].size() + file.nameLength);
    path += folders[file.folder];
    path += Name(file);
    return path;
  }
};

// A list of masks, where the common "*.ext" is only a comparison of the name's end.
class Masks {
 public:
  explicit Masks(const formats::Strings& masks) {
    for (const std::wstring& mask : masks) {
      const bool plainEnd = mask.starts_with(L'*') && mask.find_first_of(L"*?", 1) == std::wstring::npos;
      masks_.push_back({plainEnd ? mask.substr(1) : mask, plainEnd});
    }
  }
  bool Empty() const { return masks_.empty(); }
  bool Match(std::wstring_view text) const {
    for (const auto& [mask, plainEnd] : masks_) {
      if (plainEnd ? formats::EndsText(text, mask) : formats::MatchWildcard(mask, text)) return true;
    }
    return false;
  }

 private:
  std::vector<std::pair<std::wstring, bool>> masks_;
};

// Turns a file time into local time by the offset that holds now, as FileTimeToLocalFileTime does, looked up once
// rather than for every file.
class LocalDosTime {
 public:
  LocalDosTime() {
    FILETIME utc{0, 0x01D00000}, local;
    if (::FileTimeToLocalFileTime(&utc, &local)) {
      bias_ = static_cast<int64_t>(Ticks(local) - Ticks(utc));
      known_ = true;
    }
  }
  uint32_t operator()(const FILETIME& written) const {
    if (!known_) return DosDateTime(written);
    const uint64_t ticks = Ticks(written) + static_cast<uint64_t>(bias_);
    const FILETIME local{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    WORD date = 0, time = 0;
    if (!::FileTimeToDosDateTime(&local, &date, &time)) return 0;
    return uint32_t{date} << 16 | time;
  }

 private:
  static uint64_t Ticks(const FILETIME& time) { return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime; }
  int64_t bias_ = 0;
  bool known_ = false;
};

bool Excluded(std::wstring_view folder, const formats::Strings& excluded) {
  // Folders are real paths and may hold brackets, so only "*" and "?" are wildcards here.
  for (const std::wstring& mask : excluded) {
    if (formats::MatchWildcard(mask, folder)) return true;
  }
  return false;
}

// "|" and the number in decimal; by hand, as the C library's formatting costs more than the rest of a file's key.
void AppendNumber(std::wstring& key, uint64_t number) {
  wchar_t digits[24];
  size_t at = std::size(digits);
  do {
    digits[--at] = static_cast<wchar_t>(L'0' + number % 10);
    number /= 10;
  } while (number);
  key += L'|';
  key.append(digits + at, std::size(digits) - at);
}

constexpr uint64_t kHashStart = 14695981039346656037ull, kHashStep = 1099511628211ull;

uint64_t Mix(uint64_t hash, uint64_t value) {
  for (int byte = 0; byte < 8; ++byte, value >>= 8) hash = (hash ^ (value & 0xFF)) * kHashStep;
  return hash;
}

class Grouping {
 public:
  Grouping(const DuplicateOptions& options, const Found& found) : options_(options), found_(found) { RankFolders(); }

  // Whether two files have the same key; the hashes are compared first by the caller.
  bool SameKey(const Candidate& a, const Candidate& b) const {
    if (options_.sameSize && a.size != b.size) return false;
    if (options_.sameTime && a.dosTime != b.dosTime) return false;
    return !options_.sameName || formats::SameText(found_.Name(a), found_.Name(b));
  }
  // The order of the lines' keys as text: the lower-cased name, then "|" and the numbers in decimal.
  int CompareKeys(const Candidate& a, const Candidate& b) const { return KeyText(a).compare(KeyText(b)); }
  std::wstring KeyText(const Candidate& file) const {
    return DuplicateKey(options_, found_.Name(file), file.size, file.dosTime);
  }
  // The order of the full paths as text without regard to case. Folders are ranked once; only where one folder
  // lies inside the other do the names take part beside the folder's own text.
  int ComparePaths(const Candidate& a, const Candidate& b) const {
    const uint32_t ra = rank_[a.folder], rb = rank_[b.folder];
    if (ra == rb) return formats::CompareText(found_.Name(a), found_.Name(b));
    const bool nested = ra < rb ? rb <= blockEnd_[ra] : ra <= blockEnd_[rb];
    if (!nested) return ra < rb ? -1 : 1;
    return CompareJoined(found_.folders[a.folder], found_.Name(a), found_.folders[b.folder], found_.Name(b));
  }

 private:
  void RankFolders() {
    const std::vector<std::wstring>& folders = found_.folders;
    std::vector<uint32_t> sorted(folders.size());
    for (uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::sort(sorted.begin(), sorted.end(),
              [&](uint32_t a, uint32_t b) { return formats::CompareText(folders[a], folders[b]) < 0; });
    rank_.assign(folders.size(), 0);
    // The same folder met twice shares one rank.
    std::vector<uint32_t> ranked;
    for (size_t i = 0; i < sorted.size(); ++i) {
      if (ranked.empty() || !formats::SameText(folders[ranked.back()], folders[sorted[i]])) {
        ranked.push_back(sorted[i]);
      }
      rank_[sorted[i]] = static_cast<uint32_t>(ranked.size() - 1);
    }
    // The folders inside a folder follow it in the sorted order, one after another.
    blockEnd_.assign(ranked.size(), 0);
    for (size_t r = 0; r < ranked.size(); ++r) {
      size_t end = r;
      while (end + 1 < ranked.size() && formats::StartsText(folders[ranked[end + 1]], folders[ranked[r]])) ++end;
      blockEnd_[r] = static_cast<uint32_t>(end);
    }
  }
  static int CompareJoined(std::wstring_view a1, std::wstring_view a2, std::wstring_view b1, std::wstring_view b2) {
    const size_t a = a1.size() + a2.size(), b = b1.size() + b2.size();
    for (size_t i = 0; i < std::min(a, b); ++i) {
      const wchar_t x = formats::Lower(i < a1.size() ? a1[i] : a2[i - a1.size()]);
      const wchar_t y = formats::Lower(i < b1.size() ? b1[i] : b2[i - b1.size()]);
      if (x != y) return x < y ? -1 : 1;
    }
    return (a > b) - (a < b);
  }

  const DuplicateOptions& options_;
  const Found& found_;
  std::vector<uint32_t> rank_, blockEnd_;
};

// Orders keys as the lines "key=path" would sort as text, so that groups keep the order that users know.
bool KeyBefore(const std::wstring& a, const std::wstring& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  const wchar_t x = a.size() > common ? a[common] : L'=';
  const wchar_t y = b.size() > common ? b[common] : L'=';
  return x < y;
}

}  // namespace

std::wstring DuplicateKey(const DuplicateOptions& options, std::wstring_view name, uint64_t size, uint32_t dosTime) {
  std::wstring key;
  key.reserve(name.size() + 32);
  if (options.sameName) {
    for (const wchar_t c : name) key += formats::Lower(c);
  }
  if (options.sameSize) AppendNumber(key, size);
  if (options.sameTime) AppendNumber(key, dosTime);
  return key;
}

uint32_t DosDateTime(const FILETIME& written) {
  FILETIME local;
  WORD date = 0, time = 0;
  if (!::FileTimeToLocalFileTime(&written, &local) || !::FileTimeToDosDateTime(&local, &date, &time)) return 0;
  return uint32_t{date} << 16 | time;
}

std::vector<std::wstring> DistinctRoots(const std::vector<std::wstring>& roots) {
  std::vector<std::wstring> full;
  for (const std::wstring& root : roots) {
    if (root.empty()) continue;
    full.push_back(platform::IncludeTrailingSlash(platform::LongPath(platform::FullPath(root))));
  }
  std::vector<std::wstring> distinct;
  for (size_t i = 0; i < full.size(); ++i) {
    bool inside = false;
    for (size_t j = 0; j < full.size() && !inside; ++j) {
      if (i == j) continue;
      const bool same = formats::SameText(full[i], full[j]);
      // Of two equal roots the first stays; a root inside another goes.
      inside = same ? j < i : formats::StartsText(full[i], full[j]);
    }
    if (!inside) distinct.push_back(full[i]);
  }
  return distinct;
}

DuplicateScan FindDuplicates(const DuplicateOptions& options, std::stop_token stop, platform::Progress& progress,
                             std::wstring_view sortingText) {
  DuplicateScan scan;
  Found found;
  found.files.reserve(1 << 12);
  found.names.reserve(1 << 16);
  const Masks fileMasks(options.fileMasks), ignoreMasks(options.ignoreMasks);
  const LocalDosTime dosTime;
  const uint64_t smallBelow = options.ignoreSmall ? uint64_t{options.ignoreSizeMb} * 1048576 : 0;
  int untilStatus = 0;
  platform::WalkOptions walkOptions;
  walkOptions.stop = stop;
  // In the form the walk names folders in: no trailing backslash, but a drive root keeps its own ("D:\\"), so that
  // an excluded drive is left out when it is searched.
  formats::Strings excluded;
  for (const std::wstring& folder : options.excludedFolders) excluded.push_back(platform::ExcludeTrailingSlash(folder));
  const auto visit = [&](const platform::WalkEntry& entry) {
    if (entry.IsFolder()) {
      return Excluded(entry.path, excluded) ? platform::WalkStep::kSkipFolder : platform::WalkStep::kContinue;
    }
    if (untilStatus-- == 0) {
      progress.SetStatus(entry.path);
      untilStatus = kStatusEvery - 1;
    }
    ++scan.filesSeen;
    if (!options.allTypes && !fileMasks.Match(entry.name)) return platform::WalkStep::kContinue;
    // A link to a file is the file it leads to: listed beside it, it would be its own duplicate.
    if (entry.attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT)) return platform::WalkStep::kContinue;
    if (entry.size < smallBelow) return platform::WalkStep::kContinue;
    if (!ignoreMasks.Empty() && ignoreMasks.Match(entry.name)) return platform::WalkStep::kContinue;
    // The walk lists a folder's files one after another, so comparing with the last folder finds nearly all.
    const std::wstring_view folder = entry.path.substr(0, entry.path.size() - entry.name.size());
    if (found.folders.empty() || found.folders.back() != folder) found.folders.emplace_back(folder);
    Candidate file{.size = entry.size,
                   .hash = kHashStart,
                   .written = entry.written,
                   .folder = static_cast<uint32_t>(found.folders.size() - 1),
                   .name = static_cast<uint32_t>(found.names.size()),
                   .nameLength = static_cast<uint32_t>(entry.name.size()),
                   .dosTime = options.sameTime ? dosTime(entry.written) : 0};
    found.names += entry.name;
    if (options.sameName) {
      for (const wchar_t c : entry.name) file.hash = (file.hash ^ formats::Lower(c)) * kHashStep;
    }
    if (options.sameSize) file.hash = Mix(file.hash, file.size);
    if (options.sameTime) file.hash = Mix(file.hash, file.dosTime);
    found.files.push_back(file);
    return platform::WalkStep::kContinue;
  };
  const auto failed = [&](std::wstring_view folder, Status why) {
    scan.unreadable.push_back({std::wstring(folder), why});
  };
  for (const std::wstring& root : DistinctRoots(options.roots)) {
    if (stop.stop_requested()) break;
    const std::wstring folder = platform::ExcludeTrailingSlash(root);
    if (Excluded(folder, excluded)) continue;
    const Status walked = platform::Walk(platform::IncludeTrailingSlash(folder), walkOptions, visit, failed);
    if (!walked && walked != error::Cancelled) scan.unreadable.push_back({folder, walked});
  }
  scan.stopped = stop.stop_requested();
  if (!sortingText.empty()) progress.SetStatus(sortingText);

  // Equal keys come together by their hashes; files of one group are then in the order of their paths.
  const Grouping grouping(options, found);
  std::vector<Candidate>& files = found.files;
  std::sort(files.begin(), files.end(), [&](const Candidate& a, const Candidate& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    return grouping.ComparePaths(a, b) < 0;
  });
  struct Group {
    size_t first, end;
    std::wstring key;
  };
  std::vector<Group> groups;
  for (size_t first = 0; first < files.size();) {
    size_t end = first + 1;
    while (end < files.size() && files[end].hash == files[first].hash) ++end;
    if (end - first >= 2) {
      // Two keys of one hash are rare; they part by their keys, each keeping its files in order.
      bool oneKey = true;
      for (size_t i = first + 1; i < end && oneKey; ++i) oneKey = grouping.SameKey(files[first], files[i]);
      if (!oneKey) {
        std::stable_sort(files.begin() + first, files.begin() + end,
                         [&](const Candidate& a, const Candidate& b) { return grouping.CompareKeys(a, b) < 0; });
      }
      for (size_t from = first; from < end;) {
        size_t to = oneKey ? end : from + 1;
        while (to < end && grouping.SameKey(files[from], files[to])) ++to;
        // The same path twice is one file, whatever way the walk came to it.
        size_t count = 1;
        for (size_t i = from + 1; i < to; ++i) {
          if (grouping.ComparePaths(files[from + count - 1], files[i]) != 0) files[from + count++] = files[i];
        }
        if (count >= 2) groups.push_back({from, from + count, grouping.KeyText(files[from])});
        from = to;
      }
    }
    first = end;
  }
  // The groups in the order of their keys, as the lines "key=path" sort as text.
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return KeyBefore(a.key, b.key); });
  size_t lines = 0;
  for (const Group& group : groups) lines += 1 + group.end - group.first;
  scan.lines.reserve(lines);
  for (Group& group : groups) {
    scan.lines.push_back({.key = std::move(group.key)});
    for (size_t i = group.first; i < group.end; ++i) {
      const Candidate& file = files[i];
      scan.lines.push_back({.path = found.Path(file), .size = file.size, .written = file.written});
      ++scan.files;
    }
  }
  return scan;
}

}  // namespace geminor
