// The standard controls, each a real window whose text is its caption, sized by that text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "formats/strings.h"
#include "platform/handle.h"
#include "ui/action.h"
#include "ui/app.h"
#include "ui/window.h"

namespace ui {

// Text as a control shows it: "&" marks the next letter as its access key, and "&&" stands for one "&".
std::wstring WithoutAccessMarks(std::wstring_view text);

class Label : public Control {
 public:
  // A label breaks its text into lines when `wrapWidth` (96-dpi pixels) is given, and then fills its column.
  Label(Window& parent, std::wstring_view text = {}, int wrapWidth = 0);
  SIZE Preferred() const override;
  bool FillsWidth() const override { return wrapWidth_ > 0; }
  void SetColour(COLORREF colour);
  // Makes it look and act like a link: underlined, blue, a hand cursor, and OnClick.
  void MakeLink(std::function<void()> click);
  std::function<void()> OnClick;

 protected:
  std::optional<LRESULT> OnCommand(WORD code) override;
  std::optional<LRESULT> OnColour(HDC dc) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  int wrapWidth_;
  std::optional<COLORREF> colour_;
  bool link_ = false;
};

class Button : public Control {
 public:
  Button(Window& parent, std::wstring_view text = {});
  SIZE Preferred() const override;
  // The button follows the action's caption and rule, and runs it when clicked.
  void SetAction(Action& action);
  // An icon from Ostrel's set (Icon::Named) beside the caption, with a little room between the two. The button
  // keeps a copy of its own; the caller still owns `icon`.
  void SetIcon(HICON icon);
  std::function<void()> OnClick;
  // The result that a click gives its modal form; 0 for none.
  int modalResult = 0;

 protected:
  std::optional<LRESULT> OnCommand(WORD code) override;

 private:
  platform::IconHandle icon_;
};

class CheckBox : public Control {
 public:
  CheckBox(Window& parent, std::wstring_view text = {}, bool radio = false);
  SIZE Preferred() const override;
  bool Checked() const;
  void SetChecked(bool checked);
  std::function<void()> OnClick;

 protected:
  std::optional<LRESULT> OnCommand(WORD code) override;
};

class RadioButton : public CheckBox {
 public:
  // The first button of each group starts it.
  RadioButton(Window& parent, std::wstring_view text, bool firstOfGroup);
};

class Edit : public Control {
 public:
  enum Kind { kLine, kPassword, kNumber, kText, kReadOnlyText };
  Edit(Window& parent, Kind kind = kLine, int width = 160);
  SIZE Preferred() const override;
  bool FillsWidth() const override { return kind_ >= kText; }
  bool FillsHeight() const override { return kind_ >= kText; }
  void SetReadOnly(bool readOnly);
  std::function<void()> OnChange;

 protected:
  std::optional<LRESULT> OnCommand(WORD code) override;

 private:
  Kind kind_;
  int width_;
};

class ComboBox : public Control {
 public:
  // A drop-down list, or, when `editable`, one that also takes typed text. With `images`, its items can show an
  // icon of that image list before their text.
  ComboBox(Window& parent, bool editable = false, int width = 160, HIMAGELIST images = nullptr);
  SIZE Preferred() const override;
  // `icons` holds an index into the image list for each item, or -1 for none.
  void SetItems(const formats::Strings& items, std::vector<int> icons = {});
  int Count() const;
  int Selected() const;
  void Select(int index);
  std::function<void()> OnChange;

 protected:
  std::optional<LRESULT> OnCommand(WORD code) override;
  std::optional<LRESULT> OnDrawItem(DRAWITEMSTRUCT& item) override;

 private:
  static LRESULT CALLBACK EditWithIcon(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  int width_;
  HIMAGELIST images_;
  std::vector<int> icons_;
};

class ListBox : public Control {
 public:
  ListBox(Window& parent, bool multiple = false);
  SIZE Preferred() const override { return {Scale(160), Scale(96)}; }
  bool FillsWidth() const override { return true; }
  bool FillsHeight() const override { return true; }
  void SetItems(const formats::Strings& items);
  void Add(std::wstring_view item);
  int Count() const;
  int Selected() const;
  std::vector<int> SelectedAll() const;
  void Select(int index);
  std::wstring Item(int index) const;
  void Remove(int index);
  std::function<void()> OnChange, OnDoubleClick;

 protected:
  std::optional<LRESULT> OnCommand(WORD code) override;
};

class ProgressBar : public Control {
 public:
  explicit ProgressBar(Window& parent);
  SIZE Preferred() const override { return {Scale(200), Scale(16)}; }
  bool FillsWidth() const override { return true; }
  // Kept within 0..100.
  void SetPercent(int percent);
  int Percent() const { return percent_; }

 private:
  int percent_ = 0;
};

// A frame with a caption around the controls that its layout places inside it.
class GroupBox : public Control {
 public:
  GroupBox(Window& parent, std::wstring_view text = {});
  SIZE Preferred() const override;
  bool FillsWidth() const override { return true; }
  bool FillsHeight() const override { return true; }
  // Room that the frame and caption take, to be kept free around the contents.
  RECT Insets() const;
};

// An icon, drawn at its own size.
class Picture : public Control {
 public:
  Picture(Window& parent, HICON icon, int size);
  SIZE Preferred() const override { return {Scale(size_), Scale(size_)}; }
  void SetIcon(HICON icon);

 private:
  int size_;
};

// A horizontal line between parts of a window.
class Rule : public Control {
 public:
  explicit Rule(Window& parent);
  SIZE Preferred() const override { return {1, 2}; }
  bool FillsWidth() const override { return true; }
};

}  // namespace ui
