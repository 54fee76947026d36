// The window that covers the screen while the hives are saved: the screen as it was, fading to grey, and in the
// middle a gauge that creeps on between the hives.
#pragma once

#include "components/bitmap.h"
#include "defrag.h"
#include "hives.h"
#include "ui/form.h"

namespace compacta {

class TfrmWait : public ui::Form {
 public:
  // `screen` is a picture of the whole screen; the save starts a second after the window shows.
  TfrmWait(ui::Window& owner, components::Bitmap screen, HiveSaver& saver);
  // HiveSaver's outcome once it has ended; a window closed early gives kCancelled.
  int Result() const { return result_; }
  int GaugePosition() const { return creep_.Position(); }

 private:
  void Paint(HDC dc);
  void Fade();
  void Sample();
  bool CloseQuery();

  components::Bitmap screen_, grey_, work_;
  HiveSaver& saver_;
  int level_ = 255, result_ = -1;
  bool stopPainting_ = false, ended_ = false, closing_ = false;
  unsigned sampled_ = ~0u;
  GaugeCreep creep_;
  ui::GroupBox panel_;
  ui::Label lblAnalysing_, lblPleaseWait_, lblEscCancels_;
  ui::ProgressBar gauge_;
};

// The whole screen as it shows now.
components::Bitmap CopyScreen();

}  // namespace compacta
