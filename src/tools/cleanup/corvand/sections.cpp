#include "sections.h"

#include <cmath>
#include <thread>

#include "engines/registry/key_walk.h"
#include "engines/spyware/spyware_scan.h"
#include "foundation/data_files.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "texts.h"

namespace corvand {
namespace {

namespace reg = engines::registry;

constexpr SectionNode kTree[] = {
    {0, 23, L"My Computer", -1},          {1, 0, L"Registry Integrity", 0},      {2, 1, L"Files and Folders", 0},
    {21, 2, L"HKEY_LOCAL_MACHINE", 2},    {22, 3, L"HKEY_CURRENT_USER", 2},      {23, 4, L"HKEY_USERS", 2},
    {100, 22, L"Adware and Spyware", 0},  {3, 5, L"Obsolete Software", 0},       {4, 6, L"Custom Controls", 0},
    {5, 7, L"File Extensions", 0},        {6, 8, L"File Associations", 0},       {7, 9, L"Start Menu", 0},
    {8, 10, L"Startup Programs", 0},      {9, 11, L"Shared Programs", 0},        {10, 12, L"Software Locations", 0},
    {11, 13, L"Add/Remove Programs", 0},  {12, 14, L"Windows Fonts", 0},         {13, 15, L"Help and Resources", 0},
    {14, 16, L"Sounds and Appevents", 0}, {15, 17, L"MRU and History Lists", 0}, {16, 18, L"Device Drivers", 0},
    {17, 19, L"Windows Services", 0},     {18, 20, L"Virtual Devices", 0},       {19, 25, L"ARP Cache", 0},
};

// The virtual devices as the registry cleaner reads them: the second list takes the second half of the section.
void CheckVirtualDevices(reg::CheckContext& context) {
  reg::ScanKeyTree(context, HKEY_LOCAL_MACHINE, 0, {}, L"\\SYSTEM\\CurrentControlSet\\Services\\VxD");
  if (context.Stopped()) return;
  reg::ScanKeyTree(context, HKEY_LOCAL_MACHINE, 50, {}, L"\\SYSTEM\\CurrentControlSet\\Control\\VirtualDeviceDrivers");
}

enum class Runner { kCheck, kUserHive, kSpyware, kNothing };

struct ScanStep {
  int id;
  std::wstring_view text;
  Runner runner;
  void (*check)(reg::CheckContext&);
  // Empty for the hive walks, whose caption names their root.
  std::wstring_view caption;
  int image;
};

// The order the sections run in, whatever order the tree shows them in.
const ScanStep kSteps[] = {
    {1, L"Registry Integrity", Runner::kCheck, reg::CheckShellFolders, L"Registry Integrity", 0},
    {21, L"Files and Folders - HKEY_LOCAL_MACHINE", Runner::kCheck, reg::CheckMachineFiles, {}, 1},
    {22, L"Files and Folders - HKEY_CURRENT_USER", Runner::kUserHive, nullptr, {}, 1},
    {23, L"Files and Folders - HKEY_USERS", Runner::kCheck, reg::CheckUserFiles, {}, 1},
    {100, L"Spyware and Virus", Runner::kSpyware, nullptr, L"Adware and Spyware", 22},
    {3, L"Obsolete Software", Runner::kCheck, reg::CheckEmptySoftware, L"Obsolete software", 5},
    {4, L"Custom Controls", Runner::kCheck, reg::CheckClasses, L"Custom Controls", 6},
    {5, L"File Extensions", Runner::kCheck, reg::CheckFileExtensions, L"File Extensions", 7},
    {6, L"File Associations", Runner::kCheck, reg::CheckFileTypes, L"File Associations", 8},
    {7, L"Start Menu", Runner::kCheck, reg::CheckStartMenuOrder, L"Start Menu", kStartMenuImage},
    {8, L"Startup Programs", Runner::kCheck, reg::CheckRunPrograms, L"Startup programs", 10},
    {9, L"Shared Programs", Runner::kCheck, reg::CheckSharedFiles, L"Shared Programs", 11},
    {10, L"Software Locations", Runner::kCheck, reg::CheckAppPaths, L"Software Locations", 12},
    {11, L"Add/Remove Programs", Runner::kCheck, reg::CheckUninstallEntries, L"Add/Remove Programs", 13},
    {12, L"Windows Fonts", Runner::kCheck, reg::CheckFonts, L"Windows Fonts", 14},
    {13, L"Help and Resources", Runner::kCheck, reg::CheckHelpFiles, L"Help and Resources", 15},
    {14, L"Sounds and Appevents", Runner::kCheck, reg::CheckSoundEvents, L"Sounds and Appevents", 1},
    {15, L"MRU and History Lists", Runner::kCheck, reg::CheckRecentFiles, L"MRU and History Lists", kHistoryImage},
    {16, L"Device Drivers", Runner::kNothing, nullptr, L"Device Drivers", 18},
    {17, L"Windows Services", Runner::kCheck, reg::CheckServices, L"Windows Services", 17},
    {18, L"Virtual Devices", Runner::kCheck, CheckVirtualDevices, L"Virtual Devices", 20},
    {19, L"ARP Cache", Runner::kCheck, reg::CheckArpCache, L"ARP Cache", 22},
};

std::wstring Token(int id) { return L"." + std::to_wstring(id) + L"."; }

// The key label changes only every fiftieth report: the checks report far more often than anyone can read.
class KeyReports {
 public:
  explicit KeyReports(platform::Progress& key) : key_(key) {}
  void Report(double part, std::wstring_view status) {
    if (calls_ >= 50) {
      key_.Set(static_cast<int>(std::lround(part)), status);
      calls_ = 0;
    }
    ++calls_;
  }

 private:
  platform::Progress& key_;
  int calls_ = 0;
};

foundation::FileStatus RunSpyware(const ScanSettings& settings, std::stop_token stop, KeyReports& reports,
                                  Group& group) {
  // Only the signature list counts here; the add-on lists belong to the spyware remover.
  const std::wstring file = platform::JoinPath(settings.dataDir, L"xdata.dat");
  const auto xml = foundation::LoadDataList(file);
  if (!xml) return {file, xml.Error()};
  auto signatures = engines::ParseSignatures(formats::Join(*xml, L"\n"));
  if (!signatures) return {file, signatures.Error()};
  // One signature at a time, so that the key label follows the entries: their number and the name of each.
  const size_t count = signatures->size();
  for (size_t i = 0; i < count && !stop.stop_requested(); ++i) {
    engines::SpywareSignature& signature = (*signatures)[i];
    reports.Report(static_cast<double>(i + 1) * 100.0 / static_cast<double>(count), signature.name);
    engines::SpywareRules one{.signatures = {}, .helperObjects = {}, .toolbars = {}};
    one.signatures.push_back(std::move(signature));
    platform::Progress unused;
    Ignore(engines::ScanSpyware(one, stop, unused, [&](engines::SpywareData found) {
      // The rules name keys below their root without the leading backslash that the result tree's keys have.
      foundation::RegData issue{.key = found.key.starts_with(L'\\') ? found.key : L"\\" + found.key,
                                .valueName = found.valueName,
                                .data = found.data,
                                .root = found.root,
                                .description = found.description,
                                .kind = found.kind};
      if (!settings.exclusions.Excluded(issue)) group.items.push_back({.issue = std::move(issue)});
    }));
  }
  return {};
}

}  // namespace

std::span<const SectionNode> SectionTree() { return kTree; }

bool IsLeafSection(int id) { return id != 0 && id != 2; }

std::wstring SelectionOf(std::span<const int> ids) {
  std::wstring selection;
  for (int id : ids) selection += Token(id);
  return selection;
}

bool IsSelected(std::wstring_view selection, int id) { return selection.find(Token(id)) != selection.npos; }

bool StartsTicked(std::wstring_view stored, int id) { return stored.empty() || IsSelected(stored, id); }

std::wstring LoadSelection() {
  const auto key = platform::RegKey::Open(HKEY_CURRENT_USER, kSectionsKey);
  if (!key) return {};
  std::wstring selection;
  for (const std::wstring& name : key->ValueNames().Or({})) {
    if (key->ReadBool(name).value_or(false)) selection += L"." + name + L".";
  }
  return selection;
}

Status SaveSelection(std::span<const std::pair<int, bool>> leaves) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kSectionsKey);
  if (!key) return key.Error();
  Status result;
  for (const auto& [id, ticked] : leaves) {
    if (const Status written = key->WriteBool(std::to_wstring(id), ticked); !written && result) result = written;
  }
  return result;
}

int SelectedCount(std::wstring_view selection) {
  int count = 0;
  for (const ScanStep& step : kSteps) count += IsSelected(selection, step.id) ? 1 : 0;
  return count;
}

Status ScanSections(const ScanSettings& settings, std::stop_token stop, ScanProgress& progress,
                    const std::function<void(Group)>& done, foundation::FileStatus* unreadable) {
  const int count = SelectedCount(settings.selection);
  int run = 0;
  reg::WorkList work;
  // One count for the whole scan: the first key shows with its 51st report, wherever that falls.
  KeyReports reports(progress.key);
  for (const ScanStep& step : kSteps) {
    if (stop.stop_requested()) return error::Cancelled;
    if (!IsSelected(settings.selection, step.id)) continue;
    ++run;
    progress.section.Set(static_cast<int>(std::lround(run * 100.0 / count)),
                         foundation::Text(text::Scanning) + L" " + std::wstring(step.text) + L"...");
    progress.key.Set(0, {});
    Group group{.caption = std::wstring(step.caption), .image = step.image, .items = {}};
    const reg::CheckSink sink{
        [&reports](double part, std::wstring_view status) { reports.Report(part, status); },
        [&](foundation::RegData issue) {
          if (!settings.exclusions.Excluded(issue)) group.items.push_back({.issue = std::move(issue)});
        },
    };
    reg::CheckContext context(stop, sink, work, settings.system);
    switch (step.runner) {
      case Runner::kCheck: step.check(context); break;
      case Runner::kUserHive: reg::ScanHive(context, HKEY_CURRENT_USER); break;
      case Runner::kSpyware:
        if (foundation::FileStatus read = RunSpyware(settings, stop, reports, group); !read && unreadable) {
          *unreadable = std::move(read);
        }
        break;
      case Runner::kNothing:
        for (int position = 1; position <= 101 && !stop.stop_requested(); ++position) {
          reports.Report(position, {});
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        break;
    }
    if (group.caption.empty()) {
      static constexpr std::wstring_view kRoots[] = {L"HKEY_LOCAL_MACHINE", L"HKEY_CURRENT_USER", L"HKEY_USERS"};
      group.caption = std::wstring(kRoots[step.id - 21]) + L" - Files and Folders";
    }
    if (!group.items.empty()) done(std::move(group));
  }
  return stop.stop_requested() ? error::Cancelled : Status();
}

}  // namespace corvand
