#include "shared_parts.h"

#if __has_include("dialogs/rating/info_panel.h")
#define DROMIL_SHARED_PANEL 1
#include "dialogs/rating/info_panel.h"
#include "dialogs/rating/rating.h"
#endif

namespace dromil {

#ifdef DROMIL_SHARED_PANEL
struct RatingPanel::Parts {
  explicit Parts(ui::Form& form) : panel(form) {}
  dialogs::InfoPanel panel;
};

RatingPanel::RatingPanel(ui::Form& form) : parts_(std::make_unique<Parts>(form)) {
  parts_->panel.OnComment = [this] {
    if (OnComment) OnComment();
  };
  parts_->panel.OnMoreInfo = [this] {
    if (OnMoreInfo) OnMoreInfo();
  };
}
RatingPanel::~RatingPanel() = default;
ui::Box RatingPanel::Layout() { return parts_->panel.Layout(); }
void RatingPanel::ShowContent(const PanelContent& content) {
  parts_->panel.ShowFacts({content.nameLine, content.product, content.company, content.rating},
                          dialogs::LargeIconOf(content.iconPath));
}
void RatingPanel::Clear() { parts_->panel.Clear(); }
void RatingPanel::Show(bool visible) {
  visible_ = visible;
  parts_->panel.Show(visible);
}
bool RatingPanel::Available() const { return true; }
std::wstring RatingPanel::StatusText() const { return parts_->panel.StatusText(); }
void PaintRatingBar(HDC dc, const RECT& cell, int rating) { dialogs::PaintRatingBar(dc, cell, rating); }
#else
struct RatingPanel::Parts {};
RatingPanel::RatingPanel(ui::Form&) {}
RatingPanel::~RatingPanel() = default;
ui::Box RatingPanel::Layout() { return ui::Row({}); }
void RatingPanel::ShowContent(const PanelContent&) {}
void RatingPanel::Clear() {}
void RatingPanel::Show(bool visible) { visible_ = visible; }
bool RatingPanel::Available() const { return false; }
std::wstring RatingPanel::StatusText() const { return {}; }
void PaintRatingBar(HDC, const RECT&, int) {}
#endif

}  // namespace dromil
