// Where Dromil meets the windows that it shares with the startup manager: the rating bar and the information
// panel. This one seam stands between Dromil and them while they are not in the build; without them the panel and
// the bar show nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/form.h"

namespace dromil {

struct PanelContent {
  std::wstring nameLine, product, company, iconPath;
  int rating = -1;
};

class RatingPanel {
 public:
  explicit RatingPanel(ui::Form& form);
  ~RatingPanel();
  ui::Box Layout();
  void ShowContent(const PanelContent& content);
  void Clear();
  void Show(bool visible);
  bool Visible() const { return visible_; }
  bool Available() const;
  // The band's words, for tests; empty while nothing is shown or without the shared panel.
  std::wstring StatusText() const;
  std::function<void()> OnComment, OnMoreInfo;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  bool visible_ = true;
};

void PaintRatingBar(HDC dc, const RECT& cell, int rating);

}  // namespace dromil
