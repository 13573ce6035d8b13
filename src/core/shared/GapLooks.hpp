#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Controls.hpp"

namespace zelmo {

// The tag of a story gap: what kind of word belongs in it.
struct WordClass {
  static constexpr std::string_view Predicate = "al";
  static constexpr std::string_view Object = "t";
  static constexpr std::string_view PlaceOrTime = "h";
};

// The two colours of a word class a lesson adds to the three.
struct ClassColors {
  std::string Tag;
  std::string Open;
  std::string Answered;
  bool operator==(const ClassColors&) const = default;
};

// The six gap colours, held as "&H" colour texts as they were written, turned
// into numbers where a background is assigned. Empty until SetFieldColors.
// A lesson's further classes come after them, in the same notation.
struct GapColors {
  std::string OpenAl;
  std::string AnsweredAl;
  std::string OpenT;
  std::string AnsweredT;
  std::string OpenH;
  std::string AnsweredH;
  std::vector<ClassColors> Others;

  // The open and the answered colour text of `tag`; both null for a tag
  // these colours do not have.
  std::pair<const std::string*, const std::string*> Of(std::string_view tag) const;
  // The same, to be filled in: a further class is added for a new tag.
  std::pair<std::string*, std::string*> For(std::string_view tag);
};

void SetFieldColors(GapColors& colors);

// "&Hbbc0ff" (optionally ending in "&") -> 0xBBC0FF; 1 to 8 hex digits, any
// case. Throws std::invalid_argument on anything else, an empty text included.
Color HexColor(std::string_view text);

// Switches a gap field between its open look (black on the class's pale
// colour, editable, 12 points) and its answered look (white on the class's
// strong colour, locked). The direction follows Locked alone; a tag the
// colours do not have keeps the background.
void ToggleGapField(TextBox& field, std::string_view tag, const GapColors& colors);

// Gives a gap field the look of an open gap (`locked` false) or of an
// answered one, whatever it had before; an unknown tag keeps the background.
void DrawGapField(TextBox& field, bool locked, std::string_view tag, const GapColors& colors);

// The open background a gap of `tag` has by design; throws for an unknown tag.
Color DesignOpenColor(std::string_view tag);

// The open background of a gap of `tag` in these colours; throws for an
// unknown tag or a colour not filled in.
Color OpenColor(std::string_view tag, const GapColors& colors);

// "#rrggbb", as a lesson writes a colour -> "&Hbbggrr".
std::string WindowsColor(std::string_view webColor);

}  // namespace zelmo
