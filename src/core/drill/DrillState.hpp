#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/Random.hpp"

namespace zelmo {

// The drill window's state and tables: exercise 1 (basic and Plus) and 2a,
// filled from the lesson.
struct DrillState {
  int TaskIndex = 0;           // row of the current task; written only by randi
  int TaskCount = 0;           // tasks shown so far in the run
  std::int16_t RandValue = 0;  // last randa draw; the sign in exercise 2a
  std::int16_t Person = 0;     // 1..6, person of the current Plus task

  std::string Prefix;
  std::string VerbStem;
  std::string PersonEnding;
  std::string ExpectedAnswer;
  std::string SignWord;

  std::vector<std::string> KeyForms;      // per basic task; emptied once answered (the used-mark)
  std::vector<std::string> FrontPhrases;  // per sentence frame of the Plus run
  std::vector<std::string> PlacePhrases;
  // Per question, and one empty row after the last.
  std::vector<std::string> Questions;  // emptied once answered
  std::vector<std::string> Endings;
  std::vector<std::string> YesAnswers;
  std::vector<std::string> NoAnswers;
};

// Uniform whole numbers in [low, high]: randa into RandValue, randi into TaskIndex.
void randa(DrillState& state, UniformSource& source, int low, int high);
void randi(DrillState& state, UniformSource& source, int low, int high);

}  // namespace zelmo
