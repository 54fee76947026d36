#include "duplicate_scan.h"

#include <algorithm>
#include <unordered_map>

#include "formats/mask.h"
#include "platform/files.h"
#include "platform/walk.h"

namespace geminor {
namespace {

// The status is shown for the first file and then for every 101st.
constexpr int kStatusEvery = 101;

struct Candidate {
  std::wstring key, path;
  uint64_t size;
  FILETIME written;
};

bool Excluded(std::wstring_view folder, const formats::Strings& excluded) {
  // Folders are real paths and may hold brackets, so only "*" and "?" are wildcards here.
  for (const std::wstring& mask : excluded) {
    if (formats::MatchWildcard(mask, folder)) return true;
  }
  return false;
}

bool MatchesAny(std::wstring_view name, const formats::Strings& masks) {
  for (const std::wstring& mask : masks) {
    if (formats::MatchWildcard(mask, name)) return true;
  }
  return false;
}

// Orders keys as the lines "key=path" would sort as text, so that groups keep the order that users know.
bool KeyBefore(const std::wstring& a, const std::wstring& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const wchar_t x = formats::Lower(a[i]), y = formats::Lower(b[i]);
    if (x != y) return x < y;
  }
  const wchar_t x = a.size() > common ? formats::Lower(a[common]) : L'=';
  const wchar_t y = b.size() > common ? formats::Lower(b[common]) : L'=';
  return x < y;
}

std::wstring WithoutTrailingSlash(std::wstring_view path) {
  std::wstring folder(path);
  while (folder.size() > 1 && folder.back() == L'\\') folder.pop_back();
  return folder;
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
  std::vector<Candidate> candidates;
  const uint64_t smallBelow = options.ignoreSmall ? uint64_t{options.ignoreSizeMb} * 1048576 : 0;
  int untilStatus = 0;
  platform::WalkOptions walkOptions;
  walkOptions.stop = stop;
  const auto visit = [&](const platform::WalkEntry& entry) {
    if (entry.IsFolder()) {
      return Excluded(entry.path, options.excludedFolders) ? platform::WalkStep::kSkipFolder
                                                           : platform::WalkStep::kContinue;
    }
    if (untilStatus-- == 0) {
      progress.SetStatus(entry.path);
      untilStatus = kStatusEvery - 1;
    }
    ++scan.filesSeen;
    if (!options.allTypes && !MatchesAny(entry.name, options.fileMasks)) return platform::WalkStep::kContinue;
    // A link to a file is the file it leads to: listed beside it, it would be its own duplicate.
    if (entry.attributes & (FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_REPARSE_POINT)) return platform::WalkStep::kContinue;
    if (entry.size < smallBelow) return platform::WalkStep::kContinue;
    if (MatchesAny(entry.name, options.ignoreMasks)) return platform::WalkStep::kContinue;
    candidates.push_back(
        {DuplicateKey(options, entry.name, entry.size, options.sameTime ? DosDateTime(entry.written) : 0),
         std::wstring(entry.path), entry.size, entry.written});
    return platform::WalkStep::kContinue;
  };
  const auto failed = [&](std::wstring_view folder, Status why) {
    scan.unreadable.push_back({std::wstring(folder), why});
  };
  for (const std::wstring& root : DistinctRoots(options.roots)) {
    if (stop.stop_requested()) break;
    const std::wstring folder = WithoutTrailingSlash(root);
    if (Excluded(folder, options.excludedFolders)) continue;
    const Status walked = platform::Walk(platform::IncludeTrailingSlash(folder), walkOptions, visit, failed);
    if (!walked && walked != error::Cancelled) scan.unreadable.push_back({folder, walked});
  }
  scan.stopped = stop.stop_requested();
  if (!sortingText.empty()) progress.SetStatus(sortingText);

  // Files are grouped by hashing their keys, so that only the groups, and the files within each, need sorting.
  std::unordered_map<std::wstring_view, uint32_t> groupOf;
  groupOf.reserve(candidates.size());
  std::vector<uint32_t> group(candidates.size());
  std::vector<uint32_t> sizes;
  for (size_t i = 0; i < candidates.size(); ++i) {
    const auto [found, added] = groupOf.try_emplace(candidates[i].key, static_cast<uint32_t>(sizes.size()));
    if (added) sizes.push_back(0);
    group[i] = found->second;
    ++sizes[found->second];
  }
  std::vector<uint32_t> kept;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (sizes[group[i]] >= 2) kept.push_back(static_cast<uint32_t>(i));
  }
  // The groups in the order of their keys, as the lines "key=path" sort as text.
  std::vector<uint32_t> firstOf(sizes.size(), UINT32_MAX);
  for (const uint32_t i : kept) firstOf[group[i]] = std::min(firstOf[group[i]], i);
  std::vector<uint32_t> rank(sizes.size(), 0), order;
  for (uint32_t g = 0; g < sizes.size(); ++g) {
    if (firstOf[g] != UINT32_MAX) order.push_back(g);
  }
  std::sort(order.begin(), order.end(),
            [&](uint32_t a, uint32_t b) { return KeyBefore(candidates[firstOf[a]].key, candidates[firstOf[b]].key); });
  for (uint32_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
  std::sort(kept.begin(), kept.end(), [&](uint32_t a, uint32_t b) {
    if (group[a] != group[b]) return rank[group[a]] < rank[group[b]];
    return formats::CompareText(candidates[a].path, candidates[b].path) < 0;
  });
  for (size_t first = 0; first < kept.size();) {
    size_t end = first + 1;
    while (end < kept.size() && group[kept[end]] == group[kept[first]]) ++end;
    // The same path twice is one file, whatever way the walk came to it.
    std::vector<uint32_t> members;
    for (size_t i = first; i < end; ++i) {
      if (members.empty() || !formats::SameText(candidates[members.back()].path, candidates[kept[i]].path)) {
        members.push_back(kept[i]);
      }
    }
    if (members.size() >= 2) {
      scan.lines.push_back({.key = candidates[members[0]].key});
      for (const uint32_t i : members) {
        Candidate& file = candidates[i];
        scan.lines.push_back(
            {.key = file.key, .path = std::move(file.path), .size = file.size, .written = file.written});
        ++scan.files;
      }
    }
    first = end;
  }
  return scan;
}

}  // namespace geminor
