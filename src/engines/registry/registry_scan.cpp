#include "engines/registry/registry_scan.h"

#include <cmath>

#include "formats/strings.h"
#include "platform/registry.h"

namespace engines {
namespace registry {
namespace {

constexpr int kStepCount = 20;

void AddLowerCase(formats::Strings& entries, const formats::Strings& list, bool skipComments) {
  for (const std::wstring& entry : list) {
    if (entry.empty() || (skipComments && entry.starts_with(L';'))) continue;
    entries.push_back(formats::Lower(entry));
  }
}

}  // namespace

std::wstring ExclusionText(const RegData& issue) {
  return formats::Lower(platform::RootKeyToName(issue.root) + issue.key + L"\\" + issue.valueName + L"\\" + issue.data);
}

IssueFilter::IssueFilter(const foundation::RegistryExclusions& lists) {
  AddLowerCase(entries_, lists.ignoredIssues, false);
  AddLowerCase(entries_, lists.excludedIssues, true);
}

bool IssueFilter::Excluded(const RegData& issue) const {
  if (entries_.empty()) return false;
  const std::wstring text = ExclusionText(issue);
  return std::ranges::any_of(entries_, [&text](const std::wstring& entry) { return text.find(entry) != text.npos; });
}

Status ScanRegistry(const ScanOptions& options, std::stop_token stop, platform::Progress& progress,
                    const std::function<void(RegData)>& sink) {
  WorkList work;
  double stepBase = 0;
  const CheckSink checkSink{
      [&](double part, std::wstring_view status) {
        progress.Set(static_cast<int>(std::lround(part / kStepCount + stepBase)), status);
      },
      [&](RegData issue) {
        if (!options.exclusions.Excluded(issue)) sink(std::move(issue));
      },
  };
  bool first = true;
  for (const Check& check : Checks()) {
    if (!first && stop.stop_requested()) return error::Cancelled;
    first = false;
    stepBase = 100.0 / kStepCount * (check.number - 1);
    if (!options.checks.test(check.number)) continue;
    CheckContext context(stop, checkSink, work, options.system);
    check.run(context);
    // A check that found nothing to show still ends at its share.
    progress.SetPosition(static_cast<int>(std::lround(100.0 / kStepCount + stepBase)));
  }
  return stop.stop_requested() ? error::Cancelled : Status();
}

}  // namespace registry

namespace {

registry::ScanOptions CurrentOptions() {
  registry::ScanOptions options;
  options.exclusions = registry::IssueFilter(foundation::Results().exclusions);
  return options;
}

}  // namespace

TRegistryScan::TRegistryScan(std::vector<foundation::RegData>& list) : TRegistryScan(list, CurrentOptions()) {}

TRegistryScan::TRegistryScan(std::vector<foundation::RegData>& list, registry::ScanOptions options)
    : options_(std::move(options)),
      batches_([&list](std::vector<foundation::RegData>&& items) {
        list.insert(list.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
      }),
      // A stopped scan leaves what it showed last: the window sees nothing new once Terminate has been called.
      freeze_(StopToken(), std::function<void()>([this] { progress_.Freeze(); })) {}

TRegistryScan::~TRegistryScan() {
  // The thread uses every member, so it must end before any of them goes.
  Terminate();
  WaitFor();
}

void TRegistryScan::Execute() {
  outcome_ = registry::ScanRegistry(options_, StopToken(), progress_,
                                    [this](foundation::RegData issue) { batches_.Add(std::move(issue)); });
  batches_.Flush();
}

}  // namespace engines
