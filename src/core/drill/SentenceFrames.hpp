#pragma once

#include <span>
#include <string_view>

namespace zelmo {

// One of exercise 1's 72 sentence frames: the text before and after the gap
// (rows 0 to 18 are the basic tasks), and, for a Plus task, the prefix the
// place calls for and the verbs the frame takes.
struct SentenceFrame {
  std::string_view Front;
  std::string_view Place;
  std::string_view Prefix;
  std::span<const std::string_view> Verbs;
};

inline constexpr int kSentenceFrames = 72;

// Row `row` of the table; throws std::out_of_range outside 0..71.
const SentenceFrame& SentenceFrameAt(int row);

}  // namespace zelmo
