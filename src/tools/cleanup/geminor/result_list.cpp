#include "result_list.h"

#include <algorithm>

#include "formats/strings.h"
#include "platform/files.h"

namespace geminor {
namespace {

// Keeps one header before each run of files; a header with no file after it goes.
void TidyHeaders(ResultList& lines) {
  ResultList kept;
  kept.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].IsHeader() && (i + 1 == lines.size() || lines[i + 1].IsHeader())) continue;
    kept.push_back(std::move(lines[i]));
  }
  lines = std::move(kept);
}

}  // namespace

void CheckFiles(ResultList& lines, CheckRule rule) {
  for (size_t i = 0; i < lines.size(); ++i) {
    ResultLine& line = lines[i];
    if (line.IsHeader()) continue;
    switch (rule) {
      case CheckRule::kAll: line.checked = true; break;
      case CheckRule::kNone: line.checked = false; break;
      case CheckRule::kInvert: line.checked = !line.checked; break;
      case CheckRule::kFirstOfEachGroup:
        if (i > 0 && lines[i - 1].IsHeader()) line.checked = true;
        break;
    }
  }
}

size_t CheckedCount(const ResultList& lines) {
  return std::count_if(lines.begin(), lines.end(), [](const ResultLine& line) { return line.checked; });
}

size_t FileCount(const ResultList& lines) {
  return std::count_if(lines.begin(), lines.end(), [](const ResultLine& line) { return !line.IsHeader(); });
}

std::wstring FolderOf(const ResultLine& line) {
  return platform::ExcludeTrailingSlash(platform::ParentFolder(line.path));
}

void DropFolder(ResultList& lines, std::wstring_view folder) {
  const std::wstring dropped = formats::Lower(platform::ExcludeTrailingSlash(folder));
  std::erase_if(lines,
                [&](const ResultLine& line) { return !line.IsHeader() && formats::Lower(FolderOf(line)) == dropped; });
  // A group that kept fewer than two files shows nothing that could be a duplicate.
  ResultList kept;
  for (size_t i = 0; i < lines.size();) {
    size_t end = i + 1;
    while (end < lines.size() && !lines[end].IsHeader()) ++end;
    if (!lines[i].IsHeader() || end - i - 1 >= 2) {
      for (size_t j = i; j < end; ++j) kept.push_back(std::move(lines[j]));
    }
    i = end;
  }
  lines = std::move(kept);
}

CheckedFiles Checked(const ResultList& lines) {
  CheckedFiles checked;
  for (size_t i = lines.size(); i-- > 0;) {
    if (lines[i].checked && !lines[i].IsHeader()) {
      checked.paths.push_back(lines[i].path);
      checked.lines.push_back(i);
    }
  }
  return checked;
}

std::wstring DoubleNulled(const std::vector<std::wstring>& paths) {
  std::wstring list;
  for (const std::wstring& path : paths) {
    list += path;
    list += L'\0';
  }
  list += L'\0';
  return list;
}

void DropDeleted(ResultList& lines, const std::vector<size_t>& remembered, bool allGone,
                 const std::function<bool(const std::wstring&)>& gone) {
  std::vector<bool> drop(lines.size(), false);
  for (const size_t i : remembered) {
    if (i < lines.size() && (allGone || gone(lines[i].path))) drop[i] = true;
  }
  ResultList kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!drop[i]) kept.push_back(std::move(lines[i]));
  }
  lines = std::move(kept);
  TidyHeaders(lines);
}

}  // namespace geminor
