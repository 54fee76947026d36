// The details of one process: what it is and where it comes from, and the modules that it has loaded.
#pragma once

#include <string>
#include <vector>

#include "process_model.h"
#include "ui/form.h"
#include "ui/tabs.h"
#include "ui/tree_grid.h"

namespace dromil {

struct DetailRow {
  std::wstring name, value;
  bool heading = false;
};
// The general page of a process; the parent is looked up in the same list.
std::vector<DetailRow> GeneralRows(const ProcessList& list, const ProcessRecord& record);

struct ModuleRow {
  std::wstring name, path;
};
// The modules of a process but its program; empty when they cannot be listed.
std::vector<ModuleRow> ModulesOf(uint32_t processId);

class Tfrmdlls : public ui::Form {
 public:
  explicit Tfrmdlls(ui::Window& owner);
  ~Tfrmdlls() override;
  // Shows the process of `processId` from the list, or empties both pages when it is not listed.
  void ShowProcess(const ProcessList& list, uint32_t processId);
  uint32_t ProcessId() const { return processId_; }
  const std::vector<DetailRow>& General() const { return general_; }
  const std::vector<ModuleRow>& Modules() const { return modules_; }
  ui::Tabs& Pages() { return pages_; }
  ui::TreeGrid& ModuleGrid() { return lvModules_; }

 private:
  class GeneralModel;
  class ModuleModel;
  void ModuleSelected();

  uint32_t processId_ = 0;
  std::vector<DetailRow> general_;
  std::vector<ModuleRow> modules_;
  std::unique_ptr<GeneralModel> generalModel_;
  std::unique_ptr<ModuleModel> moduleModel_;
  ui::Action actproperties_;
  ui::Tabs pages_;
  ui::TreeGrid lvGeneral_, lvModules_;
  ui::Label lbProduct_, lbDescription_;
  ui::Button btnProperties_, btnClose_;
};

}  // namespace dromil
