#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "StoryMaterial.hpp"
#include "shared/GapLooks.hpp"

// Helpers that let the story material read like its tables.
namespace zelmo::rows {

inline constexpr std::string_view kAl = WordClass::Predicate;
inline constexpr std::string_view kT = WordClass::Object;
inline constexpr std::string_view kH = WordClass::PlaceOrTime;

enum PieceNote : unsigned {
  kPlain = 0,
  kBreak = 1,     // ends with a line break
  kLeft = 2,      // left-aligned
  kSingle = 4,    // single line
  kUnlocked = 8,  // not locked
  kMsSerif = 16,  // font "MS Serif" 12 bold
};

inline PieceSpec Piece(int index, std::string text, TwipRect place, unsigned notes = kPlain) {
  PieceSpec p;
  p.Index = index;
  p.Text = std::move(text);
  if (notes & kBreak) p.Text += "\r\n";
  p.Place = place;
  if (notes & kLeft) p.Alignment = Align::Left;
  if (notes & kSingle) p.MultiLine = false;
  if (notes & kUnlocked) p.Locked = false;
  if (notes & kMsSerif) p.Font = "MS Serif";
  return p;
}

// A gap row; the box opens showing the base form.
inline GapSpec Gap(std::string base, std::string_view tag,
                   std::array<std::string, kPersonCount> expected, TwipRect place, int picture = -1,
                   std::string font = "Times New Roman") {
  GapSpec g;
  g.InitialText = base;
  g.BaseForm = std::move(base);
  g.Class = tag;
  g.Expected = std::move(expected);
  g.Place = place;
  g.Picture = picture;
  g.Font = std::move(font);
  return g;
}

// A line of the reading order, written "G0 P0 G1 ...".
inline std::vector<StoryElement> Line(const std::string& elements) {
  std::vector<StoryElement> line;
  std::istringstream in(elements);
  std::string e;
  while (in >> e) {
    if (e.size() < 2 || (e[0] != 'G' && e[0] != 'P')) throw std::invalid_argument(e);
    line.push_back({e[0] == 'G', std::stoi(e.substr(1))});
  }
  return line;
}

}  // namespace zelmo::rows
