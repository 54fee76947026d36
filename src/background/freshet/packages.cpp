#include "packages.h"

#include <optional>
#include <set>
#include <vector>

#include "formats/strings.h"
#include "formats/zip.h"
#include "platform/files.h"

namespace freshet {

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
  // Each file that a new one replaces waits beside its place until all are in, so that a failure half-way puts
  // every replaced file back and removes every added one.
  struct Replaced {
    std::wstring path, aside;
    bool existed;
  };
  std::vector<Replaced> placed;
  const auto putBack = [&placed] {
    for (auto at = placed.rbegin(); at != placed.rend(); ++at) {
      Ignore(at->existed ? platform::MovePath(at->aside, at->path, true) : platform::DeleteFileOrLink(at->path));
    }
  };
  for (size_t i = 0; i < staged.size(); ++i) {
    Replaced file{files[i].path, files[i].path + L".tolvane-old", platform::FileExists(files[i].path)};
    if (file.existed) {
      if (const Status moved = platform::MovePath(file.path, file.aside, true); !moved) {
        putBack();
        return moved;
      }
    }
    if (const Status committed = staged[i].Commit(); !committed) {
      if (file.existed) Ignore(platform::MovePath(file.aside, file.path, true));
      putBack();
      return committed;
    }
    placed.push_back(std::move(file));
  }
  for (const Replaced& file : placed) {
    if (file.existed) Ignore(platform::DeleteFileOrLink(file.aside));
  }
  return {};
}

}  // namespace freshet
