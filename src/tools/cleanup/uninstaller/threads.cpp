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
  Ignore(LoadPrograms(options_, StopToken(), progress_, [this](Program program) { batches_.Add(std::move(program)); }));
  batches_.Flush();
}

TGetSize::TGetSize(std::wstring keyName, std::wstring installFolder, unsigned listGeneration)
    : keyName_(std::move(keyName)), folder_(std::move(installFolder)), generation_(listGeneration) {}

TGetSize::~TGetSize() {
  Terminate();
  WaitFor();
}

void TGetSize::Execute() {
  std::optional<uint32_t> estimated;
  if (const auto key = platform::RegKey::Open(HKEY_LOCAL_MACHINE, std::wstring(kUninstallKey) + L"\\" + keyName_)) {
    estimated = key->ReadInt(L"EstimatedSize");
  }
  sizeText_ = uninstaller::SizeText(estimated, estimated && *estimated ? 0 : FolderSize(folder_));
}

}  // namespace uninstaller
