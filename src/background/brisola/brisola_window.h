// Brisola's one-click window: the shared window with the skin's backdrop, colours and four-frame buttons.
#pragma once

#include "components/bitmap.h"
#include "dialogs/oneclick/oneclick_window.h"
#include "skin.h"

namespace brisola {

inline constexpr UINT WM_ONECLICK_RELOADSKIN = 0x8C88;

class TfrmBrisola : public dialogs::Tfrmoneclick {
 public:
  // `firstArgument` as the command line gives it, when a test passes its own.
  explicit TfrmBrisola(std::optional<std::wstring> firstArgument = std::nullopt);
  // Reads the skin file of the settings (also on WM_ONECLICK_RELOADSKIN) and applies it.
  void LoadSkin();
  const OneClickSkin& Skin() const { return skin_; }

 protected:
  void LoadOneClickCaptions() override;

 private:
  void PaintBackdrop(HDC dc, const RECT& client) const;
  void PlaceButton(components::TimageBtn& button, const RECT& bounds, const std::wstring& strip);

  OneClickSkin skin_;
  components::Bitmap backdrop_;
  RECT area_{};
  std::wstring title_, line_;
};

}  // namespace brisola
