#include "wispen_window.h"

#include <algorithm>

#include "dialogs/tracks/tracks_options.h"
#include "foundation/tool_services.h"
#include "platform/error.h"
#include "platform/files.h"
#include "texts.h"
#include "ui/message_box.h"
#include "ui/tree_grid_draw.h"

namespace wispen {

namespace privacy = engines::privacy;

namespace {
constexpr COLORREF kGrey = RGB(128, 128, 128);
}

// The areas as shown: each group a top row with its areas below it.
class Tfrmmain::Model : public ui::TreeGridModel {
 public:
  struct Row {
    Area area;
    ui::RowId group = ui::kNoRow;
    bool checked = false;
  };

  void Build(const std::vector<Area>& areas, std::wstring_view selection, bool showOnlyAvailable) {
    rows_.clear();
    groups_.clear();
    children_.clear();
    for (const Area& area : areas) {
      const auto id = static_cast<ui::RowId>(rows_.size());
      if (area.group) {
        groups_.push_back(id);
        children_.emplace_back();
        rows_.push_back({area});
        continue;
      }
      if (!area.available && showOnlyAvailable) continue;
      rows_.push_back({area, groups_.back(), area.available && InSelection(selection, area.id)});
      children_.back().push_back(id);
    }
  }
  const std::vector<Row>& Rows() const { return rows_; }
  std::vector<Row>& Rows() { return rows_; }
  const Row& At(ui::RowId row) const { return rows_[row]; }

  std::size_t ChildCount(ui::RowId parent) override {
    if (parent == ui::kNoRow) return groups_.size();
    return rows_[parent].area.group ? children_[GroupIndex(parent)].size() : 0;
  }
  ui::RowId Child(ui::RowId parent, std::size_t index) override {
    return parent == ui::kNoRow ? groups_[index] : children_[GroupIndex(parent)][index];
  }
  ui::RowId Parent(ui::RowId row) override { return rows_[row].group; }
  std::wstring Text(ui::RowId row, int) override { return ui::PlainText(rows_[row].area.caption); }
  ui::Check CheckOf(ui::RowId row) override {
    const Row& shown = rows_[row];
    if (shown.area.group) return ui::ChildrenCheck(*this, row);
    if (!shown.area.available) return ui::Check::kNone;
    return shown.checked ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  void SetCheck(ui::RowId row, ui::Check check) override {
    Row& shown = rows_[row];
    if (!shown.area.group && shown.area.available) shown.checked = check == ui::Check::kChecked;
  }

 private:
  size_t GroupIndex(ui::RowId group) const {
    return static_cast<size_t>(std::ranges::find(groups_, group) - groups_.begin());
  }

  std::vector<Row> rows_;
  std::vector<ui::RowId> groups_;
  std::vector<std::vector<ui::RowId>> children_;
};

std::vector<privacy::AppRule> Tfrmmain::Load() { return privacy::LoadAppRules(platform::ProgramFolder()); }

Tfrmmain::Tfrmmain(Workers workers, std::vector<privacy::AppRule> apps)
    : ui::Form(nullptr, foundation::Text(text::Wispen), Kind::kMain, true),
      workers_(std::move(workers)),
      apps_(std::move(apps)),
      model_(std::make_unique<Model>()),
      showOnlyAvailable_(ReadShowOnlyAvailable()),
      heading_(*this, ui::ProgramIcon(32), {}, {}, 560),
      vtreeAreas_(*this, *model_, {.tree = true, .header = false}),
      lblDescription_(*this, {}, 300),
      mmResult_(*this, ui::Edit::kReadOnlyText),
      lblResult_(*this, foundation::Text(text::ReportLine), 300),
      btnCheckAll_(*this),
      btnCheckNone_(*this),
      btnOptions_(*this),
      btnHelp_(*this),
      btnAnalyze_(*this),
      btnErase_(*this),
      btnClose_(*this),
      cbShowOnlyAvailable_(*this),
      lblStatus_(*this, {}, 200) {
  SetText(ui::PlainText(foundation::Text(text::Wispen)));
  heading_.SetTexts(foundation::Text(text::Wispen), foundation::Text(text::WispenLine));
  const std::pair<ui::Action*, foundation::TextId> captions[] = {{&actErase_, text::Erase},
                                                                 {&actAnalyze_, text::Analyze},
                                                                 {&actCheckAll_, text::CheckAll},
                                                                 {&actCheckNone_, text::CheckNone},
                                                                 {&actOptions_, text::Options},
                                                                 {&actHelp_, text::Help},
                                                                 {&actShowOnlyAvailable_, text::ShowOnlyAvailable},
                                                                 {&actExit_, text::Exit},
                                                                 {&actHelpTopics_, text::HelpTopics},
                                                                 {&actHomePage_, text::HomePage}};
  for (const auto& [action, id] : captions) {
    action->SetCaption(foundation::Text(id));
    AddAction(*action);
  }
  actErase_.OnExecute([this] { acteraseExecute(); });
  actAnalyze_.OnExecute([this] { ActAnalyzeExecute(); });
  actCheckAll_.OnExecute([this] { actCheckAllExecute(); });
  actCheckNone_.OnExecute([this] { actCheckNoneExecute(); });
  actOptions_.OnExecute([this] { actOptionsExecute(); });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kWispen); });
  actShowOnlyAvailable_.OnExecute([this] {
    cbShowOnlyAvailable_.SetChecked(!showOnlyAvailable_);
    actShowOnlyAvailableExecute();
  });
  actExit_.OnExecute([this] { Close(); });
  actHelpTopics_.OnExecute([this] { actHelp_.Execute(); });
  actHomePage_.OnExecute([this] { foundation::OpenHomePage(Handle()); });
  OnHelp([this] { actHelp_.Execute(); });
  btnErase_.SetAction(actErase_);
  btnAnalyze_.SetAction(actAnalyze_);
  btnCheckAll_.SetAction(actCheckAll_);
  btnCheckNone_.SetAction(actCheckNone_);
  btnOptions_.SetAction(actOptions_);
  btnHelp_.SetAction(actHelp_);
  btnClose_.SetText(foundation::Text(text::Close));
  btnClose_.OnClick = [this] { Close(); };
  cbShowOnlyAvailable_.SetText(foundation::Text(text::ShowOnlyAvailable));
  cbShowOnlyAvailable_.SetChecked(showOnlyAvailable_);
  cbShowOnlyAvailable_.OnClick = [this] { actShowOnlyAvailableExecute(); };
  SetDefaultButton(btnErase_);
  SetCancelButton(btnClose_);
  OnCloseQuery = [this] {
    SaveSelection();
    return true;
  };

  // Two lines a row: the caption, bold for a group, and the description below it in grey.
  vtreeAreas_.SetColumns({{.caption = {}, .width = 300, .fills = true}});
  vtreeAreas_.SetRowHeight(vtreeAreas_.LineHeight() * 2 + ui::Scale(2));
  vtreeAreas_.OnPaintCell = [this](ui::TreeGridCell& cell) {
    const Model::Row& row = model_->At(cell.row);
    const int half = (cell.bounds.bottom - cell.bounds.top) / 2;
    const RECT upper{cell.bounds.left, cell.bounds.top, cell.bounds.right - ui::Scale(4), cell.bounds.top + half};
    const RECT lower{upper.left, upper.bottom, upper.right, cell.bounds.bottom};
    const COLORREF colour = row.area.available || cell.selected ? cell.colour : kGrey;
    ui::DrawCellText(cell.dc, upper, cell.text, colour, row.area.group ? cell.boldFont : cell.font);
    ui::DrawCellText(cell.dc, lower, ui::PlainText(row.area.description), cell.selected ? cell.colour : kGrey,
                     cell.font);
    return true;
  };
  vtreeAreas_.OnSelectionChanged = [this] { ShowDescription(); };
  vtreeAreas_.OnChecked = [this](ui::RowId) { vtreeAreasChecked(); };

  // The areas keep their width; the report of the analysis, whose lines are long, takes what the window adds.
  split_ =
      std::make_unique<ui::Splitter>(*this, true, ui::Column({ui::Stretch(vtreeAreas_), lblDescription_}),
                                     ui::Column({ui::Stretch(mmResult_), lblResult_}), ui::Splitter::Side::kFirst, 430);
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(*split_),
                        ui::Row({btnCheckAll_, btnCheckNone_, cbShowOnlyAvailable_, ui::Gap{}, btnOptions_}),
                        ui::Row({btnHelp_, ui::Stretch(lblStatus_), btnAnalyze_, btnErase_, btnClose_})},
                       9));
  // Tab follows the creation order; the box stands between Deselect All and Options.
  ::SetWindowPos(cbShowOnlyAvailable_.Handle(), btnCheckNone_.Handle(), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  menuFile_.Add(actAnalyze_);
  menuFile_.Add(actErase_);
  menuFile_.AddSeparator();
  menuFile_.Add(actExit_);
  menuCheck_.Add(actCheckAll_);
  menuCheck_.Add(actCheckNone_);
  menuEdit_.AddSubmenu(foundation::Text(text::CheckMenu), menuCheck_);
  menuEdit_.AddSeparator();
  menuEdit_.Add(actShowOnlyAvailable_);
  menuEdit_.Add(actOptions_);
  menuHelp_.Add(actHelpTopics_);
  menuHelp_.Add(actHomePage_);
  menuBar_.AddSubmenu(foundation::Text(text::FileMenu), menuFile_);
  menuBar_.AddSubmenu(foundation::Text(text::EditMenu), menuEdit_);
  menuBar_.AddSubmenu(foundation::Text(text::Help), menuHelp_);
  ::SetMenu(Handle(), menuBar_.Handle());
  menuEdit_.SetChecked(actShowOnlyAvailable_, showOnlyAvailable_);
  FitToContent(960, 580);
  BuildTree();
}

Tfrmmain::~Tfrmmain() { ::SetMenu(Handle(), nullptr); }

void Tfrmmain::BuildTree() {
  // The registry holds what was checked last, including areas that this build of the tree leaves out.
  model_->Build(ListAreas(apps_, [](const privacy::AppRule& rule) { return privacy::IsAppPresent(rule); }),
                ReadSelectionText(), showOnlyAvailable_);
  vtreeAreas_.Reload();
  for (const Model::Row& row : model_->Rows()) {
    if (row.area.group) vtreeAreas_.Expand(static_cast<ui::RowId>(&row - model_->Rows().data()));
  }
  lblStatus_.SetText(foundation::Text(text::ItemsChecked, std::to_wstring(CheckedCount())));
  for (size_t i = 0; i < vtreeAreas_.ShownCount(); ++i) {
    if (!model_->At(vtreeAreas_.ShownRow(i)).area.group) {
      vtreeAreas_.Select(vtreeAreas_.ShownRow(i));
      break;
    }
  }
  ShowDescription();
}

void Tfrmmain::ShowDescription() {
  const ui::RowId row = vtreeAreas_.SelectedRow();
  lblDescription_.SetText(row == ui::kNoRow ? std::wstring() : model_->At(row).area.description);
}

int Tfrmmain::CheckedCount() const {
  return static_cast<int>(std::ranges::count_if(model_->Rows(), [](const Model::Row& row) { return row.checked; }));
}

ui::Check Tfrmmain::CheckOf(std::wstring_view id) const {
  const ui::RowId row = RowOf(id);
  return row == ui::kNoRow ? ui::Check::kNone : model_->CheckOf(row);
}

ui::RowId Tfrmmain::RowOf(std::wstring_view id) const {
  for (const Model::Row& row : model_->Rows()) {
    if (row.area.id == id) return static_cast<ui::RowId>(&row - model_->Rows().data());
  }
  return ui::kNoRow;
}

bool Tfrmmain::Shows(std::wstring_view id) const { return RowOf(id) != ui::kNoRow; }

void Tfrmmain::SaveSelection() {
  std::vector<std::wstring> checked;
  for (const Model::Row& row : model_->Rows()) {
    if (row.checked) checked.push_back(row.area.id);
  }
  saved_ = SaveChoice(checked, showOnlyAvailable_);
  lblStatus_.SetText(foundation::Text(text::ItemsChecked, std::to_wstring(checked.size())));
}

void Tfrmmain::vtreeAreasChecked() {
  vtreeAreas_.Invalidate();
  SaveSelection();
}

void Tfrmmain::actCheckAllExecute() {
  for (Model::Row& row : model_->Rows()) row.checked = !row.area.group && row.area.available;
  vtreeAreas_.Refresh();
  SaveSelection();
}

void Tfrmmain::actCheckNoneExecute() {
  for (Model::Row& row : model_->Rows()) row.checked = false;
  vtreeAreas_.Refresh();
  SaveSelection();
}

void Tfrmmain::actShowOnlyAvailableExecute() {
  showOnlyAvailable_ = cbShowOnlyAvailable_.Checked();
  menuEdit_.SetChecked(actShowOnlyAvailable_, showOnlyAvailable_);
  SaveSelection();
  BuildTree();
}

void Tfrmmain::actOptionsExecute() {
  dialogs::Tfrmoptions options(this);
  options.ShowModal();
}

void Tfrmmain::acteraseExecute() {
  SaveSelection();
  // The passes read the choice from the registry: one that could not be written would erase the wrong areas.
  if (!saved_) {
    ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::SelectionUnsaved, platform::ErrorText(saved_))),
                   ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING);
    return;
  }
  const int count = CheckedCount();
  if (count == 0) {
    ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::NothingChecked)),
                   ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING);
    return;
  }
  if (ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::ConfirmErase, std::to_wstring(count))),
                     ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING | MB_YESNOCANCEL) != IDYES) {
    return;
  }
  formats::Strings unused;
  TfrmEraseinf dialog(this, TfrmEraseinf::Mode::kErase, workers_, unused);
  const int result = dialog.Run();
  if (!dialog.Failures().empty()) {
    // Only what was erased counts as erased; the rest is named with its reason.
    ui::MessageBox(Handle(),
                   ui::PlainText(foundation::Text(text::NotErased, L"\n\n" + formats::Join(dialog.Failures(), L"\n"))),
                   ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING);
  } else if (result == IDOK) {
    ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::Erased)),
                   ui::PlainText(foundation::Text(text::Information)), MB_ICONINFORMATION);
  }
}

void Tfrmmain::ActAnalyzeExecute() {
  SaveSelection();
  formats::Strings report;
  TfrmEraseinf dialog(this, TfrmEraseinf::Mode::kAnalyze, workers_, report);
  if (dialog.Run() == IDOK) mmResult_.SetText(formats::Join(report, L"\r\n"));
}

}  // namespace wispen
