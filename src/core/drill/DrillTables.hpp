#pragma once

#include "DrillState.hpp"
#include "lesson/Lesson.hpp"

namespace zelmo {

// Each routine fills its table whole from the lesson, empty rows included.
void elolista(DrillState& state, const lesson::Lesson& lesson);   // FrontPhrases
void helylista(DrillState& state, const lesson::Lesson& lesson);  // PlacePhrases
void kulcslista(DrillState& state,
                const lesson::Lesson& lesson);  // KeyForms (clears the used-marks)
void kerdlista(DrillState& state,
               const lesson::Lesson& lesson);  // Questions (clears the used-marks)
void igenlista(DrillState& state, const lesson::Lesson& lesson);  // YesAnswers
void nemlista(DrillState& state, const lesson::Lesson& lesson);   // NoAnswers
void veglista(DrillState& state, const lesson::Lesson& lesson);   // Endings

}  // namespace zelmo
