#include "GapLooks.hpp"

#include <stdexcept>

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
    value = value << 4 | d;
  }
  return value;
}

void ToggleGapField(TextBox& field, std::string_view tag, const GapColors& colors) {
  if (field.Locked) {
    field.ForeColor = kBlack;
    field.Locked = false;
    field.FontSize = 12;
    if (tag == WordClass::Predicate)
      field.BackColor = HexColor(colors.OpenAl);
    else if (tag == WordClass::Object)
      field.BackColor = HexColor(colors.OpenT);
    else if (tag == WordClass::PlaceOrTime)
      field.BackColor = HexColor(colors.OpenH);
  } else {
    field.ForeColor = kWhite;
    field.Locked = true;
    if (tag == WordClass::Predicate)
      field.BackColor = HexColor(colors.AnsweredAl);
    else if (tag == WordClass::Object)
      field.BackColor = HexColor(colors.AnsweredT);
    else if (tag == WordClass::PlaceOrTime)
      field.BackColor = HexColor(colors.AnsweredH);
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
  if (tag == WordClass::Predicate) return HexColor(c.OpenAl);
  if (tag == WordClass::Object) return HexColor(c.OpenT);
  if (tag == WordClass::PlaceOrTime) return HexColor(c.OpenH);
  throw std::invalid_argument("unknown word class: " + std::string(tag));
}

std::string WindowsColor(std::string_view web) {
  if (web.size() != 7 || web[0] != '#')
    throw std::invalid_argument("not a colour: " + std::string(web));
  return "&H" + std::string(web.substr(5, 2)) + std::string(web.substr(3, 2)) +
         std::string(web.substr(1, 2));
}

}  // namespace zelmo
