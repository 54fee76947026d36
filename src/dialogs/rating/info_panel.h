// The information panel below a list of rated programs: the program's large icon, its name line, product and
// company, and its rating band with the links to the user's opinion and to the library page. The form owns the
// panel's controls, as every control is a child of its form; the panel places them through its Layout.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "ui/form.h"

namespace dialogs {

struct PanelFacts {
  std::wstring nameLine;
  // Empty when the program names none.
  std::wstring product, company;
  int rating = -1;
};

// "Product: X", or the word for unknown when there is none; the same for the company.
std::wstring ProductLine(std::wstring_view product);
std::wstring CompanyLine(std::wstring_view company);
// The shell's large icon of a file; a null handle when it has none.
platform::IconHandle LargeIconOf(std::wstring_view path);

class InfoPanel {
 public:
  explicit InfoPanel(ui::Form& form);
  ui::Box Layout();

  // Shows the facts and takes the icon (which may be null).
  void ShowFacts(const PanelFacts& facts, platform::IconHandle icon);
  // Nothing selected: the lines are empty and the band and links are hidden.
  void Clear();
  // Shows or hides all of the panel's controls.
  void Show(bool visible);
  bool Visible() const { return visible_; }
  // The texts, for a caption change.
  void SetCaptions();
  // Without a comment window the link to it is left out.
  void OfferComment(bool offered);

  std::function<void()> OnComment, OnMoreInfo;

  std::wstring NameLine() const { return lblname_.Text(); }
  std::wstring ProductText() const { return lblproduct_.Text(); }
  std::wstring CompanyText() const { return lblcompany_.Text(); }
  std::wstring StatusText() const { return lbstatus_.Text(); }
  // 1 to 5, or 0 while nothing is shown.
  int BandPicture() const { return picture_; }
  HWND CommentLink() const { return lbcomment_.Handle(); }

 private:
  void ShowBand(bool visible);

  ui::Form& form_;
  ui::Picture imgIcon_, imgstatus_;
  ui::Label lblname_, lblproduct_, lblcompany_, lbstatus_, lbcomment_, lbmoreinfo_;
  platform::IconHandle icon_;
  int picture_ = 0;
  bool visible_ = true, commentOffered_ = true;
};

}  // namespace dialogs
