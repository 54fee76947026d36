// The filter of the result list: by name, by size, by condition or by date.
#pragma once

#include <optional>

#include "disk/found.h"
#include "ui/form.h"

namespace undelete {

// The system's date picker.
class DatePicker : public ui::Control {
 public:
  explicit DatePicker(ui::Window& parent);
  SIZE Preferred() const override;
  // The chosen day, as a FILETIME on the local clock at its first or last moment.
  uint64_t DayStart() const;
  uint64_t DayEnd() const;
  void SetDay(uint64_t localTime);
};

class TfrmFilter : public ui::Form {
 public:
  TfrmFilter(ui::Window& owner, const Filter& current);

  struct Choice {
    Filter filter;
    // Whether it lets fewer than all files through, for the status bar.
    bool active;
  };
  // After OK: the filter that the dialog built.
  const std::optional<Choice>& Chosen() const { return chosen_; }

 private:
  void btnOkClick();

  ui::GroupBox gbFilter_;
  ui::RadioButton rbName_;
  ui::Edit edName_;
  ui::Label lblMasks_;
  ui::RadioButton rbSize_;
  ui::ComboBox cbCompare_;
  ui::Edit edSize_;
  ui::Label lblKilobytes_;
  ui::RadioButton rbCondition_;
  ui::ComboBox cbCondition_;
  ui::RadioButton rbDate_;
  DatePicker dtFrom_;
  ui::Label lblTo_;
  DatePicker dtTo_;
  ui::Button btnOk_, btnCancel_;
  std::optional<Choice> chosen_;
};

}  // namespace undelete
