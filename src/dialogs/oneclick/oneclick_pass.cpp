#include "oneclick_pass.h"

#include <shellapi.h>

#include "formats/strings.h"
#include "foundation/globals.h"
#include "foundation/text_services.h"
#include "foundation/texts.h"
#include "platform/registry.h"
#include "texts.h"

namespace dialogs {
namespace {

const std::wstring kOneClickKey = std::wstring(foundation::kSettingsRoot) + L"\\OneClick";

struct AreaFacts {
  std::wstring_view valueName;
  foundation::TextId title;
  bool ticked;
};
constexpr AreaFacts kFacts[kAreaCount] = {
    {L"Registry", text::RegistryIssues, true},    {L"Shortcuts", text::BrokenShortcuts, true},
    {L"Startup", text::StartupEntries, true},     {L"Junk", text::JunkFiles, true},
    {L"Privacy", text::PrivacyTracksArea, false}, {L"Spyware", text::Spyware, true},
};

std::wstring Number(int64_t n) { return std::to_wstring(n); }

}  // namespace

std::wstring_view AreaValueName(Area area) { return kFacts[static_cast<size_t>(area)].valueName; }
foundation::TextId AreaTitle(Area area) { return kFacts[static_cast<size_t>(area)].title; }

AreaChoice ReadSelectedAreas(const AreaChoice& fallback) {
  AreaChoice choice = fallback;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kOneClickKey + L"\\Selected");
  if (!key) return choice;
  for (size_t i = 0; i < kAreaCount; ++i) {
    if (const auto stored = key->ReadBool(kFacts[i].valueName)) {
      choice[i] = *stored;
    } else {
      choice[i] = kFacts[i].ticked;
      Ignore(key->WriteBool(kFacts[i].valueName, choice[i]));
    }
  }
  return choice;
}

void WriteSelectedAreas(const AreaChoice& choice) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kOneClickKey + L"\\Selected");
  if (!key) return;
  for (size_t i = 0; i < kAreaCount; ++i) Ignore(key->WriteBool(kFacts[i].valueName, choice[i]));
}

bool ReadScanFix() {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kOneClickKey);
  if (!key) return true;
  if (const auto stored = key->ReadBool(L"scanfix")) return *stored;
  Ignore(key->WriteBool(L"scanfix", true));
  return true;
}

int64_t JunkBytes(const std::vector<foundation::JunkData>& junk) {
  int64_t sum = 0;
  for (const auto& item : junk) sum += item.selected ? item.size : 0;
  return sum;
}

int64_t JunkProblems(const std::vector<foundation::JunkData>& junk) {
  int64_t count = 0;
  for (const auto& item : junk) count += item.selected && item.size > 0;
  return count;
}

int64_t ListedProblems(const foundation::ResultLists& lists) {
  return static_cast<int64_t>(lists.registry.size() + lists.shortcuts.size() + lists.startup.size() +
                              lists.spyware.size());
}

std::wstring CountText(int64_t count) {
  if (count <= 0) return foundation::Text(text::NoProblems);
  if (count == 1) return foundation::Text(text::OneProblem);
  return foundation::Text(text::Problems, Number(count));
}

std::wstring JunkText(int64_t bytes) {
  return bytes > 0 ? foundation::Text(text::JunkFound, foundation::FormatSize(bytes)) : foundation::Text(text::NoJunk);
}

std::wstring BalloonText(const PassCounts& counts, bool repaired) {
  const std::wstring size = foundation::FormatSize(counts.junkBytes);
  if (repaired) {
    return foundation::Text(text::ProblemsRepaired, Number(counts.problems)) + L"\r\n" +
           foundation::Text(text::TracksErasedCount, Number(counts.tracks)) + L"\r\n" +
           foundation::Text(text::JunkRemovedSize, size);
  }
  return foundation::Text(text::Problems, Number(counts.problems)) + L"\r\n" +
         foundation::Text(text::TracksFound, Number(counts.tracks)) + L"\r\n" + foundation::Text(text::JunkFound, size);
}

std::wstring FirstArgument() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::wstring first = arguments && count > 1 ? arguments[1] : L"";
  if (arguments) ::LocalFree(arguments);
  return first;
}

bool IsScheduledStart(std::wstring_view firstArgument) { return formats::SameText(firstArgument, L"/schedulestart"); }

}  // namespace dialogs
