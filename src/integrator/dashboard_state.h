// The dashboard's values under the suite key: which page was open, the close-to-tray choice, and what every show
// records for the other programs.
#pragma once

#include <string>
#include <string_view>

namespace integrator {

// The pages of the main window's page control and of the tools notebook.
enum class View { kStatus = 0, kOneClick = 1, kTools = 2 };

struct ShownState {
  std::wstring language;
  int currentView = 1, currentPage = 0;
};
// At every show: reads "Language"; writes "Current View" = 1 and "Current Page" = 0 where missing, and "Version"
// and "RootDir"; then reads the two pages. A key that cannot be opened gives the defaults.
ShownState SettleAtShow(std::wstring_view version, std::wstring_view programFolder);

// Whether the first show builds the one-click page: for every view but the tools.
bool BuildsOneClickAtShow(int currentView);

// At creation: "Settings" "FirstRun" = 1.
void MarkCreated();
// At close: the pages that were open.
void SaveAtClose(int view, int page);

struct CloseChoice {
  bool toTray = false;
  // The balloon of the first close to the tray in a run.
  bool balloon = false;
};
// The close button: settles "Minitotray" (false) and "ShowBalloonMinitotray" (true) where missing, and writes
// "FirstRun" = 2, so that only the first close of a run to the tray shows the balloon.
CloseChoice ReadCloseChoice();

}  // namespace integrator
