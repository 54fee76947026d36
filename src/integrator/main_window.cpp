#include "main_window.h"

#include <algorithm>

#include "autocare_options.h"
#include "dashboard_state.h"
#include "formats/strings.h"
#include "foundation/file_info.h"
#include "foundation/globals.h"
#include "foundation/shell_services.h"
#include "foundation/tool_services.h"
#include "languages.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "settings_dialog.h"
#include "start_up.h"
#include "status_page.h"
#include "texts.h"
#include "ui/message_box.h"

namespace integrator {
namespace {

// Where the Default skin puts things, in 96-dpi pixels: the skin's pictures are drawn for these places.
constexpr SIZE kWindow{760, 500};
constexpr int kTitleStrip = 64;
constexpr RECT kBanner{204, 80, 740, 152};
constexpr POINT kTiles{204, 168};
constexpr SIZE kTile{264, 64}, kTileStep{272, 76};
constexpr POINT kNav{12, 84};
constexpr SIZE kNavButton{160, 38};
constexpr int kNavStep = 44;
constexpr RECT kContent{185, 65, 760, 500};
// The colours that the skin's colour keys fall back to.
constexpr COLORREF kCaption = RGB(255, 255, 255), kSubcaption = RGB(207, 228, 248), kHeading = RGB(21, 64, 111),
                   kText = RGB(31, 45, 61), kMuted = RGB(91, 107, 124);
// The address behind the recommendation action, scrambled as settings.ini's addresses are.
constexpr std::wstring_view kRecommendAddress =
    L"3ce85a01cb3ffc4523eb595fcc6abf1c35f24b5fdd7db20724f04b5eca60b00539f14b1fdc2a";
constexpr COLORREF kChosenPage = RGB(0, 102, 153);

int S(int pixels) { return ui::Scale(pixels); }

platform::GdiObject MakeFont(int points, bool bold) {
  LOGFONTW font{};
  ::GetObjectW(ui::Font(), sizeof font, &font);
  font.lfHeight = -::MulDiv(points, ui::ScreenDpi(), 72);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  return platform::GdiObject(::CreateFontIndirectW(&font));
}

// A picture of the skin at `size` 96-dpi pixels square.
components::Bitmap LoadPicture(const std::wstring& path, int size) {
  if (path.empty()) return {};
  auto image = components::LoadPng(path);
  if (!image) return {};
  return ScaledTo(*image, S(size), S(size));
}

// What a button looks like while its tool is not there: its face faded into the window's colour.
components::Bitmap Faded(const components::Bitmap& face, COLORREF into, double keep) {
  components::Bitmap faded = face;
  for (uint32_t& pixel : faded.Pixels()) {
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c) {
      const double channel = (pixel >> (8 * c)) & 0xFF;
      const double target = face.HasAlpha() ? 0 : (into >> (8 * (2 - c))) & 0xFF;
      value |= static_cast<uint32_t>(channel * keep + target * (1 - keep)) << (8 * c);
    }
    const uint32_t alpha = face.HasAlpha() ? static_cast<uint32_t>(((pixel >> 24) & 0xFF) * keep) : 0xFF;
    pixel = value | alpha << 24;
  }
  return faded;
}

}  // namespace

Tfrmmain::Tfrmmain(MainWindowOptions options)
    : ui::Form(nullptr, {}, Kind::kMain, false, MainWindowClass(foundation::Special().appName).c_str()),
      options_(std::move(options)),
      shared_(options_.shared ? *options_.shared : SuiteShared()),
      captionFont_(MakeFont(14, true)),
      tileFont_(MakeFont(10, false)),
      navFont_(MakeFont(9, false)),
      pageFont_(MakeFont(13, true)),
      lblCaption_(*this, background_, static_cast<HFONT>(captionFont_.Get()), kCaption),
      lblTagline_(*this, background_, ui::Font(), kSubcaption),
      lblPageTitle_(*this, background_, static_cast<HFONT>(pageFont_.Get()), kHeading),
      lblPageLine_(*this, background_, ui::Font(), kMuted),
      lblversion_(*this, background_, ui::Font(ui::FontKind::kSmall), kMuted),
      lbPortable_(*this, background_, ui::Font(ui::FontKind::kBold), kHeading),
      btnmin_(*this),
      btnclose_(*this),
      btnrestore_(*this),
      btnsettings_(*this),
      btnhelp_(*this),
      btnsupport_(*this),
      btnmenu_(*this),
      btnStatus_(*this),
      btnquick_(*this),
      btnclean_(*this),
      btnspeed_(*this),
      btnsecurity_(*this),
      cbAutoOneClick_(*this),
      lboneclick_(*this),
      lboneclickScheduleStr_(*this),
      btnchangeschedule_(*this),
      btnOptions_(*this),
      tray_(this, options_.notifyArea ? *options_.notifyArea : components::SystemNotifyArea()) {
  if (options_.programFolder.empty()) options_.programFolder = platform::ProgramFolder();
  if (options_.toolsFolder.empty()) options_.toolsFolder = options_.programFolder;
  // Borderless: the skin draws the frame, and the title strip drags the window.
  ::SetWindowLongW(Handle(), GWL_STYLE, WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX);
  ::SetWindowLongW(Handle(), GWL_EXSTYLE, WS_EX_CONTROLPARENT | WS_EX_APPWINDOW);
  RECT work{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  ::SetWindowPos(Handle(), nullptr, work.left + std::max<long>(0, (work.right - work.left - S(kWindow.cx)) / 2),
                 work.top + std::max<long>(0, (work.bottom - work.top - S(kWindow.cy)) / 2), S(kWindow.cx),
                 S(kWindow.cy), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);

  for (const Tool& tool : Tools()) {
    tools_.push_back(std::unique_ptr<ToolTile>(new ToolTile{&tool, components::TimageBtn(*this)}));
  }
  FormCreate();
}

Tfrmmain::~Tfrmmain() {
  if (!closed_) FormClose();
}

void Tfrmmain::FormCreate() {
  prepare_ = std::make_unique<engines::TPrepare>();
  prepare_->OnTerminate = [this] { prepareRunning_ = false; };
  prepareRunning_ = true;
  prepare_->Start();
  MarkCreated();
  LoadSkin();
  PlaceControls();

  actHomepage_.OnExecute([this] { OpenAddress(foundation::Special().homeUrl); });
  actFaq_.OnExecute([this] { OpenAddress(foundation::Special().faqUrl); });
  actrecommend_.OnExecute([this] { OpenAddress(std::wstring(kRecommendAddress)); });
  actHelp_.OnExecute([this] { foundation::ShowHelp(Handle(), foundation::help_page::kIntegrator); });
  actmenu_.OnExecute([this] {
    RECT button{};
    ::GetWindowRect(btnmenu_.Handle(), &button);
    buttonMenu_->Popup(*this, {button.left, button.bottom});
  });
  actRestore_.OnExecute([this] { shared_.ShowRestoreCentre(*this); });
  actSettings_.OnExecute([this] { actSettingsExecute(); });
  actShowWindow_.OnExecute([this] { ShowMainForm(); });
  actShowWindow_.EnabledWhile([this] { return !toolRuns_; });
  actExit_.OnExecute([this] { Close(); });
  for (ui::Action* action : {&actHomepage_, &actFaq_, &actrecommend_, &actHelp_, &actmenu_, &actRestore_, &actSettings_,
                             &actShowWindow_, &actExit_}) {
    AddAction(*action);
  }
  OnHelp([this] { actHelp_.Execute(); });
  OnClosed = [this] { FormClose(); };

  btnmin_.OnClick = [this] { btnminClick(); };
  btnclose_.OnClick = [this] { btncloseClick(); };
  btnrestore_.OnClick = [this] { actRestore_.Execute(); };
  btnsettings_.OnClick = [this] { actSettings_.Execute(); };
  btnhelp_.OnClick = [this] { actHelp_.Execute(); };
  btnsupport_.OnClick = [this] { actFaq_.Execute(); };
  btnmenu_.OnClick = [this] { actmenu_.Execute(); };
  btnStatus_.OnClick = [this] { btnStatusClick(); };
  btnquick_.OnClick = [this] { btnquickClick(); };
  btnclean_.OnClick = [this] { btncleanClick(); };
  btnspeed_.OnClick = [this] { btnspeedClick(); };
  btnsecurity_.OnClick = [this] { btnsecurityClick(); };
  for (components::TimageBtn* page : {&btnStatus_, &btnquick_, &btnclean_, &btnspeed_, &btnsecurity_}) {
    page->SetGroupIndex(1);
  }
  btnStatus_.Show(false);
  for (auto& tile : tools_) tile->button.OnClick = [this, tool = tile->tool] { RunTool(*tool); };

  cbAutoOneClick_.OnClick = [this] { cbAutoOneClickClick(); };
  btnchangeschedule_.OnClick = [this] {
    shared_.EditTask(ScheduledTask::kOneClick, Handle());
    lboneclickScheduleStr_.SetText(shared_.ScheduleText(ScheduledTask::kOneClick));
  };
  btnOptions_.OnClick = [this] {
    TfrmAutocareOptions options(this, shared_);
    options.ShowModal();
  };
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &cbAutoOneClick_, &lboneclick_, &lboneclickScheduleStr_, &btnchangeschedule_, &btnOptions_}) {
    control->Show(false);
  }

  if (auto icon = ::LoadImageW(nullptr, skin_.TrayIcon().c_str(), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                               ::GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE)) {
    trayIcon_.Reset(static_cast<HICON>(icon));
    tray_.SetIcon(trayIcon_.Get());
  } else {
    tray_.SetIcon(ui::ProgramIcon(16));
  }
  tray_.OnClick = [this] { ShowMainForm(); };
  tray_.SetPopupMenu(&trayMenu_);
  tray_.SetIconVisible(true);

  On(WM_SHOW_INSTANCE, [this](WPARAM, LPARAM) -> std::optional<LRESULT> {
    ShowMainForm();
    return 0;
  });
  LoadCaptions();
  BuildMenus();
}

void Tfrmmain::LoadButton(components::TimageBtn& button, std::wstring_view key, int iconSize) {
  components::Bitmap strip = LoadSkinImage(skin_.Image(key), ui::ScreenDpi());
  RECT bounds{};
  ::GetWindowRect(button.Handle(), &bounds);
  ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&bounds), 2);
  if (!strip.Empty()) {
    Ignore(components::FillButtonBitmaps(button.Bitmaps(), strip, 3, {&background_, {bounds.left, bounds.top}}));
  }
  if (iconSize > 0) button.Bitmaps().Icon = LoadPicture(skin_.Icon(key), iconSize);
  button.Bitmaps().Changed();
}

void Tfrmmain::LoadSkin() {
  skin_ = Skin::Read(options_.programFolder);
  background_ = LoadSkinImage(skin_.Image(L"main"), ui::ScreenDpi());
  if (background_.Empty()) background_ = components::Bitmap(S(kWindow.cx), S(kWindow.cy), RGB(247, 250, 253));
  colour_ = CenterPixelColor(background_, colour_);
  const components::Bitmap title = LoadSkinImage(skin_.Image(L"titleprivacy"), ui::ScreenDpi());
  if (!title.Empty()) title.Draw(background_.Dc(), S(kBanner.left), S(kBanner.top));

  lblCaption_.SetColour(skin_.Colour(L"caption", kCaption));
  lblTagline_.SetColour(skin_.Colour(L"subcaption", kSubcaption));
  lblPageTitle_.SetColour(skin_.Colour(L"heading", kHeading));
  lbPortable_.SetColour(skin_.Colour(L"heading", kHeading));
  lblPageLine_.SetColour(skin_.Colour(L"muted", kMuted));
  lblversion_.SetColour(skin_.Colour(L"muted", kMuted));
}

void Tfrmmain::PlaceControls() {
  const auto place = [](ui::Control& control, int x, int y, int w, int h) {
    control.SetBounds({S(x), S(y), S(x + w), S(y + h)});
  };
  place(lblCaption_, 74, 12, 400, 26);
  place(lblTagline_, 75, 38, 400, 18);
  place(btnmin_, 700, 8, 26, 22);
  place(btnclose_, 728, 8, 26, 22);
  place(lblPageTitle_, 276, 90, 450, 24);
  place(lblPageLine_, 276, 116, 450, 20);
  place(lbPortable_, 16, 448, 160, 18);
  place(lblversion_, 16, 472, 160, 16);

  // The sidebar: the page buttons (hidden) in the slots of the visible entries below them.
  components::TimageBtn* nav[] = {&btnrestore_, &btnsettings_, &btnhelp_, &btnsupport_, &btnmenu_};
  for (int i = 0; i < 5; ++i) place(*nav[i], kNav.x, kNav.y + i * kNavStep, kNavButton.cx, kNavButton.cy);
  components::TimageBtn* pages[] = {&btnStatus_, &btnquick_, &btnclean_, &btnspeed_, &btnsecurity_};
  for (int i = 0; i < 5; ++i) place(*pages[i], kNav.x, kNav.y + i * kNavStep, kNavButton.cx, kNavButton.cy);

  int index[3] = {};
  for (auto& tile : tools_) {
    const int i = index[static_cast<int>(tile->tool->page)]++;
    place(tile->button, kTiles.x + (i % 2) * kTileStep.cx, kTiles.y + (i / 2) * kTileStep.cy, kTile.cx, kTile.cy);
  }

  for (auto* button : {&btnmin_, &btnclose_}) button->SetCaptionLeftMargin(0);
  static constexpr std::wstring_view kNavKeys[] = {L"btnrestore", L"btnsettings", L"btnhelp", L"btnsupport",
                                                   L"btnmenu"};
  for (int i = 0; i < 5; ++i) {
    nav[i]->SetFont(static_cast<HFONT>(navFont_.Get()));
    nav[i]->SetCaptionFirstLineBold(false);
    nav[i]->SetCaptionLeftMargin(S(8));
    nav[i]->SetFontColor(skin_.Colour(L"text", kText));
    LoadButton(*nav[i], kNavKeys[i], 24);
  }
  static constexpr std::wstring_view kPageKeys[] = {L"btnquick", L"btnquick", L"btnclean", L"btnspeed", L"btnsecurity"};
  for (int i = 0; i < 5; ++i) {
    pages[i]->SetFont(static_cast<HFONT>(navFont_.Get()));
    pages[i]->SetCaptionLeftMargin(S(8));
    LoadButton(*pages[i], kPageKeys[i], 24);
  }
  LoadButton(btnmin_, L"btnmin", 0);
  LoadButton(btnclose_, L"btnclose", 0);
  for (auto& tile : tools_) {
    tile->button.SetFont(static_cast<HFONT>(tileFont_.Get()));
    tile->button.SetCaptionLeftMargin(S(14));
    tile->button.SetFontSize2(8);
    tile->button.SetSpacing(S(3));
    tile->button.SetFontColor(skin_.Colour(L"text", kText));
    tile->button.SetFontColor2(skin_.Colour(L"muted", kMuted));
    LoadButton(tile->button, tile->tool->skinKey, 32);
  }
  // The one-click page's controls and the embedded pages take the content area.
  place(lboneclick_, 204, 180, 120, 20);
  place(lboneclickScheduleStr_, 330, 180, 300, 20);
  place(cbAutoOneClick_, 204, 156, 400, 20);
  place(btnchangeschedule_, 204, 208, 140, 26);
  place(btnOptions_, 352, 208, 100, 26);
}

components::TimageBtn* Tfrmmain::ToolButton(std::wstring_view name) {
  for (auto& tile : tools_) {
    if (tile->tool->button == name) return &tile->button;
  }
  return nullptr;
}

void Tfrmmain::LoadCaptions() {
  using foundation::Text;
  actHomepage_.SetCaption(Text(text::HomePage));
  actrecommend_.SetCaption(Text(text::Recommend));
  actHelp_.SetCaption(Text(text::Help));
  actmenu_.SetCaption(Text(text::MenuCaption));
  actFaq_.SetCaption(Text(text::Faq));
  actRestore_.SetCaption(Text(text::RestoreCentre));
  actSettings_.SetCaption(Text(text::Settings));
  actShowWindow_.SetCaption(Text(text::ShowWindow));
  actExit_.SetCaption(Text(text::Exit));
  btnStatus_.SetText(Text(text::StatusButton));
  btnmenu_.SetText(Text(text::MenuCaption));
  btnhelp_.SetText(Text(text::HintHelp));
  btnsupport_.SetText(Text(text::HintSupport));
  btnrestore_.SetText(Text(text::HintRestore));
  btnsettings_.SetText(Text(text::HintSettings));
  btnmin_.SetText(Text(text::HintMinimise));
  btnclose_.SetText(Text(text::HintClose));
  btnquick_.SetText(Text(text::PageQuick));
  btnclean_.SetText(Text(text::PageClean));
  btnspeed_.SetText(Text(text::PageSpeed));
  btnsecurity_.SetText(Text(text::PageSecurity));
  // The glyph buttons of the title strip draw no caption; their text names them for the keyboard and readers.
  btnmin_.SetCaptionLeftMargin(S(100));
  btnclose_.SetCaptionLeftMargin(S(100));
  const std::wstring version = foundation::GetVersionValue(platform::ProgramFile(), L"FileVersion");
  lblversion_.SetText(L"Version : " + version);
  cbAutoOneClick_.SetText(Text(text::OneClickScheduled));
  lboneclick_.SetText(Text(text::ScheduleLabel));
  btnchangeschedule_.SetText(Text(text::ChangeSchedule));
  btnOptions_.SetText(Text(text::Options));
  for (auto& tile : tools_) {
    tile->button.SetText(Text(ToolName(*tile->tool)) + L"\n" + Text(ToolLine(*tile->tool)));
  }
  lblTagline_.SetText(Text(text::Tagline));
  static constexpr foundation::TextId kTitles[] = {text::CleanTitle, text::SpeedTitle, text::SecurityTitle};
  static constexpr foundation::TextId kLines[] = {text::CleanLine, text::SpeedLine, text::SecurityLine};
  lblPageTitle_.SetText(Text(kTitles[notebookPage_]));
  lblPageLine_.SetText(Text(kLines[notebookPage_]));
  lbPortable_.SetText(Text(text::Portable));
  const std::wstring caption = foundation::UnscrambleText(foundation::Special().caption).value_or(L"");
  lblCaption_.SetText(caption);
  tray_.SetHint(caption);
}

void Tfrmmain::BuildMenus() {
  trayMenu_.Add(actShowWindow_);
  trayMenu_.Add(actSettings_);
  trayMenu_.Add(actHomepage_);
  trayMenu_.Add(actHelp_);
  trayMenu_.AddSeparator();
  trayMenu_.Add(actExit_);
  BuildLanguageMenu();
}

void Tfrmmain::BuildLanguageMenu() {
  // The popup holds the languages' submenu, so both are made anew.
  buttonMenu_ = std::make_unique<ui::Menu>();
  mnuLanguages_ = std::make_unique<ui::Menu>();
  languageItems_.clear();
  for (const LanguageFile& language : ListLanguages(options_.programFolder)) {
    auto action = std::make_unique<ui::Action>(language.description);
    action->OnExecute([this, file = language.file] { LanguageMenuClick(file); });
    mnuLanguages_->Add(*action);
    mnuLanguages_->SetChecked(*action, formats::SameText(language.file, language_));
    languageItems_.emplace_back(language.file, std::move(action));
  }
  buttonMenu_->Add(actRestore_);
  buttonMenu_->AddSubmenu(ui::PlainText(foundation::Text(text::Languages)), *mnuLanguages_);
  buttonMenu_->AddSeparator();
  buttonMenu_->Add(actHelp_);
  buttonMenu_->Add(actFaq_);
  buttonMenu_->Add(actHomepage_);
  buttonMenu_->AddSeparator();
  buttonMenu_->Add(actSettings_);
}

void Tfrmmain::LanguageMenuClick(const std::wstring& file) {
  if (auto key = platform::RegKey::Create(HKEY_CURRENT_USER, foundation::kSettingsRoot)) {
    Ignore(key->WriteString(L"Language", file));
  }
  language_ = file;
  for (auto& [name, action] : languageItems_) mnuLanguages_->SetChecked(*action, formats::SameText(name, file));
  Ignore(foundation::LoadLanguage(options_.programFolder));
  LoadCaptions();
  BuildLanguageMenu();
}

void Tfrmmain::FormShow() {
  ::SetWindowRgn(Handle(), ::CreateRoundRectRgn(0, 0, S(kWindow.cx), S(kWindow.cy), S(16), S(16)), TRUE);
  const std::wstring caption = foundation::UnscrambleText(foundation::Special().caption).value_or(L"");
  SetText(caption);
  const ShownState state =
      SettleAtShow(foundation::GetVersionValue(platform::ProgramFile(), L"FileVersion"), options_.programFolder);
  language_ = state.language;
  LoadCaptions();
  BuildLanguageMenu();
  if (BuildsOneClickAtShow(state.currentView)) {
    btnquickClick();
  } else if (state.currentPage == 0) {
    btncleanClick();
  } else if (state.currentPage == 1) {
    btnspeedClick();
  } else if (state.currentPage == 2) {
    btnsecurityClick();
  }
  btnsecurityClick();
  for (components::TimageBtn* page : {&btnquick_, &btnclean_, &btnspeed_, &btnsecurity_}) page->Show(false);
  lbPortable_.Show(foundation::Globals().portableMode);
  const ScheduleBox schedule = ReadSchedule(shared_, ScheduledTask::kOneClick);
  lboneclickScheduleStr_.SetText(schedule.text);
  cbAutoOneClick_.SetChecked(schedule.ticked);
  RefreshTools();
  // Focus marks appear once the keyboard is used, as in the system's own windows.
  ::SendMessageW(Handle(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
}

void Tfrmmain::FormClose() {
  closed_ = true;
  SaveAtClose(activePage_, notebookPage_);
  if (prepare_ && prepareRunning_) {
    prepare_->Terminate();
    prepare_->WaitFor();
  }
  tray_.SetIconVisible(false);
}

void Tfrmmain::ShowView(int page) {
  activePage_ = page;
  const bool tools = page == static_cast<int>(View::kTools);
  for (auto& tile : tools_) tile->button.Show(tools && static_cast<int>(tile->tool->page) == notebookPage_);
  lblPageTitle_.Show(tools);
  lblPageLine_.Show(tools);
  if (status_) status_->Show(page == static_cast<int>(View::kStatus));
  if (oneClick_) oneClick_->Show(page == static_cast<int>(View::kOneClick));
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &cbAutoOneClick_, &lboneclick_, &lboneclickScheduleStr_, &btnchangeschedule_, &btnOptions_}) {
    control->Show(page == static_cast<int>(View::kOneClick));
  }
  LoadCaptions();
  ::InvalidateRect(Handle(), nullptr, TRUE);
}

void Tfrmmain::btnStatusClick() {
  btnquick_.SetFontColor(RGB(255, 255, 255));
  if (!status_) {
    status_ = std::make_unique<TfrmStatus>(*this, shared_);
    ::SetWindowPos(status_->Handle(), nullptr, S(kContent.left), S(kContent.top), S(kContent.right - kContent.left) - 1,
                   S(kContent.bottom - kContent.top) - 1, SWP_NOZORDER | SWP_NOACTIVATE);
    status_->ShowModeless();
  }
  btnStatus_.SetFontColor(kChosenPage);
  btnStatus_.SetDown(true);
  ShowView(static_cast<int>(View::kStatus));
}

void Tfrmmain::btnquickClick() {
  if (!oneClick_) {
    oneClick_ = shared_.BuildOneClickPage(*this);
    if (oneClick_) {
      ::SetWindowPos(oneClick_->Handle(), nullptr, S(kContent.left), S(kContent.top),
                     S(kContent.right - kContent.left) - 1, S(kContent.bottom - kContent.top) - 1,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  btnquick_.SetDown(true);
  ShowView(static_cast<int>(View::kOneClick));
}

void Tfrmmain::btncleanClick() {
  notebookPage_ = static_cast<int>(ToolsPage::kClean);
  btnclean_.SetFontColor(kChosenPage);
  btnclean_.SetDown(true);
  ShowView(static_cast<int>(View::kTools));
}

void Tfrmmain::btnspeedClick() {
  notebookPage_ = static_cast<int>(ToolsPage::kSpeed);
  btnspeed_.SetFontColor(kChosenPage);
  btnspeed_.SetDown(true);
  ShowView(static_cast<int>(View::kTools));
}

void Tfrmmain::btnsecurityClick() {
  notebookPage_ = static_cast<int>(ToolsPage::kSecurity);
  btnsecurity_.SetDown(true);
  ShowView(static_cast<int>(View::kTools));
}

void Tfrmmain::btnminClick() {
  ::ShowWindow(Handle(), SW_MINIMIZE);
  tray_.HideMainForm();
}

void Tfrmmain::btncloseClick() {
  const CloseChoice choice = ReadCloseChoice();
  if (!choice.toTray) {
    Close();
    return;
  }
  btnminClick();
  if (choice.balloon) {
    const std::wstring caption = foundation::UnscrambleText(foundation::Special().caption).value_or(L"");
    tray_.ShowBalloonHint(ui::PlainText(foundation::Text(text::TrayBalloonTitle)),
                          ui::PlainText(foundation::Text(text::TrayBalloonText, caption)),
                          components::TCoolTrayIcon::BalloonIcon::kInfo, 10);
  }
}

void Tfrmmain::actSettingsExecute() {
  int result = IDCANCEL;
  {
    TfrmSettings settings(this, shared_, options_.programFolder);
    result = settings.ShowModal();
  }
  if (result != IDOK) return;
  if (auto key = platform::RegKey::Open(HKEY_CURRENT_USER, foundation::kSettingsRoot)) {
    language_ = key->ReadString(L"Language").value_or(language_);
  }
  Ignore(foundation::LoadLanguage(options_.programFolder));
  LoadCaptions();
  BuildLanguageMenu();
  if (status_) ::SendMessageW(status_->Handle(), WM_ONECLICK_RELOADLANGUAGE, 0, 0);
  if (oneClick_) ::SendMessageW(oneClick_->Handle(), WM_ONECLICK_RELOADLANGUAGE, 0, 0);
}

void Tfrmmain::cbAutoOneClickClick() {
  const ScheduleBox box = ToggleSchedule(shared_, ScheduledTask::kOneClick, cbAutoOneClick_.Checked());
  if (box.failed) {
    ui::MessageBox(Handle(), foundation::Text(text::TaskNotWritten), foundation::Text(text::Error), MB_ICONERROR);
  }
  cbAutoOneClick_.SetChecked(box.ticked);
  lboneclickScheduleStr_.SetText(box.text);
}

void Tfrmmain::RefreshTools() {
  for (auto& tile : tools_) {
    components::TimageBtn& button = tile->button;
    const bool present = platform::FileExists(ToolProgram(options_.toolsFolder, *tile->tool));
    if (present == button.Enabled()) continue;
    // The faded face is made once, from the face that the skin gave.
    if (button.Bitmaps().Disabled.Empty()) button.Bitmaps().Disabled = Faded(button.Bitmaps().Up, colour_, 0.45);
    button.Enable(present);
    button.Invalidate();
  }
  // Icons fade with their buttons; the skin's icon comes back when the tool does.
  for (auto& tile : tools_) {
    components::TimageBtn& button = tile->button;
    components::Bitmap icon = LoadPicture(skin_.Icon(tile->tool->skinKey), 32);
    button.Bitmaps().Icon = button.Enabled() ? std::move(icon) : Faded(icon, colour_, 0.4);
    button.Invalidate();
  }
}

void Tfrmmain::RunTool(const Tool& tool) {
  const std::wstring program = ToolProgram(options_.toolsFolder, tool);
  if (!platform::FileExists(program)) {
    RefreshTools();
    ui::MessageBox(Handle(), foundation::Text(text::ToolAbsent, std::wstring(tool.programFile)),
                   foundation::Text(text::Warning), MB_ICONWARNING);
    return;
  }
  Show(false);
  toolRuns_ = true;
  UpdateActions();
  const auto exitCode = foundation::RunAndWait(program, {}, {});
  toolRuns_ = false;
  // The wait gives up when the program is told to end while the tool is open; the tool did start, and the window
  // that would show again is going.
  if (MSG quit; !exitCode && ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) return;
  UpdateActions();
  ShowMainForm();
  // A tool that ran says what it wanted to say itself, whatever its exit code.
  if (!exitCode) {
    ui::MessageBox(Handle(), foundation::Text(text::ToolNotStarted, std::wstring(tool.programFile)),
                   foundation::Text(text::Error), MB_ICONERROR);
  }
}

void Tfrmmain::OpenAddress(const std::wstring& scrambled) {
  const std::wstring address = foundation::UnscrambleText(scrambled).value_or(L"");
  if (address.empty() || !platform::ShellRun({.file = address, .verb = L"open", .owner = Handle()})) {
    ui::MessageBox(Handle(), foundation::Text(text::AddressNotOpened, address), foundation::Text(text::Warning),
                   MB_ICONWARNING);
  }
}

void Tfrmmain::ShowMainForm() { tray_.ShowMainForm(); }

LRESULT Tfrmmain::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SHOWWINDOW:
      if (wParam) FormShow();
      break;
    case WM_ERASEBKGND: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      background_.Draw(dc, 0, 0);
      return 1;
    }
    case WM_NCHITTEST: {
      const LRESULT hit = Form::WindowProc(message, wParam, lParam);
      POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ::ScreenToClient(Handle(), &point);
      return hit == HTCLIENT && point.y < S(kTitleStrip) ? HTCAPTION : hit;
    }
    case WM_LBUTTONDOWN:
      // The rest of the borderless window drags it too.
      ::ReleaseCapture();
      ::SendMessageW(Handle(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      static platform::GdiObject brush;
      static COLORREF brushColour = CLR_INVALID;
      if (brushColour != colour_) {
        brush.Reset(::CreateSolidBrush(colour_));
        brushColour = colour_;
      }
      const HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetBkMode(dc, TRANSPARENT);
      if (auto* control = dynamic_cast<ui::Control*>(FromHandle(reinterpret_cast<HWND>(lParam)))) {
        if (const auto result = control->OnColour(dc)) return *result;
      }
      return reinterpret_cast<LRESULT>(brush.Get());
    }
  }
  return Form::WindowProc(message, wParam, lParam);
}

}  // namespace integrator
