#include "packages.h"

#include <optional>
#include <set>
#include <vector>

#include "formats/strings.h"
#include "formats/zip.h"
#include "platform/files.h"
#include "platform/win.h"

namespace freshet {
namespace {

// Copies `path` to a new name beside it that neither exists nor is one of the package's own `taken` names, so that
// the copy overwrites nothing and nothing of the package overwrites it.
Result<std::wstring> KeepAside(const std::wstring& path, std::set<std::wstring, formats::LessText>& taken) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring aside =
        path + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(attempt) + L".old";
    if (taken.contains(aside)) continue;
    if (::CopyFileW(platform::ExtendedPath(path).c_str(), platform::ExtendedPath(aside).c_str(), TRUE)) {
      taken.insert(aside);
      return aside;
    }
    if (const DWORD why = ::GetLastError(); why != ERROR_FILE_EXISTS && why != ERROR_ALREADY_EXISTS) {
      return Status(why);
    }
  }
  return error::FileExists;
}

}  // namespace

Status InstallPackage(std::wstring_view packageFile, std::wstring_view folder, const formats::Sha256Digest& sha256) {
  // Read once into memory, so that the bytes that are unpacked are the bytes that were checked.
  const auto package = platform::ReadWholeFile(packageFile);
  if (!package) return package.Error();
  if (formats::HashSha256(*package) != sha256) return error::Checksum;
  formats::MemorySource source(*package);
  const auto archive = formats::zip::Reader::Open(source);
  if (!archive) return archive.Error();

  struct Placed {
    const formats::zip::Entry* entry;
    std::wstring path;
  };
  std::vector<Placed> files;
  std::set<std::wstring, formats::LessText> seen;
  for (const formats::zip::Entry& entry : archive->Entries()) {
    const auto relative = formats::zip::RelativePath(entry.name);
    if (!relative) return relative.Error();
    if (entry.IsFolder()) continue;
    if (!seen.insert(*relative).second) return error::InvalidName;
    files.push_back({&entry, platform::JoinPath(folder, *relative)});
  }

  // Every new file is written beside its place first; none takes it until all of them are whole.
  std::vector<platform::AtomicFile> staged;
  staged.reserve(files.size());
  for (const Placed& file : files) {
    if (const Status made = platform::CreateFolders(platform::ParentFolder(file.path)); !made) return made;
    auto target = platform::AtomicFile::Create(file.path);
    if (!target) return target.Error();
    if (const Status extracted = archive->Extract(*file.entry, *target); !extracted) return extracted;
    staged.push_back(std::move(*target));
  }
  // A copy of each file that a new one replaces is kept beside it until all are in, so that a failure half-way puts
  // every replaced file back and removes every added one. The old file keeps its place until the new one takes it
  // in one rename: whenever the program ends, each place holds a whole file, old or new.
  std::set<std::wstring, formats::LessText> taken;
  for (const Placed& file : files) taken.insert(file.path);
  struct Replaced {
    std::wstring path, aside;
  };
  std::vector<Replaced> placed;
  const auto putBack = [&placed] {
    Status restored;
    for (auto at = placed.rbegin(); at != placed.rend(); ++at) {
      restored.Merge(at->aside.empty() ? platform::DeleteFileOrLink(at->path)
                                       : platform::MovePath(at->aside, at->path, true));
    }
    return restored;
  };
  for (size_t i = 0; i < staged.size(); ++i) {
    Replaced file{files[i].path, {}};
    if (platform::FileExists(file.path)) {
      auto aside = KeepAside(file.path, taken);
      if (!aside) {
        Ignore(putBack());
        return aside.Error();
      }
      file.aside = std::move(*aside);
    }
    if (const Status committed = staged[i].Commit(); !committed) {
      if (!file.aside.empty()) Ignore(platform::DeleteFileOrLink(file.aside));
      Ignore(putBack());
      return committed;
    }
    placed.push_back(std::move(file));
  }
  for (const Replaced& file : placed) {
    if (!file.aside.empty()) Ignore(platform::DeleteFileOrLink(file.aside));
  }
  return {};
}

}  // namespace freshet
