// Wispen's window: the privacy areas in two levels with check boxes, the user's choice kept in the registry, and
// the analysis and the erasing of the checked areas, each in its progress dialog.
#pragma once

#include <memory>

#include "areas.h"
#include "erase_dialog.h"
#include "ui/form.h"
#include "ui/splitter.h"
#include "ui/tree_grid.h"

namespace wispen {

class Tfrmmain : public ui::Form {
 public:
  explicit Tfrmmain(Workers workers = Workers::System(), std::vector<engines::privacy::AppRule> apps = Load());
  ~Tfrmmain() override;
  static std::vector<engines::privacy::AppRule> Load();

  void acteraseExecute();
  void ActAnalyzeExecute();
  void actCheckAllExecute();
  void actCheckNoneExecute();
  void actShowOnlyAvailableExecute();
  void actOptionsExecute();
  // After the user changed a check box.
  void vtreeAreasChecked();

  ui::TreeGrid& Tree() { return vtreeAreas_; }
  std::wstring StatusText() const { return lblStatus_.Text(); }
  std::wstring Report() const { return mmResult_.Text(); }
  // The rows as shown, by area id; a group's check follows its areas.
  ui::Check CheckOf(std::wstring_view id) const;
  bool Shows(std::wstring_view id) const;
  ui::RowId RowOf(std::wstring_view id) const;

 private:
  class Model;
  void BuildTree();
  void SaveSelection();
  void ShowDescription();
  int CheckedCount() const;

  Workers workers_;
  std::vector<engines::privacy::AppRule> apps_;
  std::unique_ptr<Model> model_;
  bool showOnlyAvailable_;
  Status saved_;
  ui::Heading heading_;
  ui::TreeGrid vtreeAreas_;
  ui::Label lblDescription_;
  ui::Edit mmResult_;
  // Under the report, as the description stands under the areas: until the first analysis the report is empty.
  ui::Label lblResult_;
  std::unique_ptr<ui::Splitter> split_;
  ui::Action actErase_, actAnalyze_, actCheckAll_, actCheckNone_, actOptions_, actHelp_, actShowOnlyAvailable_,
      actExit_, actHelpTopics_, actHomePage_;
  // File, Edit and Help: the buttons' actions once more, for the keyboard.
  ui::Menu menuBar_{true}, menuFile_, menuEdit_, menuCheck_, menuHelp_;
  ui::Button btnCheckAll_, btnCheckNone_, btnOptions_, btnHelp_, btnAnalyze_, btnErase_, btnClose_;
  ui::CheckBox cbShowOnlyAvailable_;
  ui::Label lblStatus_;
};

}  // namespace wispen
