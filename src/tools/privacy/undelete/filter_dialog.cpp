#include "filter_dialog.h"

#include <array>

#include "formats/strings.h"
#include "texts.h"
#include "ui/message_box.h"

namespace undelete {
namespace {

// The least condition of each word of the condition box, best first.
constexpr std::array<uint8_t, 5> kMinimumConditions = {100, 91, 51, 1, 0};
constexpr uint64_t kDay = 864'000'000'000;

uint64_t AsNumber(const FILETIME& time) { return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime; }

}  // namespace

DatePicker::DatePicker(ui::Window& parent) : Control(parent) {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_DATE_CLASSES};
  ::InitCommonControlsEx(&classes);
  CreateSystem(DATETIMEPICK_CLASSW, WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, 0, parent.Handle(), {});
}

SIZE DatePicker::Preferred() const {
  const SIZE text = ui::MeasureText(L"00/00/0000 ", GetFont());
  return {text.cx + ui::Scale(34), text.cy + ui::Scale(9)};
}

uint64_t DatePicker::DayStart() const {
  SYSTEMTIME day{};
  DateTime_GetSystemtime(Handle(), &day);
  day.wHour = day.wMinute = day.wSecond = day.wMilliseconds = 0;
  FILETIME time{};
  ::SystemTimeToFileTime(&day, &time);
  return AsNumber(time);
}

uint64_t DatePicker::DayEnd() const { return DayStart() + kDay - 1; }

void DatePicker::SetDay(uint64_t localTime) {
  const FILETIME time{static_cast<DWORD>(localTime), static_cast<DWORD>(localTime >> 32)};
  SYSTEMTIME day{};
  if (localTime && ::FileTimeToSystemTime(&time, &day)) DateTime_SetSystemtime(Handle(), GDT_VALID, &day);
}

TfrmFilter::TfrmFilter(ui::Window& owner, const Filter& current)
    : ui::Form(&owner, ui::PlainText(foundation::Text(text::Filter)), Kind::kDialog, false),
      gbFilter_(*this, foundation::Text(text::Filter)),
      rbName_(*this, foundation::Text(text::ByName), true),
      edName_(*this, ui::Edit::kLine, 220),
      lblMasks_(*this,
                foundation::Text(text::MaskLine1) + L"\n" + foundation::Text(text::MaskLine2) + L"\n" +
                    foundation::Text(text::MaskLine3),
                300),
      rbSize_(*this, foundation::Text(text::BySize), false),
      cbCompare_(*this, false, 90),
      edSize_(*this, ui::Edit::kNumber, 80),
      lblKilobytes_(*this, foundation::Text(text::Kilobytes)),
      rbCondition_(*this, foundation::Text(text::ByCondition), false),
      cbCondition_(*this, false, 110),
      rbDate_(*this, foundation::Text(text::ByDate), false),
      dtFrom_(*this),
      lblTo_(*this, foundation::Text(text::DateTo)),
      dtTo_(*this),
      btnOk_(*this, foundation::Text(text::Ok)),
      btnCancel_(*this, foundation::Text(text::Cancel)) {
  cbCompare_.SetItems(
      {ui::PlainText(foundation::Text(text::MoreThan)), ui::PlainText(foundation::Text(text::LessThan))});
  cbCondition_.SetItems(
      {ui::PlainText(foundation::Text(text::ConditionExcellent)), ui::PlainText(foundation::Text(text::ConditionGood)),
       ui::PlainText(foundation::Text(text::ConditionFair)), ui::PlainText(foundation::Text(text::ConditionPoor)),
       ui::PlainText(foundation::Text(text::ConditionOverwritten))});

  // It opens on the filter in force.
  edName_.SetText(current.nameMask);
  cbCompare_.Select((current.flags & filter::SizeLess) ? 1 : 0);
  edSize_.SetText(std::to_wstring(current.size / 1024));
  size_t word = 0;
  while (word + 1 < kMinimumConditions.size() && kMinimumConditions[word] > current.minimumCondition) ++word;
  cbCondition_.Select(static_cast<int>(word));
  dtFrom_.SetDay(current.dateFrom);
  dtTo_.SetDay(current.dateTo);
  if (current.flags & filter::Dates) {
    rbDate_.SetChecked(true);
  } else if (current.flags & filter::Condition) {
    rbCondition_.SetChecked(true);
  } else if (current.flags & filter::Size) {
    rbSize_.SetChecked(true);
  } else {
    rbName_.SetChecked(true);
  }
  btnOk_.OnClick = [this] { btnOkClick(); };
  btnCancel_.OnClick = [this] { Close(IDCANCEL); };
  SetDefaultButton(btnOk_);
  SetCancelButton(btnCancel_);

  const long first =
      std::max({rbName_.Preferred().cx, rbSize_.Preferred().cx, rbCondition_.Preferred().cx, rbDate_.Preferred().cx});
  for (ui::RadioButton* radio : {&rbName_, &rbSize_, &rbCondition_, &rbDate_}) radio->minimumWidth = first;
  btnOk_.minimumWidth = btnCancel_.minimumWidth = std::max(btnOk_.Preferred().cx, btnCancel_.Preferred().cx);
  const RECT insets = gbFilter_.Insets();
  SetLayout(ui::Column(
      {ui::Framed{&gbFilter_,
                  ui::Column({ui::Row({rbName_, ui::Stretch(edName_)}),
                              ui::Row({ui::Space{static_cast<int>(first * 96 / ui::ScreenDpi())}, lblMasks_}),
                              ui::Row({rbSize_, cbCompare_, edSize_, lblKilobytes_}),
                              ui::Row({rbCondition_, cbCondition_}), ui::Row({rbDate_, dtFrom_, lblTo_, dtTo_})},
                             9),
                  insets},
       ui::Row({ui::Gap{}, btnOk_, btnCancel_})},
      11));
  FitToContent(460);
}

void TfrmFilter::btnOkClick() {
  Choice choice{Filter{}, true};
  Filter& made = choice.filter;
  if (rbName_.Checked()) {
    made.nameMask = formats::Trim(edName_.Text());
    if (made.nameMask.empty()) made.nameMask = L"*.*";
    made.flags = filter::Name;
    choice.active = made.nameMask != L"*.*";
  } else if (rbSize_.Checked()) {
    const bool less = cbCompare_.Selected() == 1;
    made.flags = filter::Size | (less ? filter::SizeLess : filter::SizeGreater);
    made.size = std::wcstoull(edSize_.Text().c_str(), nullptr, 10) * 1024;
    choice.active = less || made.size != 0;
  } else if (rbCondition_.Checked()) {
    made.flags = filter::Condition;
    made.minimumCondition = kMinimumConditions[static_cast<size_t>(std::max(0, cbCondition_.Selected()))];
    choice.active = made.minimumCondition != 0;
  } else {
    made.flags = filter::Dates;
    made.dateFrom = dtFrom_.DayStart();
    made.dateTo = dtTo_.DayEnd();
  }
  chosen_ = std::move(choice);
  Close(IDOK);
}

}  // namespace undelete
