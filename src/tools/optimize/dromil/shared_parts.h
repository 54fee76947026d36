// Where Dromil meets the windows that it shares with the startup manager: the rating bar and the information
// panel, and the comment window. This one seam stands between Dromil and them while they are not in the build;
// without them the panel and the bar show nothing and the comment command is unavailable.
#pragma once

#include <functional>
#include <memory>
#include <optional>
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

struct Opinion {
  // 0 optional, 1 should not run, 2 needed, 3 not rated.
  int code = 0;
  std::wstring comment;
};
// Whether the comment window is in the build.
bool CanAskOpinion();
// Shows the comment window for a program with its stored opinion; nothing when the user cancels. Submitting builds
// the page through `submit`.
std::optional<Opinion> AskOpinion(ui::Form& owner, const std::wstring& fileName, const Opinion& stored,
                                  const std::function<void(const Opinion&)>& submit);

}  // namespace dromil
