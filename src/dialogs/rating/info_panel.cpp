#include "dialogs/rating/info_panel.h"

#include <shellapi.h>

#include "dialogs/rating/rating.h"
#include "dialogs/rating/texts.h"

namespace dialogs {

std::wstring ProductLine(std::wstring_view product) {
  return foundation::Text(text::Product) + L" " +
         (product.empty() ? foundation::Text(text::Unknown) : std::wstring(product));
}

std::wstring CompanyLine(std::wstring_view company) {
  return foundation::Text(text::Company) + L" " +
         (company.empty() ? foundation::Text(text::Unknown) : std::wstring(company));
}

platform::IconHandle LargeIconOf(std::wstring_view path) {
  if (path.empty()) return {};
  SHFILEINFOW info{};
  const std::wstring file(path);
  if (!::SHGetFileInfoW(file.c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON)) return {};
  return platform::IconHandle(info.hIcon);
}

InfoPanel::InfoPanel(ui::Form& form)
    : form_(form),
      imgIcon_(form, nullptr, 32),
      imgstatus_(form, nullptr, 16),
      lblname_(form),
      lblproduct_(form),
      lblcompany_(form),
      lbstatus_(form),
      lbcomment_(form),
      lbmoreinfo_(form) {
  lblname_.SetFont(ui::Font(ui::FontKind::kBold));
  lbcomment_.MakeLink([this] {
    if (OnComment) OnComment();
  });
  lbmoreinfo_.MakeLink([this] {
    if (OnMoreInfo) OnMoreInfo();
  });
  SetCaptions();
  Clear();
}

ui::Box InfoPanel::Layout() {
  return ui::Row({imgIcon_, ui::Stretch(ui::Column(
                                {lblname_, lblproduct_, lblcompany_,
                                 ui::Row({imgstatus_, lbstatus_, ui::Space{3}, lbcomment_, ui::Space{3}, lbmoreinfo_})},
                                3))},
                 10);
}

void InfoPanel::SetCaptions() {
  lbcomment_.SetText(foundation::Text(text::CommentLink));
  lbmoreinfo_.SetText(foundation::Text(text::MoreInformation));
}

void InfoPanel::ShowFacts(const PanelFacts& facts, platform::IconHandle icon) {
  icon_ = std::move(icon);
  imgIcon_.SetIcon(icon_.Get());
  lblname_.SetText(facts.nameLine);
  lblproduct_.SetText(ProductLine(facts.product));
  lblcompany_.SetText(CompanyLine(facts.company));
  const PanelBand band = PanelBandOf(facts.rating);
  picture_ = band.picture;
  imgstatus_.SetIcon(ui::NamedIcon(band.icon, 16));
  lbstatus_.SetText(foundation::Text(band.words));
  ShowBand(visible_);
  form_.Arrange();
}

void InfoPanel::Clear() {
  icon_.Reset();
  imgIcon_.SetIcon(nullptr);
  imgstatus_.SetIcon(nullptr);
  for (ui::Label* label : {&lblname_, &lblproduct_, &lblcompany_, &lbstatus_}) label->SetText({});
  picture_ = 0;
  ShowBand(false);
  form_.Arrange();
}

void InfoPanel::Show(bool visible) {
  visible_ = visible;
  for (ui::Control* control :
       std::initializer_list<ui::Control*>{&imgIcon_, &lblname_, &lblproduct_, &lblcompany_, &imgstatus_, &lbstatus_}) {
    control->Show(visible);
  }
  ShowBand(visible && picture_ != 0);
  form_.Arrange();
}

// The status line keeps its room while nothing is shown, so that the panel does not change its height.
void InfoPanel::ShowBand(bool visible) {
  lbcomment_.Show(visible && commentOffered_);
  lbmoreinfo_.Show(visible);
}

void InfoPanel::OfferComment(bool offered) {
  commentOffered_ = offered;
  ShowBand(picture_ != 0 && visible_);
  form_.Arrange();
}

}  // namespace dialogs
