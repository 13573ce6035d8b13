#pragma once

#include "DrillState.hpp"
#include "shared/Random.hpp"

namespace zelmo {

// Each routine fills its table whole, empty rows included.
void elolista(DrillState& state);    // FrontPhrases
void helylista(DrillState& state);   // PlacePhrases
void kulcslista(DrillState& state);  // KeyForms (clears the used-marks)
void kerdlista(DrillState& state);   // Questions (clears the used-marks)
void igenlista(DrillState& state);   // YesAnswers
void nemlista(DrillState& state);    // NoAnswers
void veglista(DrillState& state);    // Endings

}  // namespace zelmo
