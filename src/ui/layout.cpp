#include "ui/layout.h"

#include <algorithm>

#include "ui/app.h"

namespace ui {
namespace {

// How an item sits in a box: the Stretch wrapper holds its item apart.
const Item& Inner(const std::shared_ptr<Item>& item) { return *item; }

}  // namespace

Item::Item(Box box) : content_(std::make_shared<Box>(std::move(box))) {}

Item::Item(Framed framed) : content_(std::make_shared<Framed>(std::move(framed))) {}

Item::Item(Stretch stretch) : Item(Inner(stretch.item)) { stretch_ = true; }

bool Item::Visible() const {
  if (const auto* control = std::get_if<Control*>(&content_)) {
    return ::GetWindowLongW((*control)->Handle(), GWL_STYLE) & WS_VISIBLE;
  }
  return true;
}

SIZE Item::Preferred(bool horizontal) const {
  if (const auto* control = std::get_if<Control*>(&content_)) {
    const SIZE size = (*control)->Preferred();
    return {std::max(size.cx, (*control)->minimumWidth), size.cy};
  }
  if (const auto* space = std::get_if<Space>(&content_)) {
    return horizontal ? SIZE{Scale(space->pixels), 0} : SIZE{0, Scale(space->pixels)};
  }
  if (const auto* box = std::get_if<std::shared_ptr<Box>>(&content_)) return (*box)->Preferred();
  if (const auto* framed = std::get_if<std::shared_ptr<Framed>>(&content_)) {
    const SIZE inside = (*framed)->inside.Preferred();
    const RECT& insets = (*framed)->insets;
    const SIZE frame = (*framed)->frame->Preferred();
    return {std::max(frame.cx, inside.cx + insets.left + insets.right), inside.cy + insets.top + insets.bottom};
  }
  return {0, 0};
}

bool Item::FillsAcross(bool horizontal) const {
  if (const auto* control = std::get_if<Control*>(&content_)) {
    return horizontal ? (*control)->FillsHeight() : (*control)->FillsWidth();
  }
  return std::holds_alternative<std::shared_ptr<Box>>(content_) ||
         std::holds_alternative<std::shared_ptr<Framed>>(content_);
}

void Item::Place(const RECT& bounds, bool) const {
  if (const auto* control = std::get_if<Control*>(&content_)) (*control)->SetBounds(bounds);
  if (const auto* box = std::get_if<std::shared_ptr<Box>>(&content_)) (*box)->Place(bounds);
  if (const auto* framed = std::get_if<std::shared_ptr<Framed>>(&content_)) {
    (*framed)->frame->SetBounds(bounds);
    const RECT& insets = (*framed)->insets;
    (*framed)->inside.Place({bounds.left + insets.left, bounds.top + insets.top, bounds.right - insets.right,
                             bounds.bottom - insets.bottom});
  }
}

void Item::ForEachControl(const std::function<void(Control&)>& visit) const {
  if (const auto* control = std::get_if<Control*>(&content_)) visit(**control);
  if (const auto* box = std::get_if<std::shared_ptr<Box>>(&content_)) (*box)->ForEachControl(visit);
  if (const auto* framed = std::get_if<std::shared_ptr<Framed>>(&content_)) {
    visit(*(*framed)->frame);
    (*framed)->inside.ForEachControl(visit);
  }
}

void Box::ForEachControl(const std::function<void(Control&)>& visit) const {
  for (const Item& item : items) item.ForEachControl(visit);
}

SIZE Box::Preferred() const {
  long along = 0, across = 0;
  int shown = 0;
  for (const Item& item : items) {
    if (!item.Visible()) continue;
    const SIZE size = item.Preferred(horizontal);
    along += horizontal ? size.cx : size.cy;
    across = std::max(across, horizontal ? size.cy : size.cx);
    ++shown;
  }
  along += std::max(0, shown - 1) * Scale(spacing) + 2 * Scale(margin);
  across += 2 * Scale(margin);
  return horizontal ? SIZE{along, across} : SIZE{across, along};
}

void Box::Place(const RECT& outer) const {
  const RECT bounds{outer.left + Scale(margin), outer.top + Scale(margin), outer.right - Scale(margin),
                    outer.bottom - Scale(margin)};
  const long length = horizontal ? bounds.right - bounds.left : bounds.bottom - bounds.top;
  const long breadth = horizontal ? bounds.bottom - bounds.top : bounds.right - bounds.left;
  std::vector<SIZE> sizes;
  long wanted = 0;
  int stretches = 0, shown = 0;
  for (const Item& item : items) {
    sizes.push_back(item.Visible() ? item.Preferred(horizontal) : SIZE{0, 0});
    if (!item.Visible()) continue;
    wanted += horizontal ? sizes.back().cx : sizes.back().cy;
    stretches += item.Stretches();
    ++shown;
  }
  wanted += std::max(0, shown - 1) * Scale(spacing);
  const long extra = std::max(0L, length - wanted);
  long at = horizontal ? bounds.left : bounds.top;
  int stretched = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (!item.Visible()) continue;
    long size = horizontal ? sizes[i].cx : sizes[i].cy;
    if (item.Stretches()) {
      // The extra space is shared out evenly; the last stretched item takes the remainder.
      ++stretched;
      size += stretched == stretches ? extra - extra / stretches * (stretches - 1) : extra / stretches;
    }
    const bool fills = item.FillsAcross(horizontal);
    long cross = fills ? breadth : std::min<long>(breadth, horizontal ? sizes[i].cy : sizes[i].cx);
    // In a row, items stand centred on one line; in a column, they line up at the left.
    const long offset = horizontal ? (breadth - cross) / 2 : 0;
    if (horizontal) {
      item.Place({at, bounds.top + offset, at + size, bounds.top + offset + cross}, horizontal);
    } else {
      item.Place({bounds.left + offset, at, bounds.left + offset + cross, at + size}, horizontal);
    }
    at += size + Scale(spacing);
  }
}

}  // namespace ui
