#include "platform/walk.h"

#include "formats/mask.h"
#include "platform/error.h"
#include "platform/files.h"

namespace platform {
namespace {

class Walker {
 public:
  Walker(const WalkOptions& options, const WalkVisitor& visit, const WalkFailure& failed)
      : options_(options), visit_(visit), failed_(failed) {}

  // kStop ends the whole walk.
  WalkStep List(std::wstring& path, int depth, Status* startFailure) {
    const size_t base = path.size();
    path += L'*';
    WIN32_FIND_DATAW data;
    const HANDLE found =
        ::FindFirstFileExW(ExtendedPath(path).c_str(), infoLevel_, &data, FindExSearchNameMatch, nullptr, flags_);
    path.resize(base);
    if (found == INVALID_HANDLE_VALUE) {
      const DWORD code = ::GetLastError();
      if (code == ERROR_INVALID_PARAMETER && infoLevel_ == FindExInfoBasic) {  // before Windows 7
        infoLevel_ = FindExInfoStandard;
        flags_ = 0;
        return List(path, depth, startFailure);
      }
      if (code == ERROR_FILE_NOT_FOUND) return WalkStep::kContinue;  // an empty drive root
      const Status why(code ? code : ERROR_GEN_FAILURE);
      if (startFailure) {
        *startFailure = why;
      } else if (failed_) {
        failed_(std::wstring_view(path).substr(0, base ? base - 1 : 0), why);
      }
      return WalkStep::kContinue;
    }
    FindHandle owner(found);
    do {
      if (options_.stop.stop_requested()) return WalkStep::kStop;
      const std::wstring_view name = data.cFileName;
      if (name == L"." || name == L"..") continue;
      const bool folder = data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
      if (!folder && options_.fileMask != L"*" && !MatchesListingMask(name)) continue;
      path.resize(base);
      path += name;
      WalkEntry entry{path,
                      std::wstring_view(path).substr(base),
                      data.dwFileAttributes,
                      uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow,
                      data.ftCreationTime,
                      data.ftLastAccessTime,
                      data.ftLastWriteTime,
                      depth,
                      false};
      const WalkStep step = visit_(entry);
      if (step == WalkStep::kStop) return step;
      const bool descend = folder && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                           step == WalkStep::kContinue && options_.recurse;
      if (descend) {
        path += L'\\';
        if (List(path, depth + 1, nullptr) == WalkStep::kStop) return WalkStep::kStop;
        path.resize(base);
        path += name;
      }
      // A link was not entered, so it has no "after its contents": a second visit would read as a second item.
      if (folder && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && options_.afterFolders &&
          step == WalkStep::kContinue) {
        entry.path = path;
        entry.name = std::wstring_view(path).substr(base);
        entry.leaving = true;
        if (visit_(entry) == WalkStep::kStop) return WalkStep::kStop;
      }
    } while (::FindNextFileW(found, &data));
    path.resize(base);
    return WalkStep::kContinue;
  }

 private:
  bool MatchesListingMask(std::wstring_view name) const { return formats::MatchesFileMask(name, options_.fileMask); }

  const WalkOptions& options_;
  const WalkVisitor& visit_;
  const WalkFailure& failed_;
  FINDEX_INFO_LEVELS infoLevel_ = FindExInfoBasic;
  DWORD flags_ = FIND_FIRST_EX_LARGE_FETCH;
};

}  // namespace

Status Walk(std::wstring_view folder, const WalkOptions& options, const WalkVisitor& visit, const WalkFailure& failed) {
  std::wstring path = IncludeTrailingSlash(folder);
  path.reserve(1024);
  Walker walker(options, visit, failed);
  Status start;
  if (walker.List(path, 0, &start) == WalkStep::kStop) return error::Cancelled;
  return start;
}

}  // namespace platform
