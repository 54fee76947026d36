#include "threads.h"

#include "platform/registry.h"

namespace uninstaller {

TFindIcon::TFindIcon(ListOptions options, platform::Batches<Program>::Deliver deliver)
    : options_(std::move(options)), batches_(std::move(deliver), 50) {}

TFindIcon::~TFindIcon() {
  Terminate();
  WaitFor();
}

void TFindIcon::Execute() {
  outcome_ =
      LoadPrograms(options_, StopToken(), progress_, [this](Program program) { batches_.Add(std::move(program)); });
  batches_.Flush();
}

TGetSize::TGetSize(std::wstring keyName, std::wstring installFolder, uint64_t request, FolderSizer sizeOf)
    : keyName_(std::move(keyName)), folder_(std::move(installFolder)), request_(request), sizeOf_(std::move(sizeOf)) {}

TGetSize::~TGetSize() {
  Terminate();
  WaitFor();
}

void TGetSize::Execute() {
  std::optional<uint32_t> estimated;
  if (const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + keyName_)) {
    estimated = key->ReadInt(L"EstimatedSize");
  }
  if (estimated && *estimated) {
    sizeText_ = uninstaller::SizeText(estimated, 0);
    return;
  }
  const uint64_t bytes = sizeOf_(folder_, StopToken());
  // A walk cut short knows only a part.
  if (!Terminated()) sizeText_ = uninstaller::SizeText(estimated, bytes);
}

}  // namespace uninstaller
