#include "details_window.h"

#include "formats/strings.h"
#include "foundation/file_info.h"
#include "foundation/tool_services.h"
#include "platform/files.h"
#include "platform/handle.h"
#include "platform/locale.h"
#include "platform/shell.h"
#include "texts.h"
#include "ui/message_box.h"
// After <windows.h>, which platform/win.h brings.
#include <tlhelp32.h>

namespace dromil {
namespace {

std::wstring Caption(foundation::TextId id) { return ui::PlainText(foundation::Text(id)); }

std::wstring Bytes(uint64_t bytes) {
  const std::wstring digits = std::to_wstring(bytes), thousands = platform::UserNumberSeparators().thousands;
  std::wstring grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += thousands;
    grouped += digits[i];
  }
  return grouped + L" Byte";
}

}  // namespace

std::vector<DetailRow> GeneralRows(const ProcessList& list, const ProcessRecord& record) {
  std::vector<DetailRow> rows = {
      {Caption(text::ProcessHeading), {}, true},
      {Caption(text::ProcessId), std::to_wstring(record.processId)},
      {Caption(text::FileName), record.fileName},
      {Caption(text::Arguments), formats::Trim(record.arguments)},
      {Caption(text::Folder), platform::ParentFolder(record.imagePath)},
      {Caption(text::Threads), std::to_wstring(record.threadCount)},
      {Caption(text::Priority), Caption(PriorityTextId(record.basePriority))},
      {Caption(text::Memory), Bytes(record.workingSet)},
  };
  const ProcessRecord* parent = nullptr;
  for (const ProcessRecord& candidate : list.records) {
    // A process that started after this one cannot be its parent: the parent ended and its id was given again.
    if (candidate.processId == record.parentProcessId && candidate.processId != record.processId &&
        (candidate.creationTime == 0 || record.creationTime == 0 || candidate.creationTime <= record.creationTime)) {
      parent = &candidate;
      break;
    }
  }
  if (parent) {
    rows.push_back({Caption(text::ParentStarted), CellText(*parent, kStarted, {})});
    if (record.processId != 0) {
      rows.push_back({Caption(text::ParentProcess), parent->displayName + L" (" + parent->fileName + L")"});
    }
  }
  if (platform::FileExists(record.imagePath)) {
    rows.push_back({});
    rows.push_back({Caption(text::VersionInformation), {}, true});
    const bool service = parent && formats::SameText(parent->fileName, L"services.exe");
    rows.push_back({Caption(text::FileType),
                    service ? Caption(text::WindowsService) : foundation::GetFileTypeName(record.imagePath)});
    const foundation::FileInfo info = foundation::GetFileInfo(record.imagePath).value_or(foundation::FileInfo{});
    const std::wstring* strings[] = {
        &info.companyName,     &info.fileDescription,  &info.fileVersion, &info.internalName,   &info.legalCopyright,
        &info.legalTrademarks, &info.originalFileName, &info.productName, &info.productVersion, &info.comments};
    for (int i = 0; i < 10; ++i) {
      rows.push_back({Caption({text::FirstVersionCaption.value + i}), *strings[i]});
    }
  }
  return rows;
}

std::vector<ModuleRow> ModulesOf(uint32_t processId) {
  std::vector<ModuleRow> rows;
  const platform::FileHandle modules(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId));
  if (!modules) return rows;
  MODULEENTRY32W module{sizeof module};
  // The first module is the program itself, which the general page shows.
  for (BOOL more = ::Module32FirstW(modules.Get(), &module) && ::Module32NextW(modules.Get(), &module); more;
       more = ::Module32NextW(modules.Get(), &module)) {
    rows.push_back({module.szModule, module.szExePath});
  }
  return rows;
}

class Tfrmdlls::GeneralModel : public ui::TreeGridModel {
 public:
  explicit GeneralModel(const std::vector<DetailRow>& rows) : rows_(rows) {}
  std::size_t ChildCount(ui::RowId parent) override { return parent == ui::kNoRow ? rows_.size() : 0; }
  ui::RowId Child(ui::RowId, std::size_t index) override { return static_cast<ui::RowId>(index); }
  ui::RowId Parent(ui::RowId) override { return ui::kNoRow; }
  bool HasChildren(ui::RowId) override { return false; }
  std::wstring Text(ui::RowId row, int column) override {
    return row < rows_.size() ? (column == 0 ? rows_[row].name : rows_[row].value) : std::wstring();
  }
  bool Heading(ui::RowId row) const { return row < rows_.size() && rows_[row].heading; }

 private:
  const std::vector<DetailRow>& rows_;
};

class Tfrmdlls::ModuleModel : public ui::TreeGridModel {
 public:
  explicit ModuleModel(std::vector<ModuleRow>& rows) : rows_(rows) {}
  std::size_t ChildCount(ui::RowId parent) override { return parent == ui::kNoRow ? rows_.size() : 0; }
  ui::RowId Child(ui::RowId, std::size_t index) override { return static_cast<ui::RowId>(index); }
  ui::RowId Parent(ui::RowId) override { return ui::kNoRow; }
  bool HasChildren(ui::RowId) override { return false; }
  std::wstring Text(ui::RowId row, int column) override {
    return row < rows_.size() ? (column == 0 ? rows_[row].name : rows_[row].path) : std::wstring();
  }
  void Sort(int column, bool ascending) override {
    std::stable_sort(rows_.begin(), rows_.end(), [&](const ModuleRow& a, const ModuleRow& b) {
      const int compared = formats::CompareText(column == 0 ? a.name : a.path, column == 0 ? b.name : b.path);
      return ascending ? compared < 0 : compared > 0;
    });
  }

 private:
  std::vector<ModuleRow>& rows_;
};

Tfrmdlls::Tfrmdlls(ui::Window& owner)
    : ui::Form(&owner, Caption(text::Details), Kind::kDialog, true),
      generalModel_(std::make_unique<GeneralModel>(general_)),
      moduleModel_(std::make_unique<ModuleModel>(modules_)),
      pages_(*this),
      lvGeneral_(*this, *generalModel_, {.tree = false}),
      lvModules_(*this, *moduleModel_, {.tree = false}),
      lbProduct_(*this),
      lbDescription_(*this),
      btnProperties_(*this),
      btnClose_(*this, foundation::Text(text::Close)) {
  lvGeneral_.SetColumns({{Caption(text::Property), 150, ui::Align::kLeft, true, true, false, false},
                         {Caption(text::Value), 260, ui::Align::kLeft, true, true, true, false}});
  lvModules_.SetColumns(
      {{Caption(text::ColumnName), 150}, {Caption(text::ColumnPath), 260, ui::Align::kLeft, true, true, true}});
  lvModules_.SetEmptyText(Caption(text::NoModules));
  lvGeneral_.OnPaintCell = [this](ui::TreeGridCell& cell) {
    cell.bold = generalModel_->Heading(cell.row);
    return false;
  };
  lvModules_.OnSelectionChanged = [this] { ModuleSelected(); };
  actproperties_.SetCaption(foundation::Text(text::Properties));
  actproperties_.EnabledWhile([this] { return lvModules_.SelectedRow() != ui::kNoRow && pages_.Selected() == 1; });
  actproperties_.OnExecute([this] {
    const ui::RowId row = lvModules_.SelectedRow();
    if (row < modules_.size()) Ignore(platform::ShowFileProperties(modules_[row].path, Handle()));
  });
  AddAction(actproperties_);
  btnProperties_.SetAction(actproperties_);
  btnClose_.OnClick = [this] { Close(); };
  SetCancelButton(btnClose_);
  pages_.Add(Caption(text::GeneralPage), ui::Column({ui::Stretch(lvGeneral_)}));
  pages_.Add(Caption(text::ModulesPage),
             ui::Column({ui::Stretch(lvModules_), lbProduct_, lbDescription_, ui::Row({ui::Gap{}, btnProperties_})}));
  SetLayout(ui::Column({ui::Stretch(pages_), ui::Row({ui::Gap{}, btnClose_})}, 9));
  FitToContent(480, 440);
}

Tfrmdlls::~Tfrmdlls() = default;

void Tfrmdlls::ShowProcess(const ProcessList& list, uint32_t processId) {
  processId_ = processId;
  general_.clear();
  modules_.clear();
  for (const ProcessRecord& record : list.records) {
    if (record.processId != processId) continue;
    general_ = GeneralRows(list, record);
    if (processId != 0) modules_ = ModulesOf(processId);
    break;
  }
  lvGeneral_.Reload();
  lvModules_.Reload();
  lbProduct_.SetText({});
  lbDescription_.SetText({});
}

void Tfrmdlls::ModuleSelected() {
  const ui::RowId row = lvModules_.SelectedRow();
  if (row >= modules_.size()) return;
  const foundation::FileInfo info = foundation::GetFileInfo(modules_[row].path).value_or(foundation::FileInfo{});
  const std::wstring unknown = L"-";
  lbProduct_.SetText(foundation::Text(text::ModuleProduct, info.productName.empty() ? unknown : info.productName));
  lbDescription_.SetText(
      foundation::Text(text::ModuleDescription, info.fileDescription.empty() ? unknown : info.fileDescription));
  Arrange();
}

}  // namespace dromil
