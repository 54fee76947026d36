#include "engines/startup/startup_scan.h"

#include <cmath>

#include "platform/files.h"
#include "platform/handle.h"

namespace engines {
namespace {

constexpr double kPlaceShare = 100.0 / 15;

}  // namespace

StartupScanOptions StartupScanOptions::OneClick() {
  return {.rulesFile = platform::ProgramFolder() + L"data\\startup.dat"};
}

Status ScanStartup(const StartupScanOptions& options, const StartupRules& rules, std::stop_token stop,
                   platform::Progress& progress, const std::function<void(StartupFinding)>& add) {
  platform::ComScope com;
  Status result;
  double stepBase = 0;
  bool first = true;
  for (const StartupLocation& place : StartupLocations()) {
    if (!first) {
      stepBase += kPlaceShare;
      if (stop.stop_requested()) return error::Cancelled;
    }
    first = false;
    const std::wstring live = StartupLocationPath(place);
    if (live.empty()) continue;
    bool enabled = true;
    const StartupVisitor visit = [&](StartupEntry&& entry, std::optional<double> done) {
      const int position = static_cast<int>(std::lround(done ? *done * kPlaceShare + stepBase : stepBase + 1));
      if (position <= 100) progress.Set(position, entry.filePath);
      StartupFinding finding{.item = {.name = std::move(entry.name),
                                      .command = std::move(entry.command),
                                      .iconIndex = entry.iconIndex,
                                      .section = std::wstring(place.section),
                                      .kind = entry.kind,
                                      .root = entry.root,
                                      .location = std::move(entry.location),
                                      .fileName = std::move(entry.fileName),
                                      .filePath = std::move(entry.filePath)},
                             .placeKind = place.kind,
                             .enabled = enabled};
      StartupData& item = finding.item;
      StartupRating rating = RateStartupEntry(rules, item.name, item.command, item.filePath);
      item.rating = rating.rating;
      item.comment = std::move(rating.comment);
      if (options.reportFrom && item.rating < *options.reportFrom) return;
      add(std::move(finding));
    };
    for (const bool twin : {false, true}) {
      if (twin && !options.includeDisabled) break;
      if (stop.stop_requested()) return error::Cancelled;
      enabled = !twin;
      const std::wstring path = twin ? DisabledTwin(live) : live;
      if (place.IsFolder()) {
        result.Merge(ReadStartupFolder(path, live, visit));
        continue;
      }
      const auto key = platform::RegKey::Open(place.root, path);
      if (key) {
        ReadRunValues(*key, place.root, live, visit);
      } else if (!key.Error().NotFound()) {
        result.Merge(key.Error());
      }
    }
  }
  return result;
}

TStartupScan::TStartupScan(StartupScanOptions options, Deliver deliver)
    : options_(std::move(options)), batches_(deliver ? std::move(deliver) : [](std::vector<StartupFinding>&& found) {
        auto& list = foundation::Results().startup;
        for (StartupFinding& finding : found) list.push_back(std::move(finding.item));
      }) {}

// The pass uses the members, so it must end before they go.
TStartupScan::~TStartupScan() {
  Terminate();
  WaitFor();
}

void TStartupScan::Execute() {
  StartupRules rules;
  if (!options_.rulesFile.empty()) {
    auto loaded = StartupRules::Load(options_.rulesFile);
    if (!loaded) {
      rulesFailure_ = {options_.rulesFile, loaded.Error()};
      outcome_ = loaded.Error();
      return;
    }
    rules = std::move(*loaded);
  }
  outcome_ = ScanStartup(options_, rules, StopToken(), progress_,
                         [this](StartupFinding finding) { batches_.Add(std::move(finding)); });
  batches_.Flush();
}

}  // namespace engines
