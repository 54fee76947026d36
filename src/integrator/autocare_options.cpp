#include "autocare_options.h"

#include "foundation/globals.h"
#include "platform/registry.h"
#include "texts.h"
#include "ui/message_box.h"

namespace integrator {
namespace {

const std::wstring kOneClickKey = std::wstring(foundation::kSettingsRoot) + L"\\OneClick";

}  // namespace

OneClickOptions ReadOneClickOptions() {
  OneClickOptions options;
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kOneClickKey);
  if (!key) return options;
  if (!key->HasValue(L"scanfix")) Ignore(key->WriteBool(L"scanfix", true));
  if (!key->HasValue(L"createrestorepoint")) Ignore(key->WriteBool(L"createrestorepoint", true));
  options.scanFix = key->ReadBool(L"scanfix").value_or(true);
  options.createRestorePoint = key->ReadBool(L"createrestorepoint").value_or(true);
  return options;
}

void WriteOneClickOptions(const OneClickOptions& options) {
  auto key = platform::RegKey::Create(HKEY_CURRENT_USER, kOneClickKey);
  if (!key) return;
  Ignore(key->WriteBool(L"scanfix", options.scanFix));
  Ignore(key->WriteBool(L"createrestorepoint", options.createRestorePoint));
}

TfrmAutocareOptions::TfrmAutocareOptions(ui::Window* owner, Shared& shared)
    : ui::Form(owner, {}, Kind::kDialog, false),
      rbscan(*this, {}, true),
      rbscanfix(*this, {}, false),
      cbRestorepoint(*this),
      btnTracks(*this),
      btnOK(*this),
      btnCancel(*this),
      shared_(shared),
      gbWhenScheduled_(*this) {
  using foundation::Text;
  SetText(ui::PlainText(Text(text::AutoCareOptions)));
  gbWhenScheduled_.SetText(Text(text::WhenScheduled));
  rbscan.SetText(Text(text::ScanOnly));
  rbscanfix.SetText(Text(text::ScanAndFix));
  cbRestorepoint.SetText(Text(text::CreateRestorePoint));
  btnTracks.SetText(Text(text::OneClickTracks));
  btnOK.SetText(Text(text::Ok));
  btnCancel.SetText(Text(text::Cancel));

  const OneClickOptions options = ReadOneClickOptions();
  rbscanfix.SetChecked(options.scanFix);
  rbscan.SetChecked(!options.scanFix);
  cbRestorepoint.SetChecked(options.createRestorePoint);

  btnTracks.OnClick = [this] {
    shared_.ShowTracksSelection(*this, std::wstring(foundation::kSettingsRoot) + L"\\OneClick\\Privacy\\Sections");
  };
  btnOK.OnClick = [this] { btnOKClick(); };
  btnCancel.modalResult = IDCANCEL;
  SetDefaultButton(btnOK);
  SetCancelButton(btnCancel);
  btnOK.minimumWidth = btnCancel.minimumWidth = ui::Scale(80);
  SetLayout(ui::Column(
      {ui::Framed{&gbWhenScheduled_, ui::Column({rbscan, rbscanfix}, 6), gbWhenScheduled_.Insets()}, cbRestorepoint,
       ui::Row({btnTracks, ui::Gap{}}), ui::Space{4}, ui::Row({ui::Gap{}, btnOK, btnCancel})},
      10));
  FitToContent(340);
}

void TfrmAutocareOptions::btnOKClick() {
  WriteOneClickOptions({rbscanfix.Checked(), cbRestorepoint.Checked()});
  Close(IDOK);
}

}  // namespace integrator
