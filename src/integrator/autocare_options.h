// What a scheduled one-click run does: scan only, or scan and repair; and the tracks that it erases.
#pragma once

#include "shared.h"
#include "ui/form.h"

namespace integrator {

struct OneClickOptions {
  bool scanFix = true, createRestorePoint = true;
};
// Reads "OneClick" "scanfix" and "createrestorepoint", writing their defaults (true) where missing.
OneClickOptions ReadOneClickOptions();
void WriteOneClickOptions(const OneClickOptions& options);

class TfrmAutocareOptions : public ui::Form {
 public:
  TfrmAutocareOptions(ui::Window* owner, Shared& shared);

  ui::RadioButton rbscan, rbscanfix;
  ui::CheckBox cbRestorepoint;
  ui::Button btnTracks, btnOK, btnCancel;

 private:
  void btnOKClick();
  Shared& shared_;
  ui::GroupBox gbWhenScheduled_;
};

}  // namespace integrator
