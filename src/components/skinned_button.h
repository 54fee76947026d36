// The bitmap button of the skinned windows: one bitmap per state, an optional icon, and a caption of several lines.
// Buttons with the same group index keep one of them down.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "components/bitmap.h"
#include "ui/window.h"

namespace components {

// The pictures of a button. Assigning copies; an empty bitmap draws nothing. Filling them does not repaint the
// button: call Changed, or repaint it, when done.
struct TButtonBitmaps {
  Bitmap Down, Up, Hot, Disabled;
  // Drawn with its alpha channel, left of the caption.
  Bitmap Icon;
  std::function<void()> OnChange;
  void Changed() const {
    if (OnChange) OnChange();
  }
};

// What lies under a skinned button, so that a strip's transparent parts show it: the part of `image` whose top-left
// corner is `origin`, or, without an image, a plain colour (the button face by default).
struct Backdrop {
  const Bitmap* image = nullptr;
  POINT origin{0, 0};
  std::optional<COLORREF> colour;
};

// Cuts a vertical strip of three frames (up, hot, down) or four (and disabled) into the button's bitmaps, each as
// wide as the strip and round(height / frames) high, laid over the backdrop. With three frames Disabled is emptied.
Status FillButtonBitmaps(TButtonBitmaps& bitmaps, const Bitmap& strip, int frames, const Backdrop& backdrop = {});
// The same from a PNG file.
Status LoadButtonStrip(TButtonBitmaps& bitmaps, std::wstring_view pngFile, int frames, const Backdrop& backdrop = {});

class TimageBtn : public ui::Control {
 public:
  // Which bitmap a paint uses.
  enum class Face { kUp, kDown, kHot, kDisabled };
  // Sent to the other controls of the parent when a grouped button goes down: WPARAM is the group, LPARAM the
  // sending button's window.
  static constexpr UINT kGroupMessage = 0x2420;

  explicit TimageBtn(ui::Window& parent, std::wstring_view caption = {});
  // The size of the Up bitmap, or the button's size when it has none.
  SIZE Preferred() const override;

  TButtonBitmaps& Bitmaps() { return bitmaps_; }
  const TButtonBitmaps& Bitmaps() const { return bitmaps_; }

  // 0 makes a plain push button.
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int group);
  bool Down() const { return down_; }
  // Puts a grouped button down (and the others of its group up). A button that is down stays down: it goes up
  // only when another of its group goes down. A plain button is never down.
  void SetDown(bool down);
  bool AlignCenter() const { return alignCenter_; }
  void SetAlignCenter(bool centre) { alignCenter_ = centre; }
  // Given to the modal form that holds the button when it is clicked; 0 for none.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // Pixels between caption lines.
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  // Kept for the skins that set it; it does not move anything.
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  bool CaptionFirstLineBold() const { return firstBold_; }
  void SetCaptionFirstLineBold(bool bold);
  bool CaptionSecondLineBold() const { return secondBold_; }
  void SetCaptionSecondLineBold(bool bold);
  // Left of the icon, and of the caption; negative values are ignored.
  int CaptionLeftMargin() const { return leftMargin_; }
  void SetCaptionLeftMargin(int margin);
  // Points, for the second and later caption lines; negative values are ignored.
  int FontSize2() const { return fontSize2_; }
  void SetFontSize2(int points);
  COLORREF FontColor2() const { return fontColour2_; }
  void SetFontColor2(COLORREF colour);
  // The colour of the first line (the control's font colour): the window text colour unless set.
  COLORREF FontColor() const;
  void SetFontColor(COLORREF colour);

  // The bitmap that the button shows now.
  Face Shown() const;
  // Paints the whole button into `dc`, as it appears on the screen.
  void PaintTo(HDC dc) const;

  std::function<void()> OnClick, OnMouseEnter, OnMouseLeave;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool PreprocessMessage(MSG& message) override;

 private:
  enum State { kUp = 0, kPressed = 2, kHeld = 3 };
  void Repaint();
  bool Inside(LPARAM point) const;
  void Press();
  void Release(bool inside);
  void TrackTo(bool inside);
  void ClickButton(bool inside);
  void Click();
  void UpdateExclusive();
  void MouseEnter();
  void MouseLeave();
  void OnGroupMessage(WPARAM group, LPARAM sender);
  void PaintCaption(HDC dc, const RECT& client) const;

  TButtonBitmaps bitmaps_;
  int groupIndex_ = 0;
  bool down_ = false, alignCenter_ = false;
  int modalResult_ = 0, spacing_ = 4, margin_ = -1;
  bool firstBold_ = true, secondBold_ = false;
  int leftMargin_ = 48, fontSize2_ = 8;
  COLORREF fontColour2_ = RGB(0, 0, 0);
  std::optional<COLORREF> fontColour_;
  HFONT font_ = nullptr;
  State state_ = kUp;
  bool hot_ = false, tracking_ = false, keyTracking_ = false;
};

}  // namespace components
