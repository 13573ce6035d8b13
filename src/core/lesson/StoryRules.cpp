/*
 * Judges an answer by its gap's alternatives first, matched exactly and per person, and then by
 * the ending-hint rules, so an answer that is accepted never turns into a hint.
 */
#include "StoryRules.hpp"

#include <algorithm>

namespace zelmo::lesson {

const Rule* HintRule(const Story& story, std::string_view collapsed, int gap, int person) {
  for (const Rule& r : story.Rules) {
    // A rule without an ending is skipped, because every answer ends with the empty string.
    if (r.Kind != "ending-hint" || r.Person != person || r.Ending.empty()) continue;
    if (std::find(r.Gaps.begin(), r.Gaps.end(), gap) == r.Gaps.end()) continue;
    if (collapsed.ends_with(r.Ending)) return &r;
  }
  return nullptr;
}

Judgement JudgeOther(const Story& story, std::string_view collapsed, int gap, int person) {
  if (gap < 0 || static_cast<std::size_t>(gap) >= story.Gaps.size()) return Judgement::Reject;
  for (const Alternative& a : story.Gaps[static_cast<std::size_t>(gap)].Alternatives)
    if (a.Person == person && a.Text == collapsed) return Judgement::Accept;
  return HintRule(story, collapsed, gap, person) ? Judgement::Hint : Judgement::Reject;
}

}  // namespace zelmo::lesson
