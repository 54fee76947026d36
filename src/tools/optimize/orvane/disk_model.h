// Where disk space goes: a record for each folder below the roots (and one for the files directly in each folder),
// a small record for each file, and the totals by extension. The walk and the statistics fill them; the window
// reads them once each has ended.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "formats/result.h"
#include "platform/progress.h"
#include "platform/win.h"

namespace orvane {

struct FolderRecord {
  int32_t parent = -1;
  // The child folder records, the pseudo record first.
  std::vector<int32_t> children;
  std::wstring name;
  // Of all files below the folder.
  uint64_t size = 0;
  int32_t files = 0, folders = 0;
  // The full path as scanned; empty for a pseudo record and the top record.
  std::wstring path;
  int32_t index = 0;
  DWORD attributes = FILE_ATTRIBUTE_DIRECTORY;
  // The record that gathers the files directly in its parent folder.
  bool pseudo = false;
  // The record above several roots.
  bool top = false;
  bool removed = false;

  bool IsLink() const { return attributes & FILE_ATTRIBUTE_REPARSE_POINT; }
};

// Kept small: the name lives in the model's pool and the folder in the pseudo record's parent.
struct FileRecord {
  int32_t folder;  // the pseudo record of the file's folder
  uint32_t name;   // offset in the name pool
  uint16_t nameLength;
  uint16_t extension;  // offset of the extension in the name; nameLength when there is none
  uint32_t time;       // local DOS date and time
  DWORD attributes;
  int32_t image = -1;
  int32_t position = 0;
  uint64_t size;
  bool removed = false;
};

struct ExtensionRecord {
  std::wstring extension;
  uint64_t size = 0;
  int32_t count = 0;
  std::wstring typeName;
  int32_t image = -1;
};

struct UnreadableFolder {
  std::wstring folder;
  Status why;
};

class DiskModel {
 public:
  std::vector<FolderRecord> folders;
  std::vector<FileRecord> files;
  std::vector<ExtensionRecord> extensions;
  std::vector<UnreadableFolder> unreadable;

  void Clear();
  std::wstring_view FileName(const FileRecord& file) const {
    return std::wstring_view(names_).substr(file.name, file.nameLength);
  }
  // With its dot; empty when the name has none.
  std::wstring_view Extension(const FileRecord& file) const { return FileName(file).substr(file.extension); }
  std::wstring FilePath(const FileRecord& file) const;
  // The folder of a pseudo record's files, or of a folder record itself.
  const std::wstring& FolderPath(int32_t record) const;

  int32_t AddFolder(int32_t parent, std::wstring name, std::wstring path, DWORD attributes);
  void AddFile(int32_t pseudo, std::wstring_view name, uint64_t size, uint32_t time, DWORD attributes);
  // Sums the files and folders of each record into those above it, once the walk has ended.
  void AddUp();
  size_t NamePoolSize() const { return names_.size(); }

 private:
  std::wstring names_;
};

struct ScanRequest {
  std::vector<std::wstring> roots;
  // The name of the pseudo records, and of the record above several roots.
  std::wstring pseudoName, topName;
};

// Fills the empty model. A folder that cannot be listed is kept in `unreadable`, and its record says nothing.
void ScanDisk(DiskModel& model, const ScanRequest& request, std::stop_token stop, platform::Progress& progress);
// Sorts the files by size, smallest first, and totals them by extension (case ignored); removed files count no more.
void ComputeExtensions(DiskModel& model);
// The totals by extension again, in the order the files are in; an extension whose files have all gone counts 0.
void CountExtensions(DiskModel& model);

// The roots of a list separated by ";" (a leading one ignored). A piece that does not start a path (a drive or a
// network share) belongs to the folder before it, whose name holds a ";".
std::vector<std::wstring> SplitRoots(std::wstring_view list);
// A command line of at most three characters names a drive.
bool IsDriveArgument(std::wstring_view argument);

// Folders that hold what the system or other programs need; nothing in or below them may be deleted here.
bool IsProtected(std::wstring_view path);

// The file has gone: its size leaves every folder above it and the total of its extension, and it leaves every view.
void RemoveFile(DiskModel& model, size_t file);
// The folder has gone with all below it.
void RemoveFolder(DiskModel& model, int32_t record);
// A file that the folder view listed from the disk has gone: the record of that name in the folder, if any.
void RemoveFileByName(DiskModel& model, int32_t pseudo, std::wstring_view name, uint64_t size);

}  // namespace orvane
