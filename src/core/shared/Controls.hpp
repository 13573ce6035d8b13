#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PictureId.hpp"

namespace zelmo {

// A colour as the material writes it: blue in bits 16..23, green 8..15, red 0..7.
using Color = std::uint32_t;

constexpr Color Rgb(unsigned r, unsigned g, unsigned b) {
  return static_cast<Color>((b & 0xFFu) << 16 | (g & 0xFFu) << 8 | (r & 0xFFu));
}

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

// A control's name and, for members of a control array, its index.
struct ControlRef {
  std::string Name;
  int Index = -1;

  friend bool operator==(const ControlRef&, const ControlRef&) = default;
};
template <class F>
void ForEachField(const ControlRef& v, F&& f) {
  f("Name", v.Name);
  f("Index", v.Index);
}

// The most characters the learner can put into a text box, a line break
// counting two: far above the longest answer the material expects, far
// below what would slow the box down.
constexpr int kTextBoxMaxLength = 1000;

// Runtime state of the controls. The view renders it and reports edits back.
// Each plain struct of state or design lists its fields once, in
// ForEachField, for a view that copies them field by field (the browser's
// bridge): a new field is added there and nowhere else.
struct TextBox {
  std::string Text;
  // Limits what the learner types or pastes, not what a handler writes.
  int MaxLength = kTextBoxMaxLength;
  bool Locked = false;
  bool Visible = true;
  bool Enabled = true;
  Color ForeColor = kBlack;
  Color BackColor = kWhite;
  double FontSize = 12;
  // Where the caret is, in characters as shown: where the core last put it
  // (Window::PlaceCaret) or the view last reported it.
  int Caret = 0;
  // What a screen reader says of the box besides its name: the task in the
  // drill's gap, the words around a story gap.
  std::string Description{};

  friend bool operator==(const TextBox&, const TextBox&) = default;
};
template <class F>
void ForEachField(const TextBox& v, F&& f) {
  f("Text", v.Text);
  f("MaxLength", v.MaxLength);
  f("Locked", v.Locked);
  f("Visible", v.Visible);
  f("Enabled", v.Enabled);
  f("ForeColor", v.ForeColor);
  f("BackColor", v.BackColor);
  f("FontSize", v.FontSize);
  f("Caret", v.Caret);
  f("Description", v.Description);
}

struct Button {
  std::string Caption;
  bool Enabled = true;
  bool Visible = true;
  bool Default = false;

  friend bool operator==(const Button&, const Button&) = default;
};
template <class F>
void ForEachField(const Button& v, F&& f) {
  f("Caption", v.Caption);
  f("Enabled", v.Enabled);
  f("Visible", v.Visible);
  f("Default", v.Default);
}

struct Label {
  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
  // Its role for a screen reader while it differs from the design's.
  std::string Description{};

  friend bool operator==(const Label&, const Label&) = default;
};
template <class F>
void ForEachField(const Label& v, F&& f) {
  f("Caption", v.Caption);
  f("Visible", v.Visible);
  f("Enabled", v.Enabled);
  f("Description", v.Description);
}

struct Image {
  PictureId Picture = PictureId::None;
  bool Visible = true;
  bool Border = false;
  bool Enabled = true;

  friend bool operator==(const Image&, const Image&) = default;
};
template <class F>
void ForEachField(const Image& v, F&& f) {
  f("Picture", v.Picture);
  f("Visible", v.Visible);
  f("Border", v.Border);
  f("Enabled", v.Enabled);
}

struct MenuItem {
  std::string Caption;
  bool Checked = false;
  bool Enabled = true;

  friend bool operator==(const MenuItem&, const MenuItem&) = default;
};
template <class F>
void ForEachField(const MenuItem& v, F&& f) {
  f("Caption", v.Caption);
  f("Checked", v.Checked);
  f("Enabled", v.Enabled);
}

struct ComboBox {
  std::vector<std::string> Items;
  std::string Text;
  // The item chosen, by its place in the list (-1: none); the view reports it.
  int ListIndex = -1;
  bool Enabled = true;
  bool Visible = true;

  friend bool operator==(const ComboBox&, const ComboBox&) = default;
};
template <class F>
void ForEachField(const ComboBox& v, F&& f) {
  f("Items", v.Items);
  f("Text", v.Text);
  f("ListIndex", v.ListIndex);
  f("Enabled", v.Enabled);
  f("Visible", v.Visible);
}

struct Timer {
  int Interval = 0;  // milliseconds
  bool Enabled = false;

  friend bool operator==(const Timer&, const Timer&) = default;
};
template <class F>
void ForEachField(const Timer& v, F&& f) {
  f("Interval", v.Interval);
  f("Enabled", v.Enabled);
}

enum class MousePointer { Default, Hourglass };

// State of a window as a whole. Positions and sizes in twips.
struct WindowProps {
  std::string Caption;
  float Left = 0;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  bool Topmost = false;
  MousePointer Pointer = MousePointer::Default;
};
template <class F>
void ForEachField(const WindowProps& v, F&& f) {
  f("Caption", v.Caption);
  f("Left", v.Left);
  f("Top", v.Top);
  f("Width", v.Width);
  f("Height", v.Height);
  f("Topmost", v.Topmost);
  f("Pointer", v.Pointer);
}

}  // namespace zelmo
