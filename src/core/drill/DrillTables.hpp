#pragma once

#include "DrillState.hpp"
#include "shared/Random.hpp"

namespace zelmo {

// Each routine fills its table whole, empty rows included.
void elolista(DrillState& state);   // FrontPhrases
void helylista(DrillState& state);  // PlacePhrases
void kulcslista(DrillState& state); // KeyForms (clears the used-marks)
void kerdlista(DrillState& state);  // Questions (clears the used-marks)
void igenlista(DrillState& state);  // YesAnswers
void nemlista(DrillState& state);   // NoAnswers
void veglista(DrillState& state);   // Endings

// Uniform whole numbers in [low, high]: randa into RandValue, randi into TaskIndex.
void randa(DrillState& state, UniformSource& source, int low, int high);
void randi(DrillState& state, UniformSource& source, int low, int high);

}  // namespace zelmo
