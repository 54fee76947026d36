#include "dialogs/tracks/tracks_window.h"

#include <commctrl.h>

#include "dialogs/texts.h"
#include "foundation/texts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "ui/message_box.h"

namespace dialogs {

namespace privacy = engines::privacy;

// Rows 0 to 3 are the groups; the areas follow them, each with its group.
class TfrmPrivacy::Model : public ui::TreeGridModel {
 public:
  struct Area {
    std::wstring id, name, description;
    size_t group;
    bool checked;
  };

  explicit Model(privacy::SelectionStore store) {
    const privacy::NameSet selected = privacy::ReadSelection(store);
    const auto groups = privacy::SectionGroups();
    children_.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      groups_.push_back({std::wstring(groups[g].id), ui::PlainText(foundation::Text(groups[g].name)),
                         ui::PlainText(foundation::Text(groups[g].description))});
      const auto add = [&](std::wstring id, std::wstring name, std::wstring description) {
        const bool checked = selected.contains(id);
        children_[g].push_back(static_cast<ui::RowId>(groups.size() + areas_.size()));
        areas_.push_back({std::move(id), std::move(name), std::move(description), g, checked});
      };
      if (groups[g].sections.empty()) {
        // The applications that are on this computer.
        for (const auto& rule : privacy::LoadAppRules(platform::ProgramFolder())) {
          if (privacy::IsAppPresent(rule)) add(rule.AreaId(), rule.name, rule.description);
        }
      }
      for (const auto& section : groups[g].sections) {
        // The junk areas belong to the one-click junk clean and the track eraser only.
        if (section.erasersOnly) continue;
        add(std::wstring(section.id), ui::PlainText(foundation::Text(section.name)),
            ui::PlainText(foundation::Text(section.description)));
      }
    }
  }
  bool IsGroup(ui::RowId row) const { return row < groups_.size(); }
  const Area& AreaOf(ui::RowId row) const { return areas_[row - groups_.size()]; }
  const std::vector<Area>& Areas() const { return areas_; }
  std::wstring DescriptionOf(ui::RowId row) const {
    return IsGroup(row) ? groups_[row].description : AreaOf(row).description;
  }

  std::size_t ChildCount(ui::RowId parent) override {
    if (parent == ui::kNoRow) return groups_.size();
    return IsGroup(parent) ? children_[parent].size() : 0;
  }
  ui::RowId Child(ui::RowId parent, std::size_t index) override {
    return parent == ui::kNoRow ? static_cast<ui::RowId>(index) : children_[parent][index];
  }
  ui::RowId Parent(ui::RowId row) override {
    return IsGroup(row) ? ui::kNoRow : static_cast<ui::RowId>(AreaOf(row).group);
  }
  std::wstring Text(ui::RowId row, int) override { return IsGroup(row) ? groups_[row].name : AreaOf(row).name; }
  int Icon(ui::RowId row) override { return IsGroup(row) ? static_cast<int>(row) : -1; }
  ui::Check CheckOf(ui::RowId row) override {
    if (IsGroup(row)) return ui::ChildrenCheck(*this, row);
    return AreaOf(row).checked ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  void SetCheck(ui::RowId row, ui::Check check) override {
    if (!IsGroup(row)) areas_[row - groups_.size()].checked = check == ui::Check::kChecked;
  }

 private:
  struct Group {
    std::wstring id, name, description;
  };
  std::vector<Group> groups_;
  std::vector<std::vector<ui::RowId>> children_;
  std::vector<Area> areas_;
};

TfrmPrivacy::TfrmPrivacy(ui::Window* owner, privacy::SelectionStore store, std::optional<std::wstring> report)
    : ui::Form(owner, {}, Kind::kDialog, true),
      store_(store),
      model_(std::make_unique<Model>(store)),
      lblTracks_(*this, {}, 360),
      vtreeAreas_(*this, *model_, {.tree = true, .header = false}),
      mmDesc_(*this, ui::Edit::kReadOnlyText),
      mmReport_(*this, ui::Edit::kReadOnlyText),
      btnOK_(*this),
      btnCancel_(*this) {
  SetText(ui::PlainText(foundation::Text(text::PrivacyTracks)));
  lblTracks_.SetText(foundation::Text(text::TracksLine));
  btnOK_.SetText(foundation::Text(text::Ok));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  vtreeAreas_.SetColumns({{.caption = {}, .width = 260, .fills = true}});
  vtreeAreas_.OnSelectionChanged = [this] { vtreeAreasChange(); };
  vtreeAreas_.OnChecked = [this](ui::RowId) { vtreeAreas_.Invalidate(); };
  groupImages_.Reset(::ImageList_Create(ui::Scale(16), ui::Scale(16), ILC_COLOR32 | ILC_MASK, 4, 0));
  for (const wchar_t* image : {L"tracks-windows", L"tracks-browser", L"tracks-applications", L"tracks-web"}) {
    ::ImageList_AddIcon(groupImages_.Get(), ui::NamedIcon(image, 16));
  }
  vtreeAreas_.SetImages(groupImages_.Get());
  // Groups stand in bold with their picture, and stay open.
  vtreeAreas_.OnPaintCell = [this](ui::TreeGridCell& cell) {
    cell.bold = model_->IsGroup(cell.row);
    return false;
  };
  vtreeAreas_.OnCollapsing = [this](ui::RowId row) { return !model_->IsGroup(row); };
  btnOK_.OnClick = [this] { btnOKClick(); };
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOK_);
  SetCancelButton(btnCancel_);
  vtreeAreas_.Reload();
  for (ui::RowId group = 0; group < privacy::SectionGroups().size(); ++group) vtreeAreas_.Expand(group);
  ui::Item areas = ui::Column({ui::Stretch(vtreeAreas_), mmDesc_});
  if (report) {
    mmReport_.SetText(*report);
    split_ = std::make_unique<ui::Splitter>(*this, true, mmReport_, areas, ui::Splitter::Side::kSecond, 300);
    SetLayout(ui::Column({lblTracks_, ui::Stretch(*split_), ui::Row({ui::Gap{}, btnOK_, btnCancel_})}, 9));
    FitToContent(700, 460);
  } else {
    mmReport_.Show(false);
    SetLayout(ui::Column({lblTracks_, ui::Stretch(areas), ui::Row({ui::Gap{}, btnOK_, btnCancel_})}, 9));
    FitToContent(380, 460);
  }
  // The first area, with its description.
  if (!model_->Areas().empty()) {
    for (size_t i = 0; i < vtreeAreas_.ShownCount(); ++i) {
      if (!model_->IsGroup(vtreeAreas_.ShownRow(i))) {
        vtreeAreas_.Select(vtreeAreas_.ShownRow(i));
        break;
      }
    }
  }
  vtreeAreasChange();
}

TfrmPrivacy::~TfrmPrivacy() = default;

ui::Check TfrmPrivacy::CheckOf(ui::RowId row) const { return model_->CheckOf(row); }

void TfrmPrivacy::vtreeAreasChange() {
  const ui::RowId row = vtreeAreas_.SelectedRow();
  mmDesc_.SetText(row == ui::kNoRow ? std::wstring() : model_->DescriptionOf(row));
}

void TfrmPrivacy::btnOKClick() {
  std::vector<std::pair<std::wstring, bool>> ids;
  for (const auto& area : model_->Areas()) ids.emplace_back(area.id, area.checked);
  if (Status written = privacy::WriteSelection(store_, ids); !written) {
    ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::SelectionNotSaved, platform::ErrorText(written))),
                   ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING);
    return;
  }
  Close(IDOK);
}

}  // namespace dialogs
