/*
 * Derives from a window's design what its views need: pixel geometry, the tab order and the
 * addresses within a text. Design values are converted from twips to pixels first, and the
 * comparisons of position and size are then made on the rounded pixels. The tab order builds on
 * the filter for controls that take Tab and on positions added up through the parent panels. The
 * functions only read the layout and return new values, so they can be called in any order.
 */
#include "ViewRules.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zelmo {
namespace {

const ControlLayout* Named(const WindowLayout& layout, std::string_view name) {
  if (name.empty()) return nullptr;
  // Elements of control arrays are passed over, as they share a name and can't be told apart by
  // it.
  for (const ControlLayout& c : layout.Controls)
    if (c.Ref.Index < 0 && c.Ref.Name == name) return &c;
  return nullptr;
}

// A control's place in the window's client area, through the panels that hold it.
PixelRect InWindow(const WindowLayout& layout, const ControlLayout& control) {
  PixelRect r = Pixels(control.Place);
  // Places are relative to the parent, so each panel's corner is added: a control at 10 in a panel
  // at 100 lies at 110. The climb ends at an empty or unknown parent name, so the design must not
  // make a panel its own ancestor.
  for (const ControlLayout* p = Named(layout, control.Parent); p; p = Named(layout, p->Parent)) {
    r.Left += Pixels(p->Place.Left);
    r.Top += Pixels(p->Place.Top);
  }
  return r;
}

bool Space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool Stop(char c) { return Space(c) || c == ',' || c == ';'; }

// The end of an address's tail starting at `from`: as far as no space, comma
// or semicolon, less full stops at its end; none if nothing is left.
std::optional<std::size_t> TailEnd(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && !Stop(text[end])) ++end;
  while (end > from && text[end - 1] == '.') --end;
  // Nothing but full stops counts as no tail, so a bare scheme or a word ending in "@" is not
  // taken for an address.
  if (end == from) return std::nullopt;
  return end;
}

// The end of an address starting at `at`: "http://" or "https://" and its
// tail, or a word up to its last "@" that has a tail.
std::optional<std::size_t> AddressAt(std::string_view text, std::size_t at) {
  for (std::string_view scheme : {"https://", "http://"})
    if (text.substr(at, scheme.size()) == scheme)
      if (auto end = TailEnd(text, at + scheme.size())) return end;
  std::size_t word = at;
  while (word < text.size() && !Space(text[word])) ++word;
  // Runs backwards to find the last "@" first, and stops before the word's first character so that
  // something always stands before the "@".
  for (std::size_t k = word; k-- > at + 1;)
    if (text[k] == '@')
      if (auto end = TailEnd(text, k + 1)) return end;
  return std::nullopt;
}

}  // namespace

std::string ControlKey(const ControlRef& ref) {
  // Index 0 is an array element too and gets its suffix; a negative index marks a single control.
  return ref.Index >= 0 ? ref.Name + "_" + std::to_string(ref.Index) : ref.Name;
}

PixelRect Pixels(const TwipRect& r) {
  return {Pixels(r.Left), Pixels(r.Top), Pixels(r.Width), Pixels(r.Height)};
}

PixelSize ClientSize(const WindowLayout& layout) {
  int right = Pixels(layout.Width) - 8, bottom = Pixels(layout.Height) - 30;
  for (const ControlLayout& c : layout.Controls) {
    // A control inside a panel is skipped because its place is relative to the panel and would be
    // measured from the wrong corner.
    if (c.SourceOnly || c.Kind == ControlKind::Timer || !c.Parent.empty()) continue;
    const PixelRect r = Pixels(c.Place);
    // Leaves 4 pixels beyond the control. A width of 6000 twips is 400 pixels, less 8 is 392; a
    // control ending at 390 widens it to 394.
    right = std::max(right, r.Left + r.Width + 4);
    bottom = std::max(bottom, r.Top + r.Height + 4);
  }
  return {right, bottom};
}

int LinePixels(double points) {
  // The font is rounded to whole pixels before the line spacing is applied: 10 points give 13.3,
  // so 13, and then 14.95, so 15.
  const double pixels = std::round(points * 96 / 72);
  return static_cast<int>(std::round(pixels * 1.15));
}

bool OneLineHigh(const ControlLayout& c) {
  return Pixels(c.Place.Height) < 2 * LinePixels(c.Font.Size);
}

bool TakesTab(const ControlLayout& c) {
  if (c.SourceOnly || c.Decoration || !c.TabStop) return false;
  switch (c.Kind) {
    case ControlKind::Button:
    case ControlKind::PictureButton:
    case ControlKind::ComboBox: return true;
    case ControlKind::TextBox: return !c.StaticText;
    case ControlKind::Label: return c.ReportsClickedCharacter;
    default: return false;
  }
}

std::vector<ControlRef> TabOrder(const WindowLayout& layout) {
  struct Entry {
    const ControlLayout* control;
    PixelRect place;
  };
  std::vector<Entry> entries;
  for (const ControlLayout& c : layout.Controls)
    if (TakesTab(c)) entries.push_back({&c, InWindow(layout, c)});
  const auto first = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
    // When the design names no first control, the first entry matches.
    return layout.FirstInTabOrder.empty() || ControlKey(e.control->Ref) == layout.FirstInTabOrder;
  });
  std::vector<ControlRef> order;
  // With the named control missing, or no entries at all, the controls stay in design order
  // without sorting into rows.
  if (first == entries.end()) {
    for (const Entry& e : entries) order.push_back(e.control->Ref);
    return order;
  }
  order.push_back(first->control->Ref);
  // Taken out so that it isn't listed twice; the entries left are what the rows are made of.
  entries.erase(first);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.place.Top < b.place.Top; });
  for (std::size_t row = 0; row < entries.size();) {
    // The limit comes from the topmost control of the row and stays fixed while the row is
    // gathered. With top 100 and height 20 it is 110: a control at 105 joins the row, one at 110
    // starts the next.
    const int limit = entries[row].place.Top + entries[row].place.Height / 2;
    std::size_t end = row + 1;
    while (end < entries.size() && entries[end].place.Top < limit) ++end;
    std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(row),
                     entries.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Entry& a, const Entry& b) { return a.place.Left < b.place.Left; });
    row = end;
  }
  for (const Entry& e : entries) order.push_back(e.control->Ref);
  return order;
}

std::vector<TextPiece> AddressPieces(std::string_view text) {
  std::vector<TextPiece> pieces;
  std::size_t plain = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Each position is tried, so an address is also found after an opening bracket or quotation
    // mark.
    const auto end = Space(text[at]) ? std::nullopt : AddressAt(text, at);
    if (!end) {
      ++at;
      continue;
    }
    if (at > plain) pieces.push_back({std::string(text.substr(plain, at - plain)), false});
    pieces.push_back({std::string(text.substr(at, *end - at)), true});
    // Plain text restarts where the address ended, so the pieces joined together give the original
    // text again.
    plain = at = *end;
  }
  if (plain < text.size()) pieces.push_back({std::string(text.substr(plain)), false});
  return pieces;
}

}  // namespace zelmo
