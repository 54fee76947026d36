#include "engines/spyware/spyware_scan.h"

#include <cmath>

#include "formats/mask.h"
#include "platform/files.h"
#include "platform/registry.h"

namespace engines {
namespace {

using foundation::IssueKind;

constexpr std::wstring_view kServices = L"SYSTEM\\CurrentControlSet\\Services";
constexpr std::wstring_view kHelperObjects =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Browser Helper Objects";
constexpr std::wstring_view kToolbars = L"SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar";
constexpr std::wstring_view kServerKeys[] = {L"InprocServer32", L"LocalServer32", L"LocalServer", L"InprocServer"};

bool HasValue(HKEY root, std::wstring_view key, std::wstring_view name) {
  const auto opened = platform::RegKey::Open(root, key);
  return opened && opened->HasValue(name);
}

// A path of key names, none of them empty.
bool IsKeyPath(std::wstring_view path) {
  return !path.empty() && std::ranges::all_of(formats::Split(path, L'\\'),
                                              [](const std::wstring& part) { return !formats::Trim(part).empty(); });
}

class SpywareCheck {
 public:
  SpywareCheck(std::stop_token stop, platform::Progress& progress, const std::function<void(SpywareData)>& add)
      : stop_(std::move(stop)), progress_(progress), add_(add) {}

  void Signatures(const std::vector<SpywareSignature>& signatures, double base, double share) {
    const size_t count = signatures.size();
    for (size_t i = 0; i < count && !stop_.stop_requested(); ++i) {
      const SpywareSignature& signature = signatures[i];
      for (const SignatureTrace& trace : signature.traces) {
        if (stop_.stop_requested()) return;
        Trace(trace, L" " + signature.name);
      }
      Show(static_cast<double>(i) * share / static_cast<double>(count) + base, signature.name);
    }
  }

  void AddOns(const std::vector<AddOnRule>& rules, bool toolbars, double base, double share) {
    const size_t count = rules.size();
    for (size_t i = 0; i < count && !stop_.stop_requested(); ++i) {
      AddOn(rules[i], toolbars);
      Show(share * static_cast<double>(i) / static_cast<double>(count) + base, rules[i].classId);
    }
  }

 private:
  void Found(HKEY root, std::wstring key, std::wstring valueName, IssueKind kind, std::wstring description) {
    add_({.key = std::move(key),
          .valueName = std::move(valueName),
          .root = root,
          .description = std::move(description),
          .kind = kind,
          .number = 1});
  }

  void Show(double position, std::wstring_view status) {
    progress_.Set(static_cast<int>(std::lround(position)), status);
  }

  void Trace(const SignatureTrace& trace, const std::wstring& description) {
    const std::wstring& value = trace.value;
    if (formats::SameText(trace.element, L"SERVICE")) {
      const std::wstring key = platform::JoinPath(kServices, value);
      if (IsSingleKeyName(value) && platform::KeyExists(HKEY_LOCAL_MACHINE, key)) {
        Found(HKEY_LOCAL_MACHINE, key, {}, IssueKind::kKey, description);
      }
    } else if (formats::SameText(trace.element, L"REGVALUE")) {
      if (auto place = ParseRegValueTrace(value); place && HasValue(place->root, place->key, place->valueName)) {
        Found(place->root, std::move(place->key), std::move(place->valueName), IssueKind::kValue, description);
      }
    } else if (formats::SameText(trace.element, L"REGKEY")) {
      if (auto place = ParseRegKeyTrace(value); place && platform::KeyExists(place->root, place->key)) {
        Found(place->root, std::move(place->key), {}, IssueKind::kKey, description);
      }
    } else if (formats::SameText(trace.element, L"BHO")) {
      const std::wstring key = platform::JoinPath(kHelperObjects, value);
      if (IsSingleKeyName(value) && platform::KeyExists(HKEY_LOCAL_MACHINE, key)) {
        Found(HKEY_LOCAL_MACHINE, key, {}, IssueKind::kKey, description);
      }
    } else if (formats::SameText(trace.element, L"TOOLBAR")) {
      if (IsSingleKeyName(value) && HasValue(HKEY_LOCAL_MACHINE, kToolbars, value)) {
        Found(HKEY_LOCAL_MACHINE, std::wstring(kToolbars), value, IssueKind::kValue, description);
      }
    }
  }

  // The file name of the class's server: of the first server key whose default value is not empty.
  static std::wstring ServerFileName(const std::wstring& classKey) {
    for (std::wstring_view server : kServerKeys) {
      const auto key = platform::RegKey::Open(HKEY_CLASSES_ROOT, platform::JoinPath(classKey, server));
      std::wstring path = key ? formats::Trim(key->ReadString(L"").value_or(L"")) : std::wstring();
      if (path.starts_with(L'"')) path = formats::CopyBefore(L"\"", std::wstring_view(path).substr(1));
      if (!path.empty()) return platform::FileNameOf(path);
    }
    return {};
  }

  void AddOn(const AddOnRule& rule, bool toolbar) {
    if (!IsSingleKeyName(rule.classId)) return;
    bool ours = true;
    const std::wstring classKey = platform::JoinPath(L"CLSID", rule.classId);
    if (platform::KeyExists(HKEY_CLASSES_ROOT, classKey)) {
      const std::wstring server = formats::Lower(ServerFileName(classKey));
      // A class whose server is some other program's is not this add-on.
      if (!server.empty()) ours = formats::MatchesAnyMask(server, rule.masks);
      if (ours) Found(HKEY_CLASSES_ROOT, classKey, {}, IssueKind::kKey, rule.name);
    }
    if (!ours) return;
    if (toolbar) {
      if (HasValue(HKEY_LOCAL_MACHINE, kToolbars, rule.classId)) {
        Found(HKEY_LOCAL_MACHINE, std::wstring(kToolbars), rule.classId, IssueKind::kValue, rule.name);
      }
    } else if (const std::wstring key = platform::JoinPath(kHelperObjects, rule.classId);
               platform::KeyExists(HKEY_LOCAL_MACHINE, key)) {
      Found(HKEY_LOCAL_MACHINE, key, {}, IssueKind::kKey, rule.name);
    }
  }

  std::stop_token stop_;
  platform::Progress& progress_;
  const std::function<void(SpywareData)>& add_;
};

}  // namespace

bool IsSingleKeyName(std::wstring_view name) {
  return !formats::Trim(name).empty() && name.find(L'\\') == std::wstring_view::npos;
}

std::optional<RegistryPlace> ParseRegKeyTrace(std::wstring_view text) {
  const size_t slash = text.find(L'\\');
  if (slash == std::wstring_view::npos) return std::nullopt;
  const std::wstring_view rootName = text.substr(0, slash), path = text.substr(slash + 1);
  // Only the exact long names: any other text would fall back to the current user's root.
  const HKEY root = platform::NameToRootKey(rootName);
  if (platform::RootKeyToName(root) != rootName || !IsKeyPath(path)) return std::nullopt;
  return RegistryPlace{root, std::wstring(path), {}};
}

std::optional<RegistryPlace> ParseRegValueTrace(std::wstring_view text) {
  const size_t last = text.find_last_of(L'\\');
  if (last == std::wstring_view::npos) return std::nullopt;
  auto place = ParseRegKeyTrace(text.substr(0, last));
  const std::wstring_view valueName = text.substr(last + 1);
  if (!place || formats::Trim(valueName).empty()) return std::nullopt;
  place->valueName = valueName;
  return place;
}

Status ScanSpyware(const SpywareRules& rules, std::stop_token stop, platform::Progress& progress,
                   const std::function<void(SpywareData)>& add) {
  // A stopped scan leaves what it showed last, even while a check is still under way.
  std::stop_callback freeze(stop, [&progress] { progress.Freeze(); });
  SpywareCheck check(stop, progress, add);
  check.Signatures(rules.signatures, 0, 10);
  if (!stop.stop_requested()) check.AddOns(rules.helperObjects, false, 10, 80);
  if (!stop.stop_requested()) check.AddOns(rules.toolbars, true, 90, 10);
  return stop.stop_requested() ? error::Cancelled : Status();
}

TSpywareScan::TSpywareScan(std::wstring dataFolder, Deliver deliver)
    : dataFolder_(dataFolder.empty() ? platform::ProgramFolder() + L"data\\" : std::move(dataFolder)),
      batches_(deliver ? std::move(deliver) : [](std::vector<SpywareData>&& items) {
        auto& list = foundation::Results().spyware;
        list.insert(list.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
      }) {}

// The pass uses the members, so it must end before they go.
TSpywareScan::~TSpywareScan() {
  Terminate();
  WaitFor();
}

void TSpywareScan::Execute() {
  SpywareRules rules;
  rulesFailure_ = LoadSpywareRules(dataFolder_, rules);
  if (!rulesFailure_) {
    outcome_ = rulesFailure_.Why();
    return;
  }
  outcome_ = ScanSpyware(rules, StopToken(), progress_, [this](SpywareData item) { batches_.Add(std::move(item)); });
  batches_.Flush();
}

}  // namespace engines
