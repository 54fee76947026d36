// The choice of privacy areas whose tracks are erased, kept as a selection key; optionally beside the report of
// the last privacy scan.
#pragma once

#include <optional>

#include "engines/privacy/sections.h"
#include "platform/handle.h"
#include "ui/form.h"
#include "ui/splitter.h"
#include "ui/tree_grid.h"

namespace dialogs {

class TfrmPrivacy : public ui::Form {
 public:
  // `report`: the scan's report, shown beside the areas; without it the areas take the whole width.
  TfrmPrivacy(ui::Window* owner, engines::privacy::SelectionStore store,
              std::optional<std::wstring> report = std::nullopt);
  ~TfrmPrivacy() override;

  void btnOKClick();
  void vtreeAreasChange();

  ui::TreeGrid& Tree() { return vtreeAreas_; }
  std::wstring Description() const { return mmDesc_.Text(); }
  // As the row's box shows it; a group's follows its areas.
  ui::Check CheckOf(ui::RowId row) const;

 private:
  class Model;

  engines::privacy::SelectionStore store_;
  std::unique_ptr<Model> model_;
  // One picture per group, in the groups' order.
  platform::Owned<platform::detail::NullTraits<HIMAGELIST, ::ImageList_Destroy>> groupImages_;
  ui::Label lblTracks_;
  ui::TreeGrid vtreeAreas_;
  ui::Edit mmDesc_, mmReport_;
  std::unique_ptr<ui::Splitter> split_;
  ui::Button btnOK_, btnCancel_;
};

}  // namespace dialogs
