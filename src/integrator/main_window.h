// The dashboard's main window: borderless and skinned, with the status page, the one-click page and the tools
// notebook, the tray icon, the menus and the doors to the settings and the restore centre.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/skinned_button.h"
#include "components/tray_icon.h"
#include "engines/backup/prepare.h"
#include "platform/handle.h"
#include "shared.h"
#include "skin.h"
#include "skin_text.h"
#include "tools.h"
#include "ui/form.h"

namespace integrator {

class TfrmStatus;

struct MainWindowOptions {
  // Where the skin, the languages and, unless `toolsFolder` says otherwise, the tools are.
  std::wstring programFolder;
  std::wstring toolsFolder;
  Shared* shared = nullptr;
  components::NotifyArea* notifyArea = nullptr;
};

class Tfrmmain : public ui::Form {
 public:
  explicit Tfrmmain(MainWindowOptions options);
  ~Tfrmmain() override;

  // The page choices. The dashboard itself opens on the security tools only; the others stay for the skin.
  void btnStatusClick();
  void btnquickClick();
  void btncleanClick();
  void btnspeedClick();
  void btnsecurityClick();
  void btncloseClick();
  void btnminClick();
  void actSettingsExecute();

  int ActivePage() const { return activePage_; }
  int NotebookPage() const { return notebookPage_; }
  TfrmStatus* StatusPage() const { return status_.get(); }
  ui::Window* OneClickPage() const { return oneClick_.get(); }
  components::TimageBtn* ToolButton(std::wstring_view name);
  const ui::Action& ShowWindowAction() const { return actShowWindow_; }
  components::TCoolTrayIcon& TrayIcon() { return tray_; }
  bool HousekeepingRuns() const { return prepareRunning_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  struct ToolTile {
    const Tool* tool;
    components::TimageBtn button;
  };
  void FormCreate();
  void FormShow();
  void FormClose();
  void LoadSkin();
  void LoadButton(components::TimageBtn& button, std::wstring_view key, int iconSize);
  void PlaceControls();
  void LoadCaptions();
  void BuildLanguageMenu();
  void BuildMenus();
  void LanguageMenuClick(const std::wstring& file);
  void ShowView(int page);
  void RunTool(const Tool& tool);
  void RefreshTools();
  void OpenAddress(const std::wstring& scrambled);
  void ShowMainForm();
  void cbAutoOneClickClick();

  MainWindowOptions options_;
  Shared& shared_;
  std::wstring language_;
  Skin skin_;
  // The skin's background with the page banner on it: what every skinned control draws behind itself.
  components::Bitmap background_;
  COLORREF colour_ = RGB(247, 250, 253);
  platform::GdiObject captionFont_, tileFont_, navFont_, pageFont_;

  SkinText lblCaption_, lblTagline_, lblPageTitle_, lblPageLine_, lblversion_, lbPortable_;
  components::TimageBtn btnmin_, btnclose_, btnrestore_, btnsettings_, btnhelp_, btnsupport_, btnmenu_;
  components::TimageBtn btnStatus_, btnquick_, btnclean_, btnspeed_, btnsecurity_;
  std::vector<std::unique_ptr<ToolTile>> tools_;
  // The one-click page's schedule controls.
  ui::CheckBox cbAutoOneClick_;
  ui::Label lboneclick_, lboneclickScheduleStr_;
  ui::Button btnchangeschedule_, btnOptions_;

  int activePage_ = 2, notebookPage_ = 2;
  std::unique_ptr<TfrmStatus> status_;
  std::unique_ptr<ui::Window> oneClick_;

  ui::Action actHomepage_, actrecommend_, actHelp_, actmenu_, actRestore_, actSettings_, actShowWindow_, actExit_,
      actFaq_;
  std::unique_ptr<ui::Menu> buttonMenu_, mnuLanguages_;
  ui::Menu trayMenu_;
  std::vector<std::pair<std::wstring, std::unique_ptr<ui::Action>>> languageItems_;
  bool toolRuns_ = false;

  components::TCoolTrayIcon tray_;
  platform::IconHandle trayIcon_;
  std::unique_ptr<engines::TPrepare> prepare_;
  bool prepareRunning_ = false, closed_ = false;
};

}  // namespace integrator
