#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Layout.hpp"

namespace zelmo {

// What every view of a window needs alike, worked out once from the design.

// A control's key in a view: its name, and "_index" for array elements.
std::string ControlKey(const ControlRef& ref);

// The design is in twips; the views draw at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

struct PixelRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
template <class F>
void ForEachField(const PixelRect& v, F&& f) {
  f("Left", v.Left);
  f("Top", v.Top);
  f("Width", v.Width);
  f("Height", v.Height);
}
PixelRect Pixels(const TwipRect& place);

struct PixelSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};
template <class F>
void ForEachField(const PixelSize& v, F&& f) {
  f("Width", v.Width);
  f("Height", v.Height);
}

// The client area: the design's outer size less the frame, never cutting off
// a control.
PixelSize ClientSize(const WindowLayout& layout);

// The height of a line of text in a font of `points`, in pixels.
int LinePixels(double points);
// A text box less than two lines high: it scrolls sideways instead of
// wrapping, and up and down by whole lines.
bool OneLineHigh(const ControlLayout& control);

// Whether Tab stops at the control: buttons, lists, the boxes a learner
// works in, the key help.
bool TakesTab(const ControlLayout& control);
// The tab order: the design's first control, then the others down the window
// row by row (a control starting above the middle of a row's first control is
// in that row), left to right. Only controls that take Tab.
std::vector<ControlRef> TabOrder(const WindowLayout& layout);

// A text cut where web and mail addresses begin and end, so that a view can
// keep each address on one line.
struct TextPiece {
  std::string Text;
  bool Address = false;
};
template <class F>
void ForEachField(const TextPiece& v, F&& f) {
  f("Text", v.Text);
  f("Address", v.Address);
}
std::vector<TextPiece> AddressPieces(std::string_view text);

}  // namespace zelmo
