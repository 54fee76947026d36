// The findings of the last registry scan and the last spyware scan, from the shared result lists: the user unticks
// what the clean must leave alone, opens a finding in the registry editor, or ignores it for good. The two windows
// are one design over two lists.
#pragma once

#include <string>
#include <vector>

#include "foundation/language.h"
#include "foundation/result_lists.h"
#include "ui/form.h"
#include "ui/tree_grid.h"

namespace dialogs {

// The ignore-list entry of a finding: the long root name, the key, a backslash and the value name.
template <class Item>
std::wstring IgnoreEntry(const Item& item);
// Puts the entry into the in-memory list: a line that matches it without case, once a leading ";" is dropped, is
// replaced by it (an entry that was commented out comes back); otherwise it is appended.
void AddToExcludeList(formats::Strings& ignored, std::wstring_view entry);
// Writes the entry as true under the ignore-list key of the suite; the scan reads it back.
Status AddToIgnoreList(std::wstring_view entry);

template <class Item>
class IssueView : public ui::Form {
 public:
  struct Captions {
    foundation::TextId window, line;
    bool valueInTitle;
  };
  IssueView(ui::Window* owner, std::vector<Item>& items, Captions captions);
  ~IssueView() override;

  void actSelectallExecute();
  void actDeselectallExecute();
  void actInverseExecute();
  void actRegeditExecute();
  void actIgnoreExecute();

  ui::TreeGrid& Tree() { return vtreeIssues_; }
  // The upper line of a row.
  std::wstring Title(const Item& item) const;

 private:
  class Model;
  void SetAll(int how);
  bool PaintRow(ui::TreeGridCell& cell);

  std::vector<Item>& items_;
  Captions captions_;
  std::unique_ptr<Model> model_;
  ui::Heading heading_;
  ui::TreeGrid vtreeIssues_;
  ui::Action actSelectall_, actDeselectall_, actInverse_, actRegedit_, actIgnore_;
  ui::Button btnSelectall_, btnDeselectall_, btnInverse_, btnRegedit_, btnIgnore_, btnOK_, btnCancel_;
  ui::Menu menu_;
};

class TfrmRegistry : public IssueView<foundation::RegData> {
 public:
  // Shows foundation::Results().registry.
  explicit TfrmRegistry(ui::Window* owner);
  TfrmRegistry(ui::Window* owner, std::vector<foundation::RegData>& items);
};

class TfrmSpyware : public IssueView<foundation::SpywareData> {
 public:
  // Shows foundation::Results().spyware.
  explicit TfrmSpyware(ui::Window* owner);
  TfrmSpyware(ui::Window* owner, std::vector<foundation::SpywareData>& items);
};

}  // namespace dialogs
