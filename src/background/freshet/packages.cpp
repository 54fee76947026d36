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
  Status placed;
  for (platform::AtomicFile& file : staged) placed.Merge(file.Commit());
  return placed;
}

}  // namespace freshet
