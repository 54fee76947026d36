#include "dialogs/views/issue_views.h"

#include "dialogs/texts.h"
#include "dialogs/views/regjump.h"
#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/registry.h"
#include "ui/message_box.h"

namespace dialogs {
namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
enum { kTick, kUntick, kInvert };

// The key with its root. The registry scan writes its paths with a leading backslash, the spyware scan without one.
std::wstring KeyText(HKEY root, std::wstring_view key) {
  return platform::RootKeyToName(root) + (key.starts_with(L'\\') ? L"" : L"\\") + std::wstring(key);
}

}  // namespace

template <class Item>
std::wstring IgnoreEntry(const Item& item) {
  return KeyText(item.root, item.key) + L"\\" + item.valueName;
}
template std::wstring IgnoreEntry(const foundation::RegData&);
template std::wstring IgnoreEntry(const foundation::SpywareData&);

void AddToExcludeList(formats::Strings& ignored, std::wstring_view entry) {
  const std::wstring wanted = formats::Upper(entry);
  for (std::wstring& line : ignored) {
    std::wstring_view plain = line;
    if (plain.starts_with(L';')) plain.remove_prefix(1);
    if (formats::Upper(plain) == wanted) {
      line = entry;
      return;
    }
  }
  ignored.emplace_back(entry);
}

Status AddToIgnoreList(std::wstring_view entry) {
  auto key =
      platform::RegKey::Create(HKEY_CURRENT_USER, std::wstring(foundation::kSettingsRoot) + L"\\Mendary\\IgnoreList");
  if (!key) return key.Error();
  return key->WriteBool(entry, true);
}

template <class Item>
class IssueView<Item>::Model : public ui::ListModel {
 public:
  explicit Model(IssueView& view) : view_(view) {}
  std::size_t Count() override { return view_.items_.size(); }
  std::wstring Text(ui::RowId row, int) override { return view_.Title(view_.items_[row]); }
  ui::Check CheckOf(ui::RowId row) override {
    return view_.items_[row].checked ? ui::Check::kChecked : ui::Check::kUnchecked;
  }
  // The flag is the clean's own: a tick counts at once, without an OK.
  void SetCheck(ui::RowId row, ui::Check check) override { view_.items_[row].checked = check == ui::Check::kChecked; }

 private:
  IssueView& view_;
};

template <class Item>
IssueView<Item>::IssueView(ui::Window* owner, std::vector<Item>& items, Captions captions)
    : ui::Form(owner, {}, Kind::kDialog, true),
      items_(items),
      captions_(captions),
      model_(std::make_unique<Model>(*this)),
      heading_(*this, ui::ProgramIcon(32), {}, {}, 520),
      vtreeIssues_(*this, *model_, {.tree = false, .multipleSelection = true, .header = false}),
      btnSelectall_(*this),
      btnDeselectall_(*this),
      btnInverse_(*this),
      btnRegedit_(*this),
      btnIgnore_(*this),
      btnOK_(*this),
      btnCancel_(*this) {
  SetText(ui::PlainText(foundation::Text(captions.window)));
  heading_.SetTexts(foundation::Text(captions.window), foundation::Text(captions.line));
  vtreeIssues_.SetColumns({{.caption = {}, .width = 400, .fills = true}});
  // Two lines: the key above, what is wrong with it below.
  vtreeIssues_.SetRowHeight(vtreeIssues_.LineHeight() * 2 + ui::Scale(8));
  vtreeIssues_.OnPaintCell = [this](ui::TreeGridCell& cell) { return PaintRow(cell); };

  const std::pair<ui::Action*, foundation::TextId> captionsOf[] = {{&actSelectall_, text::CheckAll},
                                                                   {&actDeselectall_, text::CheckNone},
                                                                   {&actInverse_, text::CheckInvert},
                                                                   {&actRegedit_, text::OpenInRegedit},
                                                                   {&actIgnore_, text::Ignore}};
  for (const auto& [action, id] : captionsOf) {
    action->SetCaption(foundation::Text(id));
    AddAction(*action);
  }
  actSelectall_.OnExecute([this] { actSelectallExecute(); });
  actDeselectall_.OnExecute([this] { actDeselectallExecute(); });
  actInverse_.OnExecute([this] { actInverseExecute(); });
  actRegedit_.OnExecute([this] { actRegeditExecute(); });
  actIgnore_.OnExecute([this] { actIgnoreExecute(); });
  const auto anySelected = [this] { return vtreeIssues_.SelectedRow() != ui::kNoRow; };
  actRegedit_.EnabledWhile(anySelected);
  actIgnore_.EnabledWhile(anySelected);
  btnSelectall_.SetAction(actSelectall_);
  btnDeselectall_.SetAction(actDeselectall_);
  btnInverse_.SetAction(actInverse_);
  btnRegedit_.SetAction(actRegedit_);
  btnIgnore_.SetAction(actIgnore_);
  for (ui::Action* action : {&actRegedit_, &actIgnore_}) menu_.Add(*action);
  menu_.AddSeparator();
  for (ui::Action* action : {&actSelectall_, &actDeselectall_, &actInverse_}) menu_.Add(*action);
  vtreeIssues_.OnContextMenu = [this](POINT screen) { menu_.Popup(*this, screen); };
  vtreeIssues_.OnDoubleClick = [this](ui::RowId) { actRegeditExecute(); };

  btnOK_.SetText(foundation::Text(text::Ok));
  btnCancel_.SetText(foundation::Text(text::Cancel));
  btnOK_.modalResult = IDOK;
  btnCancel_.modalResult = IDCANCEL;
  SetDefaultButton(btnOK_);
  SetCancelButton(btnCancel_);
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(vtreeIssues_),
                        ui::Row({btnSelectall_, btnDeselectall_, btnInverse_, ui::Gap{}, btnRegedit_, btnIgnore_}),
                        ui::Row({ui::Gap{}, btnOK_, btnCancel_})},
                       9));
  FitToContent(640, 460);
}

template <class Item>
IssueView<Item>::~IssueView() = default;

template <class Item>
std::wstring IssueView<Item>::Title(const Item& item) const {
  std::wstring title = ui::PlainText(foundation::Text(text::KeyPrefix)) + L" " + KeyText(item.root, item.key);
  if (captions_.valueInTitle && !item.valueName.empty()) title += L": " + item.valueName;
  return title;
}

template <class Item>
bool IssueView<Item>::PaintRow(ui::TreeGridCell& cell) {
  const Item& item = items_[cell.row];
  const int half = (cell.bounds.bottom - cell.bounds.top) / 2;
  const RECT upper{cell.bounds.left, cell.bounds.top, cell.bounds.right - ui::Scale(4), cell.bounds.top + half};
  const RECT lower{upper.left, upper.bottom, upper.right, cell.bounds.bottom};
  ui::DrawCellText(cell.dc, upper, cell.text, cell.colour, cell.font);
  ui::DrawCellText(cell.dc, lower, item.description, cell.selected ? cell.colour : kGrey, cell.font);
  return true;
}

template <class Item>
void IssueView<Item>::SetAll(int how) {
  for (Item& item : items_) item.checked = how == kTick ? true : how == kUntick ? false : !item.checked;
  vtreeIssues_.Refresh();
}

template <class Item>
void IssueView<Item>::actSelectallExecute() {
  SetAll(kTick);
}
template <class Item>
void IssueView<Item>::actDeselectallExecute() {
  SetAll(kUntick);
}
template <class Item>
void IssueView<Item>::actInverseExecute() {
  SetAll(kInvert);
}

template <class Item>
void IssueView<Item>::actRegeditExecute() {
  const ui::RowId row = vtreeIssues_.SelectedRow();
  if (row == ui::kNoRow) return;
  const Item& item = items_[row];
  const std::wstring key = KeyText(item.root, item.key);
  std::wstring value;
  if (item.kind == foundation::IssueKind::kValue) value = item.valueName.empty() ? L"(Default)" : item.valueName;
  JumpToRegistryKey(key, value);
}

template <class Item>
void IssueView<Item>::actIgnoreExecute() {
  const ui::RowId row = vtreeIssues_.SelectedRow();
  if (row == ui::kNoRow) return;
  if (ui::MessageBox(Handle(), ui::PlainText(foundation::Text(text::ConfirmIgnore)),
                     ui::PlainText(foundation::Text(text::Warning)), MB_ICONWARNING | MB_YESNO) != IDYES) {
    return;
  }
  const std::wstring entry = IgnoreEntry(items_[row]);
  AddToExcludeList(foundation::Results().exclusions.ignoredIssues, entry);
  // Without the key the entry holds for this run only; the scan is told by the in-memory list meanwhile.
  Ignore(AddToIgnoreList(entry));
  items_.erase(items_.begin() + row);
  vtreeIssues_.Reload();
}

template class IssueView<foundation::RegData>;
template class IssueView<foundation::SpywareData>;

TfrmRegistry::TfrmRegistry(ui::Window* owner) : TfrmRegistry(owner, foundation::Results().registry) {}
TfrmRegistry::TfrmRegistry(ui::Window* owner, std::vector<foundation::RegData>& items)
    : IssueView(owner, items, {text::RegistryIssues, text::RegistryLine, false}) {}

TfrmSpyware::TfrmSpyware(ui::Window* owner) : TfrmSpyware(owner, foundation::Results().spyware) {}
TfrmSpyware::TfrmSpyware(ui::Window* owner, std::vector<foundation::SpywareData>& items)
    : IssueView(owner, items, {text::Spyware, text::SpywareLine, true}) {}

}  // namespace dialogs
