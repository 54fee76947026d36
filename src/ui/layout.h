// Layout as geometry: rows and columns of controls, with gaps and stretch, in 96-dpi units that are scaled to the
// screen. No window code names a pixel position.
#pragma once

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "ui/window.h"

namespace ui {

struct Box;

// Space that takes what is left over, as a stretched control would.
struct Gap {};
// A fixed space of this many 96-dpi pixels.
struct Space {
  int pixels;
};
// A control, box or gap that takes the space left over along the box's direction.
struct Stretch;
struct Framed;

class Item {
 public:
  Item(Control& control) : content_(&control) {}
  Item(Gap) : content_(Gap{}), stretch_(true) {}
  Item(Space space) : content_(space) {}
  Item(Box box);
  Item(Stretch stretch);
  Item(Framed framed);

  SIZE Preferred(bool horizontal) const;
  void Place(const RECT& bounds, bool horizontal) const;
  bool Stretches() const { return stretch_; }
  bool FillsAcross(bool horizontal) const;
  bool Visible() const;
  // Every control in it, frames included; pages and tabs show and hide theirs this way.
  void ForEachControl(const std::function<void(Control&)>& visit) const;

 private:
  std::variant<Control*, Gap, Space, std::shared_ptr<Box>, std::shared_ptr<Framed>> content_;
  bool stretch_ = false;
};

// Items side by side (Row) or one below the other (Column), `spacing` 96-dpi pixels apart.
struct Box {
  bool horizontal;
  std::vector<Item> items;
  int spacing = 7;
  // Around the items; a form's outer box gets its margin this way.
  int margin = 0;

  SIZE Preferred() const;
  void Place(const RECT& bounds) const;
  void ForEachControl(const std::function<void(Control&)>& visit) const;
};

struct Stretch {
  Stretch(Item item) : item(std::make_shared<Item>(std::move(item))) {}
  std::shared_ptr<Item> item;
};

// A frame (a group box) with a box inside it, kept `insets` pixels from its edges.
struct Framed {
  Control* frame;
  Box inside;
  RECT insets;
};

inline Box Row(std::vector<Item> items, int spacing = 7) { return Box{true, std::move(items), spacing}; }
inline Box Column(std::vector<Item> items, int spacing = 7) { return Box{false, std::move(items), spacing}; }

}  // namespace ui
