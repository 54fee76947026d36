// Drawn gauges: a scrolling line graph, a bar of lit segments and a pie with depth, each painted into a bitmap of its
// own size and copied to the screen; and a track bar without a selection range.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "components/bitmap.h"
#include "ui/track_bar.h"
#include "ui/window.h"

namespace components {

// The part that the three drawn controls share: the picture they keep, and the mouse.
class BufferedControl : public ui::Control {
 public:
  // The picture as it is drawn, one pixel per screen pixel.
  const Bitmap& Buffer() const { return buffer_; }
  SIZE Preferred() const override { return preferred_; }
  std::function<void(POINT)> OnMouseDown, OnMouseMove, OnMouseUp;

 protected:
  explicit BufferedControl(ui::Window& parent);
  // Called at the end of the derived constructor: gives the control its size, which draws it the first time.
  void Start(int width, int height);
  // Draws the whole picture again, into the buffer.
  virtual void Redraw() = 0;
  void Present();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  Bitmap buffer_;
  // Tahoma 8 pt, at the screen's scale: the font of the scale labels and of the gauge's text.
  platform::GdiObject font_, boldFont_;

 private:
  SIZE preferred_{0, 0};
  bool started_ = false;
};

class TScope : public BufferedControl {
 public:
  explicit TScope(ui::Window& parent);

  // The strip of scale labels left of the graph.
  bool ShowLeft() const { return showLeft_; }
  void SetShowLeft(bool show);
  const std::wstring& LeftTop() const { return leftTop_; }
  const std::wstring& LeftMiddle() const { return leftMiddle_; }
  const std::wstring& LeftBottom() const { return leftBottom_; }
  void SetLeftTop(std::wstring_view text);
  void SetLeftMiddle(std::wstring_view text);
  void SetLeftBottom(std::wstring_view text);
  // Percent of the height.
  int Baseline() const { return baseline_; }
  void SetBaseline(int percent);
  // Always even: an odd size is taken one smaller, and it is at least 2.
  int Gridsize() const { return gridsize_; }
  void SetGridsize(int pixels);
  // Whether the timer runs, every Interval x 10 ms.
  bool Active() const { return active_; }
  void SetActive(bool active);
  int Interval() const { return interval_; }
  void SetInterval(int interval);
  // The value that the next step plots, in percent.
  int Position() const { return position_; }
  void SetPosition(int percent) { position_ = percent; }
  COLORREF Color() const { return colour_; }
  COLORREF Gridcolor() const { return gridColour_; }
  COLORREF Linecolor() const { return lineColour_; }
  COLORREF Basecolor() const { return baseColour_; }
  // Read at the next step or clearing.
  void SetColor(COLORREF colour) { colour_ = colour; }
  void SetGridcolor(COLORREF colour) { gridColour_ = colour; }
  void SetLinecolor(COLORREF colour) { lineColour_ = colour; }
  void SetBasecolor(COLORREF colour) { baseColour_ = colour; }
  // After each step.
  std::function<void()> OnUpdate;

  // Draws the empty graph.
  void Clear();
  // One tick: scrolls the graph by two pixels and plots Position.
  void Step();
  // Width of the scale labels' strip: that of "1000MB" or the longest label, and two pixels.
  int LabelMargin() const { return labelMargin_; }
  int BaselineY() const { return baselineY_; }

 protected:
  void Redraw() override { Clear(); }

 private:
  struct Area {
    int left, top, right, bottom;
  };
  void FitLabels();
  void Reprogram();
  void Line(COLORREF colour, int width, std::initializer_list<POINT> points);

  bool showLeft_ = false;
  std::wstring leftTop_, leftMiddle_, leftBottom_;
  int baseline_ = 50, gridsize_ = 16;
  bool active_ = false;
  int position_ = 50, interval_ = 50;
  COLORREF colour_ = RGB(0, 0, 0), gridColour_ = 0x008000, lineColour_ = 0x00FF00, baseColour_ = 0x0000FF;
  int labelMargin_ = 0, baselineY_ = 0;
  // The y of the two points plotted last, the older one first.
  int older_ = 0, previous_ = 0;
  // Steps since the last vertical grid line.
  int phase_ = 1;
};

class TIndicator : public BufferedControl {
 public:
  explicit TIndicator(ui::Window& parent);
  // Shown under the bar, in bold; none when empty.
  const std::wstring& BottomText() const { return bottomText_; }
  void SetBottomText(std::wstring_view text);
  // 0..100; other values are clamped.
  int Position() const { return position_; }
  void SetPosition(int percent);
  COLORREF Background() const { return background_; }
  void SetBackground(COLORREF colour);
  COLORREF Foreground() const { return foreground_; }
  void SetForeground(COLORREF colour);
  // The number of segments, which light from the bottom.
  int Segments() const;

 protected:
  void Redraw() override;

 private:
  int TextHeight() const;

  std::wstring bottomText_;
  int position_ = 0;
  COLORREF background_ = RGB(0, 0, 0), foreground_ = 0x00FF00;
};

class TSimplePie : public BufferedControl {
 public:
  explicit TSimplePie(ui::Window& parent);
  // 0..100; other values are clamped.
  int Position() const { return position_; }
  void SetPosition(int percent);
  COLORREF Basecolor() const { return baseColour_; }
  void SetBasecolor(COLORREF colour);
  COLORREF Usedcolor() const { return usedColour_; }
  void SetUsedcolor(COLORREF colour);

  static constexpr int kDepth = 12;

 protected:
  void Redraw() override;

 private:
  int position_ = 64;
  COLORREF baseColour_ = 0xFF00FF, usedColour_ = 0xFF0000;
};

// A horizontal track bar that shows no selection range.
// The track bar of the memory optimizer: the plain one, which shows no selection range.
class TMyTrackBar : public ui::TrackBar {
 public:
  using TrackBar::TrackBar;
};

}  // namespace components
