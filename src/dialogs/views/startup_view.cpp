#include "dialogs/views/startup_view.h"

#include <commctrl.h>

#include "dialogs/rating/rating.h"
#include "dialogs/texts.h"
#include "foundation/file_info.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

std::wstring Plain(foundation::TextId id) { return ui::PlainText(foundation::Text(id)); }

// The colours of the bands, from needed to should not run, as the pictures show them.
constexpr COLORREF kBandColours[] = {RGB(20, 130, 60), RGB(70, 140, 40), RGB(150, 130, 0), RGB(220, 110, 20),
                                     RGB(200, 40, 20)};
// This window's words for the bands, from needed to should not run.
constexpr foundation::TextId kBandWords[] = {text::RatingNeeded, text::RatingUseful, text::RatingOptional,
                                             text::RatingNotNeeded, text::RatingUnwanted};

}  // namespace

class TfrmStartup::Model : public ui::ListModel {
 public:
  explicit Model(TfrmStartup& view) : view_(view) {}
  std::size_t Count() override { return view_.items_.size(); }
  std::wstring Text(ui::RowId row, int column) override {
    const auto& item = view_.items_[row];
    switch (column) {
      case kName: return item.name;
      case kCommand: return item.command;
      case kAction: return Plain(view_.ticked_[row] ? text::WillBeRemoved : text::WillBeKept);
      case kSection: return item.section;
      default: return {};
    }
  }
  int Icon(ui::RowId row) override {
    const int icon = view_.items_[row].iconIndex;
    return icon >= 0 ? icon : platform::TypeIconIndex(L"a.exe");
  }
  ui::Check CheckOf(ui::RowId row) override { return view_.ticked_[row] ? ui::Check::kChecked : ui::Check::kUnchecked; }
  void SetCheck(ui::RowId row, ui::Check check) override { view_.ticked_[row] = check == ui::Check::kChecked; }

 private:
  TfrmStartup& view_;
};

TfrmStartup::TfrmStartup(ui::Window* owner) : TfrmStartup(owner, foundation::Results().startup) {}

TfrmStartup::TfrmStartup(ui::Window* owner, std::vector<foundation::StartupData>& items)
    : ui::Form(owner, {}, Kind::kDialog, true),
      items_(items),
      model_(std::make_unique<Model>(*this)),
      heading_(*this, ui::ProgramIcon(32), {}, {}, 600),
      vtreeEntries_(*this, *model_, {.tree = false}),
      imgIcon_(*this, nullptr, 32),
      imgstatus_(*this, nullptr, 16),
      lblname_(*this),
      lblproduct_(*this),
      lblcompany_(*this),
      lbstatus_(*this),
      lbcomment_(*this),
      lbmoreinfo_(*this),
      btnOK_(*this),
      btnCancel_(*this) {
  for (const auto& item : items_) ticked_.push_back(item.checked);
  SetText(Plain(text::StartupEntries));
  heading_.SetTexts(foundation::Text(text::StartupEntries), foundation::Text(text::StartupLine));
  vtreeEntries_.SetImages(platform::SystemImageList(true));
  vtreeEntries_.SetColumns({{.caption = Plain(text::Name), .width = 200},
                            {.caption = Plain(text::RatingColumn), .width = 60},
                            {.caption = Plain(text::CommandColumn), .width = 250, .fills = true},
                            {.caption = Plain(text::ActionColumn), .width = 110},
                            {.caption = Plain(text::LocationColumn), .width = 150}});
  vtreeEntries_.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintCell(cell); };
  vtreeEntries_.OnChecked = [this](ui::RowId) { vtreeEntries_.Invalidate(); };
  vtreeEntries_.OnSelectionChanged = [this] { vtreeEntriesChange(); };
  vtreeEntries_.Reload();
  lblname_.SetFont(ui::Font(ui::FontKind::kBold));
  lbcomment_.SetText(foundation::Text(text::CommentLink));
  lbmoreinfo_.SetText(foundation::Text(text::MoreInformation));
  lbcomment_.MakeLink([this] { lbcommentClick(); });
  lbmoreinfo_.MakeLink([this] { lbmoreinfoClick(); });
  btnOK_.SetText(foundation::Text(text::Ok));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  btnOK_.OnClick = [this] { btnOKClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOK_);
  SetCancelButton(btnCancel_);
  for (ui::Control* control : std::initializer_list<ui::Control*>{&imgstatus_, &lbstatus_, &lbcomment_, &lbmoreinfo_}) {
    control->Show(false);
  }
  // The details: the icon, then the name, the product and the maker, then the rating with its two links.
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(vtreeEntries_),
                        ui::Row({imgIcon_, ui::Stretch(ui::Column({lblname_, lblproduct_, lblcompany_,
                                                                   ui::Row({imgstatus_, lbstatus_, ui::Space{3},
                                                                            lbcomment_, ui::Space{3}, lbmoreinfo_})},
                                                                  3))},
                                12),
                        ui::Row({ui::Gap{}, btnOK_, btnCancel_})},
                       9));
  FitToContent(820, 480);
  if (vtreeEntries_.ShownCount() > 0) vtreeEntries_.Select(vtreeEntries_.ShownRow(0));
  vtreeEntriesChange();
}

TfrmStartup::~TfrmStartup() = default;

HICON TfrmStartup::StatusIcon() const {
  return reinterpret_cast<HICON>(::SendMessageW(imgstatus_.Handle(), STM_GETICON, 0, 0));
}

bool TfrmStartup::PaintCell(ui::TreeGridCell& cell) {
  if (cell.column != kRating) return false;
  const int rating = items_[cell.row].rating;
  PaintRatingBar(cell.dc, cell.bounds, rating);
  return true;
}

CommentEntry TfrmStartup::EntryOf(const foundation::StartupData& item) const {
  return {item.name, item.command, item.filePath, item.section};
}

void TfrmStartup::btnOKClick() {
  for (size_t i = 0; i < items_.size(); ++i) items_[i].checked = ticked_[i];
  Close(IDOK);
}

void TfrmStartup::vtreeEntriesChange() {
  const ui::RowId row = vtreeEntries_.SelectedRow();
  if (row == ui::kNoRow) {
    for (ui::Label* label : {&lblname_, &lblproduct_, &lblcompany_}) label->SetText({});
    for (ui::Control* control :
         std::initializer_list<ui::Control*>{&imgstatus_, &lbstatus_, &lbcomment_, &lbmoreinfo_}) {
      control->Show(false);
    }
    imgIcon_.SetIcon(nullptr);
    Arrange();
    return;
  }
  const auto& item = items_[row];
  const int index = model_->Icon(row);
  largeIcon_.Reset(ImageList_GetIcon(platform::SystemImageList(false), index, ILD_TRANSPARENT));
  imgIcon_.SetIcon(largeIcon_.Get());
  const auto info = item.filePath.empty() ? std::nullopt : foundation::GetFileInfo(item.filePath);
  std::wstring name = item.name;
  if (info && !info->fileDescription.empty()) name += L" (" + info->fileDescription + L")";
  if (item.filePath.empty()) name += L" - " + Plain(text::NoProgramFile);
  const auto escaped = [](std::wstring_view text) { return formats::ReplaceText(text, L"&", L"&&"); };
  lblname_.SetText(escaped(name));
  const auto field = [&](foundation::TextId label, const std::wstring& value) {
    return foundation::Text(label) + L" " + (value.empty() ? foundation::Text(text::Unknown) : escaped(value));
  };
  // "Product: unknown" rather than a bare word, so that the two lines can be told apart.
  lblproduct_.SetText(field(text::Product, info ? info->productName : std::wstring()));
  lblcompany_.SetText(field(text::Company, info ? info->companyName : std::wstring()));
  const PanelBand band = PanelBandOf(item.rating);
  statusImage_ = band.picture;
  imgstatus_.SetIcon(ui::NamedIcon(band.icon, 16));
  lbstatus_.SetText(foundation::Text(item.rating < 0 ? text::RatingUnknown : kBandWords[band.picture - 1]));
  lbstatus_.SetColour(kBandColours[band.picture - 1]);
  for (ui::Control* control : std::initializer_list<ui::Control*>{&imgstatus_, &lbstatus_, &lbcomment_, &lbmoreinfo_}) {
    control->Show(true);
  }
  Arrange();
}

void TfrmStartup::lbcommentClick() {
  const ui::RowId row = vtreeEntries_.SelectedRow();
  if (row == ui::kNoRow) return;
  Tfrmcomment window(this, EntryOf(items_[row]));
  const int answer = showComment ? showComment(window) : window.ShowModal();
  if (answer != IDOK) return;
  items_[row].rating = window.Rating();
  items_[row].comment = window.Comment();
  vtreeEntriesChange();
  vtreeEntries_.Invalidate();
}

void TfrmStartup::lbmoreinfoClick() {
  const ui::RowId row = vtreeEntries_.SelectedRow();
  if (row == ui::kNoRow) return;
  Ignore(platform::ShellRun({.file = StartupLibraryAddress(EntryOf(items_[row])), .verb = L"open", .owner = Handle()}));
}

}  // namespace dialogs
