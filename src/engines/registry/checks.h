// The twenty registry checks. Each walks one area of the registry and reports what is broken there through its
// context; the one-click scan runs them all in order, and a tool may run any of them alone, with its own sink.
#pragma once

#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>

#include "formats/strings.h"
#include "foundation/language.h"
#include "foundation/result_lists.h"

namespace engines::registry {

using foundation::IssueKind;
using foundation::RegData;

// Where a check's findings and progress go. `part` runs from 0 to 100 over the check's own work.
struct CheckSink {
  std::function<void(double part, std::wstring_view status)> progress;
  std::function<void(RegData issue)> issue;
};

// What the checks take from the system; From(Globals()) by default, a test passes its own.
struct CheckOptions {
  // The Windows name that chooses the fonts key ("xp", "2000", "vista", ...).
  std::wstring osName;
  // Where the folders of the Start menu's order may be, each with a trailing backslash or empty: the all-users and
  // the user's profile (each with "Start Menu\Programs\" below it), and the shell's two Programs folders.
  std::wstring allUsersDir, userProfileDir, commonProgramsDir, programsDir;
  std::wstring windowsDir;
  static CheckOptions FromGlobals();
};

// The class identifiers and type libraries found broken so far. A later reference to one of them is broken too.
class WorkList {
 public:
  void Add(std::wstring_view id) { ids_.emplace_back(id); }
  // Whether any listed identifier occurs anywhere in `text`, in any case.
  bool Mentions(std::wstring_view text) const;
  const formats::Strings& Ids() const { return ids_; }

 private:
  formats::Strings ids_;
};

class CheckContext {
 public:
  CheckContext(std::stop_token stop, const CheckSink& sink, WorkList& work, CheckOptions options);

  bool Stopped() const { return stop_.stop_requested(); }
  void Progress(double part, std::wstring_view status) const {
    if (sink_.progress) sink_.progress(part, status);
  }
  // Every check leaves the two extra texts empty and the two numbers at -1 and 1.
  void Report(HKEY root, std::wstring_view key, std::wstring_view valueName, std::wstring_view data, IssueKind kind,
              std::wstring description) const;
  WorkList& Work() const { return work_; }
  const CheckOptions& Options() const { return options_; }

 private:
  std::stop_token stop_;
  const CheckSink& sink_;
  WorkList& work_;
  CheckOptions options_;
};

// Each check alone, numbered in the order of the one-click scan.
void CheckShellFolders(CheckContext& context);      // 1
void CheckMachineFiles(CheckContext& context);      // 2: the hive walk of HKEY_LOCAL_MACHINE
void CheckUserFiles(CheckContext& context);         // 3: the hive walk of every user under HKEY_USERS
void CheckEmptySoftware(CheckContext& context);     // 4
void CheckClasses(CheckContext& context);           // 5: class identifiers, type libraries, interfaces
void CheckFileExtensions(CheckContext& context);    // 6
void CheckFileTypes(CheckContext& context);         // 7
void CheckStartMenuOrder(CheckContext& context);    // 8
void CheckRunPrograms(CheckContext& context);       // 9
void CheckSharedFiles(CheckContext& context);       // 10
void CheckAppPaths(CheckContext& context);          // 11
void CheckUninstallEntries(CheckContext& context);  // 12
void CheckArpCache(CheckContext& context);          // 13
void CheckInstallerFolders(CheckContext& context);  // 14
void CheckFonts(CheckContext& context);             // 15
void CheckHelpFiles(CheckContext& context);         // 16
void CheckSoundEvents(CheckContext& context);       // 17
void CheckRecentFiles(CheckContext& context);       // 18
void CheckServices(CheckContext& context);          // 19: runs to its end once started
void CheckVirtualDevices(CheckContext& context);    // 20

struct Check {
  int number;
  void (*run)(CheckContext& context);
};
// The twenty in the order of the one-click scan.
std::span<const Check> Checks();

}  // namespace engines::registry
