#include "fenlow_window.h"

#include "foundation/tool_services.h"
#include "texts.h"
#include "ui/message_box.h"

namespace fenlow {

Tfrmmain::Tfrmmain()
    : ui::Form(nullptr, foundation::Text(text::Fenlow), Kind::kMain),
      heading_(*this, ui::ProgramIcon(32), foundation::Text(text::Fenlow), foundation::Text(text::FenlowLine), 600),
      tabs_(*this),
      hijack_(*this),
      btnhelp_(*this, foundation::Text(text::Help)),
      btnclose_(*this, foundation::Text(text::Close)) {
  SetText(ui::PlainText(foundation::Text(text::Fenlow)));
  for (const KindInfo& info : Kinds()) {
    const auto index = static_cast<size_t>(info.kind);
    pages_[index] = std::make_unique<AddonPage>(*this, info.kind);
    tabs_.Add(foundation::Text(foundation::TextId{text::HelperObjectsTab.value + static_cast<int>(index)}),
              pages_[index]->Layout());
  }
  tabs_.Add(foundation::Text(text::HijackTab), hijack_.Layout());
  tabs_.OnChange = [this] { tabsChange(); };
  btnhelp_.SetIcon(ui::NamedIcon(L"help", 16));
  btnhelp_.OnClick = [this] { btnhelpClick(); };
  OnHelp([this] { btnhelpClick(); });
  btnclose_.OnClick = [this] { Close(); };
  SetCancelButton(btnclose_);
  SetLayout(ui::Column({heading_.Layout(), ui::Stretch(tabs_), ui::Row({btnhelp_, ui::Gap{}, btnclose_})}));
  FitToContent(760, 520);
  tabs_.Select(0);
  tabsChange();
  ResetBrowserBackup();
}

void Tfrmmain::SelectTab(int tab) {
  tabs_.Select(tab);
  tabsChange();
}

void Tfrmmain::tabsChange() {
  const int tab = tabs_.Selected();
  if (tab >= 0 && tab < static_cast<int>(pages_.size())) {
    pages_[static_cast<size_t>(tab)]->Show();
  } else if (tab == static_cast<int>(pages_.size())) {
    hijack_.Show();
  }
}

void Tfrmmain::btnhelpClick() { foundation::ShowHelp(Handle(), foundation::help_page::kFenlow); }

}  // namespace fenlow
