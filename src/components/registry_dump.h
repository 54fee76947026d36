// Registry keys and values as dump text and back: every registry backup of the suite is taken here and every such
// backup is restored here. docs/formats.md describes the text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/result.h"
#include "formats/strings.h"
#include "platform/win.h"

namespace components {

enum TRootKeys {
  rkHKEY_CLASSES_ROOT,
  rkHKEY_CURRENT_USER,
  rkHKEY_LOCAL_MACHINE,
  rkHKEY_USERS,
  rkHKEY_CURRENT_CONFIG,
  rkHKEY_DYN_DATA,
  rkNONE
};
// The long name of the root; empty for rkNONE.
std::wstring_view RootKeyText(TRootKeys root);

enum TExpImpSource { eiFile, eiProperty };

// Saves dump lines as a file, each followed by CR LF: in the ANSI code page when it holds every character, otherwise
// as UTF-16 with a byte-order mark. The file takes its place only when it is whole.
Status SaveRegistryDump(std::wstring_view fileName, const formats::Strings& lines);

class TIORegistry;
using TProgressEvent = std::function<void(TIORegistry& sender, uint32_t progress, uint32_t level, uint32_t maxprogress,
                                          uint32_t maxlevel)>;

// A line of an import that could not be written, and why.
struct RegLineFailure {
  size_t line = 0;  // from 1
  std::wstring text;
  Status reason;
  bool operator==(const RegLineFailure&) const = default;
};

// Created per use; holds nothing between calls but these members.
class TIORegistry {
 public:
  // The lines of the last comparison.
  formats::Strings NewKeyList, DeletedKeyList, ExistingKeyList;
  std::wstring RegHeader = L"REGEDIT4";
  // The line format is fixed, as every value must come back exactly as it was; these name its pieces.
  static constexpr wchar_t DataNameValueDelim = L'=', StringStartEndChar = L'"', RootStart = L'[', RootEnd = L']',
                           KeyLevelDelim = L'\\';
  static constexpr std::wstring_view HexIntPrefix = L"dword:", BinaryPrefix = L"hex:";
  std::wstring Filename = L"RegistryDump.reg";
  TRootKeys RootKey = rkHKEY_CURRENT_USER;
  bool IncludeSubKeys = true;
  std::wstring KeyToGet;
  TExpImpSource ExportDestination = eiFile, ImportSource = eiFile;
  // Exports append to it and it is never cleared here: a caller that gathers several exports clears it first.
  formats::Strings RegistryData;
  std::wstring RemovedPrefix = L"Removed : ", AddedPrefix = L"Added   : ";
  TProgressEvent OnProgressChange;
  // The lines that the last import could not write.
  std::vector<RegLineFailure> FailedLines;

  // A key with its values, its direct children and, with includeSubKeys, every key below them. `root` is a long root
  // name, empty for the current user. The lines replace the file once it is whole, or are appended to RegistryData
  // when there is no file name or ExportDestination is eiProperty; they start with the header only for eiFile.
  // A key that cannot be opened, or a key or value that cannot be read, fails the export, and then nothing is written:
  // neither the file nor RegistryData changes.
  Status ExportRegistry();
  Status ExportRegistry(std::wstring_view root, std::wstring_view key);
  Status ExportRegistry(std::wstring_view root, std::wstring_view key, std::wstring_view fileName, bool includeSubKeys);
  // A value name in the place of the flag would otherwise be taken for it.
  Status ExportRegistry(std::wstring_view, std::wstring_view, std::wstring_view, const wchar_t*) = delete;
  // One value of a key. The flag has no effect; it tells this call from the key export.
  Status ExportRegistry(std::wstring_view root, std::wstring_view key, std::wstring_view valueName,
                        std::wstring_view fileName, bool flag);

  // Writes the keys and values of a dump. Every line that could not be written is kept in FailedLines and the first
  // failure is returned; the import goes on after it. A missing file is said in a message box.
  Status ImportRegistry();
  Status ImportRegistry(std::wstring_view fileName, bool flag = true);

  // Under the RootKey root. Reading gives `fallback` when the key or value is missing or of another type.
  int32_t GetRegistryValue(std::wstring_view key, std::wstring_view name, int32_t fallback) const;
  bool GetRegistryValue(std::wstring_view key, std::wstring_view name, bool fallback) const;
  std::wstring GetRegistryValue(std::wstring_view key, std::wstring_view name, const std::wstring& fallback) const;
  std::wstring GetRegistryValue(std::wstring_view key, std::wstring_view name, const wchar_t* fallback) const {
    return GetRegistryValue(key, name, std::wstring(fallback));
  }
  // Creates the key when it is missing.
  Status SetRegistryValue(std::wstring_view key, std::wstring_view name, int32_t value) const;
  Status SetRegistryValue(std::wstring_view key, std::wstring_view name, bool value) const;
  Status SetRegistryValue(std::wstring_view key, std::wstring_view name, const std::wstring& value) const;
  Status SetRegistryValue(std::wstring_view key, std::wstring_view name, const wchar_t* value) const {
    return SetRegistryValue(key, name, std::wstring(value));
  }

  // Compares a newer dump with an older one: keys only in `first` go to NewKeyList and keys only in `second` to
  // DeletedKeyList, each with its lines; for keys in both, ExistingKeyList gets the key line and the lines that differ,
  // those only in `first` with AddedPrefix and those only in `second` with RemovedPrefix. Each list starts with
  // RegHeader. Serves the thread's messages as it goes, so it belongs on the window thread.
  void CompareRegFiles(const formats::Strings& first, const formats::Strings& second);

 private:
  Status ExportKey(std::wstring_view root, std::wstring_view key, std::wstring_view fileName, bool includeSubKeys);
  Status Deliver(formats::Strings lines, std::wstring_view fileName);
  HKEY Root() const;
  void Progress(uint32_t progress, uint32_t level, uint32_t maxprogress);
};

}  // namespace components
