#include "engines/privacy/threads.h"

#include "platform/handle.h"

namespace engines::privacy {
namespace {

PrivacyOptions WithStores(PrivacyOptions options, TrackStores& stores) {
  options.stores = &stores;
  return options;
}

}  // namespace

TPrivacyScan::TPrivacyScan(bool oneClick, formats::Strings& report)
    : stores_(SystemTrackStores(DefaultHelperFile())),
      options_(PrivacyOptions::Read(oneClick ? SelectionStore::kOneClick : SelectionStore::kWispen, *stores_)),
      report_(report) {}

TPrivacyScan::TPrivacyScan(PrivacyOptions options, std::unique_ptr<TrackStores> stores, formats::Strings& report)
    : stores_(std::move(stores)), options_(WithStores(std::move(options), *stores_)), report_(report) {}

// Stops and joins the thread before the members it uses go.
TPrivacyScan::~TPrivacyScan() {
  Terminate();
  if (Started()) WaitFor();
}

void TPrivacyScan::Execute() {
  platform::ComScope com;
  // A stopped scan leaves the report as it was.
  if (!ScanPrivacy(options_, StopToken(), progress_, counts_)) return;
  Queue([&report = report_, lines = PrivacyReportLines(counts_)]() mutable { report = std::move(lines); });
}

TPrivacyClean::TPrivacyClean(SelectionStore mode)
    : stores_(SystemTrackStores(DefaultHelperFile())), options_(PrivacyOptions::Read(mode, *stores_)) {}

TPrivacyClean::TPrivacyClean(PrivacyOptions options, std::unique_ptr<TrackStores> stores)
    : stores_(std::move(stores)), options_(WithStores(std::move(options), *stores_)) {}

TPrivacyClean::~TPrivacyClean() {
  Terminate();
  if (Started()) WaitFor();
}

void TPrivacyClean::Execute() {
  platform::ComScope com;
  Ignore(CleanPrivacy(options_, StopToken(), progress_, failures_));
}

}  // namespace engines::privacy
