// The checks of classes, type libraries, interfaces and file types, all under HKEY_CLASSES_ROOT.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engines/registry/check_steps.h"
#include "engines/registry/checks.h"
#include "engines/registry/path_test.h"
#include "engines/registry/texts.h"
#include "formats/strings.h"

namespace engines::registry {
namespace {

using foundation::Text;
using foundation::TextId;

const HKEY kClasses = HKEY_CLASSES_ROOT;

// What a file entry (a server, a type library file) was found to be.
struct Entry {
  bool present = false, broken = false;
  TextId problem = text::RegEmptyKey;
  std::wstring detail;
};

// A non-empty default that fails the resource test, or a blank key, is broken; a key that is there in any other
// shape is taken to work.
Entry JudgeFile(std::wstring_view path, TextId failed, TextId blank, std::wstring_view blankDetail) {
  const auto key = platform::RegKey::Open(kClasses, path);
  if (!key) return {};
  const std::wstring file = DefaultText(*key);
  if (!file.empty()) {
    if (ResourceWorks(file)) return {true};
    return {true, true, failed, file};
  }
  if (IsBlankKey(*key)) return {true, true, blank, std::wstring(blankDetail)};
  return {true};
}

// A reference to a class that is known to be absent, or that an earlier check found broken.
bool ClassBroken(const CheckContext& context, std::wstring_view id) {
  return context.Work().Mentions(id) || KeyMissing(kClasses, Below(L"\\CLSID", id));
}

void CheckClassIdentifiers(const CheckContext& context) {
  struct Server {
    std::wstring_view name;
    TextId problem;
  };
  constexpr Server kServers[] = {{L"InprocServer", text::RegMissingInprocServer},
                                 {L"InprocServer32", text::RegMissingInprocServer},
                                 {L"LocalServer", text::RegMissingLocalServer},
                                 {L"LocalServer32", text::RegMissingLocalServer}};
  ForEachSubKey(context, kClasses, L"\\CLSID", 0, 100.0 / 3, [&](const std::wstring& id, const std::wstring& path) {
    const std::wstring iconPath = Below(path, L"DefaultIcon");
    if (const auto icon = platform::RegKey::Open(kClasses, iconPath)) {
      const std::wstring file = DefaultText(*icon);
      if (file.empty()) {
        context.Report(kClasses, iconPath, L"", L"", IssueKind::kKey, Text(text::RegEmptyKey));
      } else if (!ResourceWorks(file)) {
        context.Report(kClasses, iconPath, L"", file, IssueKind::kKey, Text(text::RegMissingIcon, file));
      }
    }
    std::vector<std::pair<std::wstring, Entry>> broken;
    bool working = false;
    for (const Server& server : kServers) {
      const std::wstring serverPath = Below(path, server.name);
      Entry entry = JudgeFile(serverPath, server.problem, text::RegEmptyKey, L"");
      if (entry.broken) {
        broken.emplace_back(serverPath, std::move(entry));
      } else {
        working = working || entry.present;
      }
    }
    // A class that still has a working server loses only its broken ones; without one the class goes.
    for (const auto& [serverPath, entry] : broken) {
      context.Report(kClasses, working ? serverPath : path, L"", entry.detail, IssueKind::kKey,
                     Text(entry.problem, entry.detail));
    }
    if (!broken.empty() && !working) context.Work().Add(id);
  });
}

void CheckTypeLibraries(const CheckContext& context) {
  ForEachSubKey(
      context, kClasses, L"\\Typelib", 100.0 / 3, 200.0 / 3, [&](const std::wstring& id, const std::wstring& library) {
        struct Broken {
          std::wstring path, version;
          Entry entry;
        };
        std::vector<Broken> broken;
        std::set<std::wstring, formats::LessText> workingVersions;
        for (const std::wstring& version : SubKeys(kClasses, library)) {
          const std::wstring versionPath = Below(library, version);
          const std::wstring helpPath = Below(versionPath, L"HELPDIR");
          const Entry help = JudgeFile(helpPath, text::RegMissingFolder, text::RegEmptyKey, L"");
          if (help.broken) {
            context.Report(kClasses, helpPath, L"", help.detail, IssueKind::kKey, Text(help.problem, help.detail));
          }
          for (const std::wstring& locale : SubKeys(kClasses, versionPath)) {
            if (!formats::ParseInt(locale)) continue;
            const std::wstring localePath = Below(versionPath, locale);
            const std::wstring win32 = Below(localePath, L"win32");
            Entry entry = JudgeFile(win32, text::RegMissingTypeLibraryFile, text::RegTypeLibraryWithoutFile, win32);
            // The 64-bit file of the same version is judged only as a sign that the version works.
            const Entry win64 = JudgeFile(Below(localePath, L"win64"), {}, {}, L"");
            if (win64.present && !win64.broken) workingVersions.insert(version);
            if (entry.broken) {
              broken.push_back({win32, version, std::move(entry)});
            } else if (entry.present) {
              workingVersions.insert(version);
            }
          }
        }
        // A library with a working version loses only what is broken: the file's key where its version still works,
        // otherwise that version. Without one the library goes, as does everything that refers to it.
        std::set<std::wstring, formats::LessText> reported;
        for (const Broken& item : broken) {
          std::wstring key = library;
          if (!workingVersions.empty()) {
            key = workingVersions.contains(item.version) ? item.path : Below(library, item.version);
            if (!reported.insert(key).second) continue;
          }
          context.Report(kClasses, key, L"", item.entry.detail, IssueKind::kKey,
                         Text(item.entry.problem, item.entry.detail));
        }
        if (!broken.empty() && workingVersions.empty()) context.Work().Add(id);
      });
}

void CheckInterfaces(const CheckContext& context) {
  ForEachSubKey(context, kClasses, L"\\Interface", 200.0 / 3, 100, [&](const std::wstring&, const std::wstring& path) {
    if (const auto key = platform::RegKey::Open(kClasses, Below(path, L"TypeLib"))) {
      const std::wstring library = DefaultText(*key);
      if (!library.empty() &&
          (context.Work().Mentions(library) || KeyMissing(kClasses, Below(L"\\typelib", library)))) {
        context.Report(kClasses, path, L"", library, IssueKind::kKey, Text(text::RegMissingTypeLibrary, library));
      }
    }
    for (std::wstring_view stub : {L"ProxyStubClsid", L"ProxyStubClsid32"}) {
      const std::wstring stubPath = Below(path, stub);
      const auto key = platform::RegKey::Open(kClasses, stubPath);
      if (!key) continue;
      const std::wstring id = DefaultText(*key);
      if (!id.empty() && ClassBroken(context, id)) {
        context.Report(kClasses, stubPath, L"", id, IssueKind::kKey, Text(text::RegMissingClass, id));
      }
    }
  });
}

// The "CLSID" subkey of a file type or class name.
void CheckClassReference(const CheckContext& context, std::wstring_view path) {
  const std::wstring classPath = Below(path, L"CLSID");
  const auto key = platform::RegKey::Open(kClasses, classPath);
  if (!key) return;
  const std::wstring id = DefaultText(*key);
  if (!id.empty() && ClassBroken(context, id)) {
    context.Report(kClasses, classPath, L"", id, IssueKind::kKey, Text(text::RegMissingClass, id));
  }
}

// A verb that hands its work to a class or lists other verbs needs no command of its own.
bool DelegatesItsWork(const platform::RegKey& verb) {
  return verb.HasValue(L"SubCommands") || verb.HasValue(L"ExtendedSubCommandsKey") ||
         verb.HasValue(L"ExplorerCommandHandler");
}

void CheckVerbs(const CheckContext& context, std::wstring_view type) {
  const std::wstring shell = Below(type, L"Shell");
  for (const std::wstring& verb : SubKeys(kClasses, shell)) {
    if (context.Stopped()) return;
    const std::wstring verbPath = Below(shell, verb);
    const auto verbKey = platform::RegKey::Open(kClasses, verbPath);
    if (!verbKey || DelegatesItsWork(*verbKey)) continue;
    const auto command = platform::RegKey::Open(kClasses, Below(verbPath, L"Command"));
    if (command) {
      const std::wstring line = DefaultText(*command);
      if (!line.empty() && !CommandWorks(line)) {
        context.Report(kClasses, verbPath, L"", line, IssueKind::kKey, Text(text::RegMissingCommand, verb, line));
      }
    }
    const auto dropTarget = platform::RegKey::Open(kClasses, Below(verbPath, L"DropTarget"));
    if (dropTarget) {
      const std::wstring id = dropTarget->ReadString(L"CLSID").value_or(L"");
      if (!id.empty() && KeyMissing(kClasses, Below(L"\\clsid", id))) {
        context.Report(kClasses, verbPath, L"", id, IssueKind::kKey, Text(text::RegMissingCommand, verb, id));
      }
    }
    if (!command && command.Error().NotFound() && !dropTarget && dropTarget.Error().NotFound()) {
      context.Report(kClasses, verbPath, L"", L"", IssueKind::kKey, Text(text::RegVerbWithoutCommand));
    }
  }
}

void CheckHandlers(const CheckContext& context, std::wstring_view type) {
  for (std::wstring_view kind : {L"shellex\\ContextMenuHandlers", L"shellex\\PropertySheetHandlers"}) {
    const std::wstring handlers = Below(type, kind);
    for (const std::wstring& handler : SubKeys(kClasses, handlers)) {
      if (context.Stopped()) return;
      const std::wstring path = Below(handlers, handler);
      std::wstring id = handler;
      if (!IsClassIdText(handler)) {
        const auto key = platform::RegKey::Open(kClasses, path);
        if (!key) continue;
        id = DefaultText(*key);
        if (id.empty()) {
          context.Report(kClasses, path, L"", L"", IssueKind::kKey, Text(text::RegHandlerWithoutClass));
          continue;
        }
      }
      if (ClassBroken(context, id)) {
        context.Report(kClasses, path, L"", id, IssueKind::kKey, Text(text::RegMissingClass, id));
      }
    }
  }
}

}  // namespace

void CheckClasses(CheckContext& context) {
  CheckClassIdentifiers(context);
  if (!context.Stopped()) CheckTypeLibraries(context);
  if (!context.Stopped()) CheckInterfaces(context);
}

void CheckFileTypes(CheckContext& context) {
  formats::Strings names = SubKeys(kClasses, L"");
  std::ranges::sort(names, formats::LessText{});
  // Each type once, though several extensions may name it; all files first.
  std::vector<std::wstring> types{L"*"};
  std::set<std::wstring, formats::LessText> seen{L"*"};
  for (size_t i = 0; i < names.size() && !context.Stopped(); ++i) {
    const std::wstring& name = names[i];
    const std::wstring path = L"\\" + name;
    context.Progress(50.0 * i / names.size(), name);
    if (!name.starts_with(L'.')) {
      // "*" is the type of all files, which the shell reads whether or not it holds anything.
      if (name != L"*" && IsKeyEmpty(kClasses, path, true)) {
        context.Report(kClasses, path, L"", L"", IssueKind::kKey, Text(text::RegEmptyKey));
      }
      CheckClassReference(context, path);
      continue;
    }
    if (const auto key = platform::RegKey::Open(kClasses, path)) {
      const std::wstring type = DefaultText(*key);
      if (!type.empty() && KeyMissing(kClasses, L"\\" + type)) {
        const std::wstring named = L"HKEY_CLASSES_ROOT\\" + type;
        context.Report(kClasses, path, L"", type, IssueKind::kKey, Text(text::RegMissingFileType, named));
      } else if (!type.empty() && seen.insert(type).second) {
        types.push_back(type);
      }
    }
    const std::wstring command = Below(path, L"shell\\command");
    if (IsKeyEmpty(kClasses, command, true)) {
      context.Report(kClasses, command, L"", L"", IssueKind::kKey, Text(text::RegEmptyKey));
    }
  }
  for (size_t i = 0; i < types.size() && !context.Stopped(); ++i) {
    const std::wstring path = L"\\" + types[i];
    // Its "CLSID" was judged with the other names of the first half.
    context.Progress(50 + 50.0 * i / types.size(), types[i]);
    const std::wstring iconPath = Below(path, L"DefaultIcon");
    if (const auto icon = platform::RegKey::Open(kClasses, iconPath)) {
      const std::wstring file = DefaultText(*icon);
      if (!file.empty() && !CommandWorks(file)) {
        context.Report(kClasses, iconPath, L"", file, IssueKind::kKey, Text(text::RegMissingIcon, file));
      }
    }
    CheckVerbs(context, path);
    CheckHandlers(context, path);
  }
}

}  // namespace engines::registry
