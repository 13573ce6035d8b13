/*
 * Draws a number from the given source into RandValue or TaskIndex, both ends of the range
 * included.
 */
#include "DrillState.hpp"

namespace zelmo {

void randa(DrillState& s, UniformSource& source, int low, int high) {
  s.RandValue = static_cast<std::int16_t>(DrawUniform(source, low, high));
}

void randi(DrillState& s, UniformSource& source, int low, int high) {
  s.TaskIndex = DrawUniform(source, low, high);
}

}  // namespace zelmo
