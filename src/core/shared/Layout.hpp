#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Controls.hpp"
#include "UiPort.hpp"

namespace zelmo {

// A window's design: what the view builds once. Runtime state is in the
// window's controls (Controls.hpp); places and sizes are in twips.

enum class ControlKind { TextBox, Label, Button, Image, ComboBox, Panel, PictureButton, Timer };
enum class Align { Left, Center, Right };

struct FontSpec {
  std::string Family = "MS Sans Serif";
  double Size = 8.25;  // points
  bool Bold = false;
  bool Italic = false;
};
template <class F>
void ForEachField(const FontSpec& v, F&& f) {
  f("Family", v.Family);
  f("Size", v.Size);
  f("Bold", v.Bold);
  f("Italic", v.Italic);
}

struct TwipRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};
template <class F>
void ForEachField(const TwipRect& v, F&& f) {
  f("Left", v.Left);
  f("Top", v.Top);
  f("Width", v.Width);
  f("Height", v.Height);
}

struct ControlLayout {
  ControlRef Ref;
  ControlKind Kind = ControlKind::Label;
  TwipRect Place;
  FontSpec Font;
  std::optional<Color> ForeColor;  // fixed colours; text boxes take theirs from state
  std::optional<Color> BackColor;  // none: transparent (labels) or the toolkit's default
  Align Alignment = Align::Left;
  bool Border = false;
  bool MultiLine = false;
  bool VerticalScroll = false;
  bool Stretch = false;
  // What a screen reader says for a control that shows no text of its own
  // (a text box, a picture button); a label's name is the text it shows.
  std::string AccessibleName;
  // The control's role in the window ("verb hint", "story text").
  std::string AccessibleDescription;
  std::string Buddy;        // the control a label names ("Ki?" names the person list)
  std::string Parent;       // name of the panel that holds it, if any
  bool SourceOnly = false;  // an image that only holds a picture for others; never shown
  PictureId Picture = PictureId::None;   // the face of a picture button
  PictureId Cursor = PictureId::None;    // mouse pointer over the control
  bool ReportsClickedCharacter = false;  // a label whose clicks say which character was hit
  bool StaticText = false;               // a locked text box nobody works in: drawn as plain text
  bool Decoration = false;               // drawn only: no state, no events
  bool TabStop = true;                   // Tab stops at it (when it can take the focus at all)
  bool Hungarian = false;                // its text is Hungarian, for a screen reader's voice
};
template <class F>
void ForEachField(const ControlLayout& v, F&& f) {
  f("Ref", v.Ref);
  f("Kind", v.Kind);
  f("Place", v.Place);
  f("Font", v.Font);
  f("ForeColor", v.ForeColor);
  f("BackColor", v.BackColor);
  f("Alignment", v.Alignment);
  f("Border", v.Border);
  f("MultiLine", v.MultiLine);
  f("VerticalScroll", v.VerticalScroll);
  f("Stretch", v.Stretch);
  f("AccessibleName", v.AccessibleName);
  f("AccessibleDescription", v.AccessibleDescription);
  f("Buddy", v.Buddy);
  f("Parent", v.Parent);
  f("SourceOnly", v.SourceOnly);
  f("Picture", v.Picture);
  f("Cursor", v.Cursor);
  f("ReportsClickedCharacter", v.ReportsClickedCharacter);
  f("StaticText", v.StaticText);
  f("Decoration", v.Decoration);
  f("TabStop", v.TabStop);
  f("Hungarian", v.Hungarian);
}

struct MenuItemLayout {
  ControlRef Ref;
  bool Checkable = false;  // carries a check mark
};
template <class F>
void ForEachField(const MenuItemLayout& v, F&& f) {
  f("Ref", v.Ref);
  f("Checkable", v.Checkable);
}

struct MenuLayout {
  std::string Caption;
  std::vector<MenuItemLayout> Items;
};
template <class F>
void ForEachField(const MenuLayout& v, F&& f) {
  f("Caption", v.Caption);
  f("Items", v.Items);
}

struct WindowLayout {
  WindowId Id = WindowId::Zelmo08d1;
  std::string Name;
  int Width = 0;   // twips, outer size
  int Height = 0;  // twips, outer size
  Color BackColor = 0xC0C0C0;
  FontSpec Font;
  // The control the tab order starts with; empty: the first in the table.
  std::string FirstInTabOrder;
  bool Dialog = false;  // a dialog window rather than a main window
  bool CloseButton = true;
  bool Maximised = false;
  std::vector<ControlLayout> Controls;
  std::vector<MenuLayout> Menus;
};
template <class F>
void ForEachField(const WindowLayout& v, F&& f) {
  f("Id", v.Id);
  f("Name", v.Name);
  f("Width", v.Width);
  f("Height", v.Height);
  f("BackColor", v.BackColor);
  f("Font", v.Font);
  f("FirstInTabOrder", v.FirstInTabOrder);
  f("Dialog", v.Dialog);
  f("CloseButton", v.CloseButton);
  f("Maximised", v.Maximised);
  f("Controls", v.Controls);
  f("Menus", v.Menus);
}

}  // namespace zelmo
