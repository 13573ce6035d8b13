#pragma once

#include <string>
#include <vector>

#include "drill/DrillState.hpp"  // the state and draws the generator shares with the drill
#include "lesson/Lesson.hpp"
#include "shared/Random.hpp"
#include "shared/UiPort.hpp"

namespace zelmo {

// The verbs a Plus sentence frame takes: a fixed verb, or a draw
// randa(0, count - 1) choosing one of them. Both throw std::out_of_range for
// a row the lesson's frames do not have.
const std::vector<std::string>& VerbsForTask(const lesson::PlusRules& plus, int taskIndex);
const std::string& PrefixForTask(const lesson::PlusRules& plus, int taskIndex);

// VerbStem and Prefix for TaskIndex; draws once with randa when the frame has
// several verbs.
void tars(DrillState& state, const lesson::PlusRules& plus, UniformSource& source);

// PersonEnding from the dictionary form's ending set, then the stem (igek),
// then ExpectedAnswer from the lesson's answer pattern ("{prefix}{stem}{ending}").
// A failure shows "Itt a hiba: ragok" and ends the computation at once. The
// boxes come once the state is computed, in the order of the faults; `then`
// runs after the last is closed (at once if there is none).
void ragok(DrillState& state, const lesson::PlusRules& plus, UiPort& ui, Continuation then = {});

// Replaces VerbStem by the verb table's own stem for the person, where it
// has one. A failure shows "Itt a hiba: igek", then `then` runs.
void igek(DrillState& state, const lesson::PlusRules& plus, UiPort& ui, Continuation then = {});

}  // namespace zelmo
