#include "disk/found.h"

#include <algorithm>

#include "formats/mask.h"

namespace undelete {

NameMasks::NameMasks(std::wstring_view text) {
  for (const std::wstring& piece : formats::Split(text, L';')) {
    if (std::wstring mask = formats::Trim(piece); !mask.empty()) masks_.push_back(std::move(mask));
  }
}

bool NameMasks::Matches(std::wstring_view name) const {
  return std::ranges::any_of(masks_, [&](const std::wstring& mask) {
    if (formats::MatchesMask(name, mask)) return true;
    // "*.*" is what the window starts with; a file called "README" must not vanish behind it.
    return mask.ends_with(L".*") && name.find(L'.') == std::wstring_view::npos &&
           formats::MatchesMask(name, std::wstring_view(mask).substr(0, mask.size() - 2));
  });
}

bool PassesFilter(const FoundFile& file, const Filter& filter, const NameMasks& masks, int64_t localBias) {
  const uint32_t flags = filter.flags;
  if ((flags & filter::Condition) && file.condition < filter.minimumCondition) return false;
  if ((flags & filter::Attributes) && (file.attributes & filter.attributeMask) != filter.attributeMask) return false;
  if (flags & filter::Size) {
    if ((flags & filter::SizeEqualKiB) && file.size / 1024 != filter.size / 1024) return false;
    if ((flags & filter::SizeGreater) && !(file.size > filter.size)) return false;
    if ((flags & filter::SizeLess) && !(file.size < filter.size)) return false;
  }
  if (flags & filter::Dates) {
    const auto local = [&](uint64_t time) { return file.localTimes ? time : time + static_cast<uint64_t>(localBias); };
    const auto inRange = [&](uint64_t time) { return time >= filter.dateFrom && time <= filter.dateTo; };
    if (!inRange(local(file.created)) && !inRange(local(file.written))) return false;
  }
  return !(flags & filter::Name) || masks.Matches(file.name);
}

namespace {

std::wstring AsFolder(std::wstring_view path) {
  std::wstring folder = formats::Lower(path);
  if (!folder.ends_with(L'\\')) folder += L'\\';
  return folder;
}

}  // namespace

formats::Strings CoveringFolders(const formats::Strings& folders) {
  formats::Strings normal;
  for (const std::wstring& folder : folders) normal.push_back(AsFolder(folder));
  formats::Strings kept;
  for (size_t i = 0; i < normal.size(); ++i) {
    bool covered = false;
    for (size_t j = 0; j < normal.size() && !covered; ++j) {
      // Of two equal folders the first stays.
      covered = j != i && normal[i].starts_with(normal[j]) && (normal[i] != normal[j] || j < i);
    }
    if (!covered) kept.push_back(normal[i]);
  }
  return kept;
}

bool InFolders(std::wstring_view folder, const formats::Strings& folders) {
  return std::ranges::any_of(folders, [&](const std::wstring& covering) { return folder.starts_with(covering); });
}

std::vector<DriveFolders> PlanSearch(const formats::Strings& folders) {
  std::vector<DriveFolders> plan;
  for (std::wstring& folder : CoveringFolders(folders)) {
    if (folder.size() < 2 || folder[1] != L':') continue;
    const auto same = std::ranges::find(plan, folder[0], &DriveFolders::drive);
    if (same == plan.end()) {
      plan.push_back({folder[0], {std::move(folder)}});
    } else {
      same->folders.push_back(std::move(folder));
    }
  }
  return plan;
}

std::wstring WithoutLabel(std::wstring_view path) {
  const size_t colon = path.find(L':');
  if (colon == std::wstring_view::npos) return std::wstring(path);
  const size_t slash = path.find(L'\\', colon);
  std::wstring result(path.substr(0, colon + 1));
  if (slash != std::wstring_view::npos) result += path.substr(slash);
  return result;
}

std::wstring RootName(wchar_t drive, std::wstring_view label) {
  return std::wstring(1, drive) + L": (" + std::wstring(label) + L")";
}

size_t FoundFiles::Add(wchar_t drive, FoundFile file) {
  // A parent must come first, which also keeps the paths free of cycles.
  if (file.parent != kNoParent && (file.parent >= file.id || !byId_.contains(Key(drive, file.parent)))) {
    file.parent = kNoParent;
  }
  if (!file.folder) ++files_;
  byId_[Key(drive, file.id)] = entries_.size();
  entries_.push_back({std::move(file), drive});
  return entries_.size() - 1;
}

void FoundFiles::RemoveDrive(wchar_t drive) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.drive == drive; });
  byId_.clear();
  files_ = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    byId_[Key(entries_[i].drive, entries_[i].file.id)] = i;
    files_ += !entries_[i].file.folder;
  }
}

void FoundFiles::Clear() {
  entries_.clear();
  byId_.clear();
  files_ = 0;
}

size_t FoundFiles::Parent(size_t index) const {
  const Entry& entry = entries_[index];
  if (entry.file.parent == kNoParent) return SIZE_MAX;
  const auto found = byId_.find(Key(entry.drive, entry.file.parent));
  return found == byId_.end() ? SIZE_MAX : found->second;
}

std::wstring FoundFiles::FullPath(size_t index) const {
  std::wstring path = entries_[index].file.name;
  for (size_t parent = Parent(index); parent != SIZE_MAX; parent = Parent(parent)) {
    path = entries_[parent].file.name + L"\\" + path;
  }
  return path;
}

std::wstring FoundFiles::FolderPath(size_t index) const {
  const size_t parent = Parent(index);
  if (parent == SIZE_MAX) return {};
  return AsFolder(WithoutLabel(FullPath(parent)));
}

std::vector<size_t> FoundFiles::Children(size_t folder) const {
  std::vector<size_t> children;
  for (size_t i = folder + 1; i < entries_.size(); ++i) {
    if (Parent(i) == folder) children.push_back(i);
  }
  return children;
}

bool FoundView::Set(const Filter& filter) {
  if (applied_ && filter == filter_) return false;
  applied_ = true;
  filter_ = filter;
  masks_ = NameMasks(filter.nameMask);
  shown_.clear();
  for (size_t i = 0; i < files_.Count(); ++i) Offer(i);
  return true;
}

bool FoundView::Offer(size_t index) {
  const FoundFiles::Entry& entry = files_[index];
  if (entry.file.folder) return false;
  if ((filter_.flags & filter::Parent) && files_.Parent(index) != filter_.parent) return false;
  if (!PassesFilter(entry.file, filter_, masks_, localBias_)) return false;
  shown_.push_back(index);
  return true;
}

}  // namespace undelete
