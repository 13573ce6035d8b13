#pragma once

#include <span>
#include <string_view>

#include "drill/DrillState.hpp"  // the state and draws the generator shares with the drill
#include "shared/Random.hpp"
#include "shared/UiPort.hpp"

namespace zelmo {

// The verbs a Plus sentence frame takes: a fixed verb, or a draw
// randa(0, count - 1) choosing one of them.
std::span<const std::string_view> VerbsForTask(int taskIndex);  // throws out of 0..71
std::string_view PrefixForTask(int taskIndex);                  // throws out of 0..71

// VerbStem and Prefix for TaskIndex; draws once with randa when the frame has
// several verbs.
void tars(DrillState& state, UniformSource& source);

// PersonEnding from the dictionary form, then the stem (igek), then
// ExpectedAnswer = Prefix + VerbStem + PersonEnding. A failure shows
// "Itt a hiba: ragok" and ends ragok at once.
void ragok(DrillState& state, UiPort& ui);

// Replaces VerbStem by the irregular stem of megy and jön where the person
// needs one. A failure shows "Itt a hiba: igek".
void igek(DrillState& state, UiPort& ui);

}  // namespace zelmo
