// A status bar of parts with texts, which sits on the bottom edge of its form across the whole width.
#pragma once

#include <string>
#include <vector>

#include "ui/cell.h"

namespace ui {

class StatusBar : public CellControl {
 public:
  // A part of this width takes what the others leave.
  static constexpr int kStretch = -1;

  explicit StatusBar(Window& parent);
  // Widths in 96-dpi pixels, from the left; one part by default, which stretches.
  void SetParts(std::vector<int> widths);
  void SetPartText(size_t part, std::wstring_view text);
  std::wstring PartText(size_t part) const;

  SIZE Preferred() const override;
  bool FillsWidth() const override { return true; }

 protected:
  RECT Claim(const RECT& cell) override { return OntoEdges(cell, false, true); }
  void PlaceContents(const RECT& cell, const RECT& kept) override;

 private:
  std::vector<int> widths_{kStretch};
};

}  // namespace ui
