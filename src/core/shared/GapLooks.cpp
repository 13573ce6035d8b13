/*
 * Finds the colours of a gap's word class and paints text boxes with them. Colours stay "&H" texts
 * in a GapColors until HexColor turns them into numbers, so a malformed text throws when a box is
 * drawn, not when it is stored. Lookups by tag go through ColorsOf, and SetFieldColors must have
 * filled the three fixed classes before they are drawn, since an empty text does not parse.
 */
#include "GapLooks.hpp"

#include <stdexcept>
#include <utility>

namespace zelmo {

void SetFieldColors(GapColors& c) {
  c.OpenAl = "&Hbbc0ff";
  c.AnsweredAl = "&H0000ff";
  c.OpenT = "&Hc0eeff";
  c.AnsweredT = "&H10BBFF";
  c.OpenH = "&Hbbccdd";
  c.AnsweredH = "&H7799cc";
}

Color HexColor(std::string_view text) {
  std::string_view digits = text;
  if (digits.size() < 2 || digits[0] != '&' || (digits[1] != 'H' && digits[1] != 'h'))
    throw std::invalid_argument("not a colour text: " + std::string(text));
  digits.remove_prefix(2);
  // Dropped before the digits are counted, so "&H&" is left with none and throws.
  if (!digits.empty() && digits.back() == '&') digits.remove_suffix(1);
  if (digits.empty() || digits.size() > 8)
    throw std::invalid_argument("not a colour text: " + std::string(text));
  Color value = 0;
  for (char ch : digits) {
    unsigned d = 0;
    if (ch >= '0' && ch <= '9')
      d = static_cast<unsigned>(ch - '0');
    else if (ch >= 'a' && ch <= 'f')
      d = static_cast<unsigned>(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F')
      d = static_cast<unsigned>(ch - 'A' + 10);
    else
      throw std::invalid_argument("not a colour text: " + std::string(text));
    // Eight digits of four bits just fill a Color. "&H10BBFF" gives 0x10BBFF: blue 10, green BB,
    // red FF.
    value = value << 4 | d;
  }
  return value;
}

namespace {

// The colour texts of `tag` in `c` (const or not); nulls when it has none.
template <class Colors>
auto ColorsOf(Colors& c, std::string_view tag) {
  using Text = decltype(&c.OpenAl);
  if (tag == WordClass::Predicate) return std::pair<Text, Text>{&c.OpenAl, &c.AnsweredAl};
  if (tag == WordClass::Object) return std::pair<Text, Text>{&c.OpenT, &c.AnsweredT};
  if (tag == WordClass::PlaceOrTime) return std::pair<Text, Text>{&c.OpenH, &c.AnsweredH};
  for (auto& other : c.Others)
    if (other.Tag == tag) return std::pair<Text, Text>{&other.Open, &other.Answered};
  return std::pair<Text, Text>{nullptr, nullptr};
}

}  // namespace

std::pair<const std::string*, const std::string*> GapColors::Of(std::string_view tag) const {
  return ColorsOf(*this, tag);
}

// For a class in Others the pointers lead into the vector, and adding another class may move its
// elements, so fill the texts in before the next call.
std::pair<std::string*, std::string*> GapColors::For(std::string_view tag) {
  if (auto found = ColorsOf(*this, tag); found.first) return found;
  ClassColors& added = Others.emplace_back();
  added.Tag = tag;
  return {&added.Open, &added.Answered};
}

void ToggleGapField(TextBox& field, std::string_view tag, const GapColors& colors) {
  const auto [open, answered] = colors.Of(tag);
  if (field.Locked) {
    field.ForeColor = kBlack;
    field.Locked = false;
    field.FontSize = 12;
    // Parsed last: if the text throws, Locked, ForeColor and FontSize have already changed.
    if (open) field.BackColor = HexColor(*open);
  } else {
    field.ForeColor = kWhite;
    field.Locked = true;
    if (answered) field.BackColor = HexColor(*answered);
  }
}

void DrawGapField(TextBox& field, bool locked, std::string_view tag, const GapColors& colors) {
  field.Locked = !locked;  // the toggle goes from the other look
  ToggleGapField(field, tag, colors);
}

Color DesignOpenColor(std::string_view tag) {
  GapColors c;
  SetFieldColors(c);
  return OpenColor(tag, c);
}

Color OpenColor(std::string_view tag, const GapColors& c) {
  const std::string* open = c.Of(tag).first;
  if (!open) throw std::invalid_argument("unknown word class: " + std::string(tag));
  return HexColor(*open);
}

// "#ffc0bb" becomes "&Hbbc0ff". Only the length and the "#" are checked here; a wrong digit is
// found by HexColor later.
std::string WindowsColor(std::string_view web) {
  if (web.size() != 7 || web[0] != '#')
    throw std::invalid_argument("not a colour: " + std::string(web));
  return "&H" + std::string(web.substr(5, 2)) + std::string(web.substr(3, 2)) +
         std::string(web.substr(1, 2));
}

}  // namespace zelmo
