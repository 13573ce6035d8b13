#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "SentenceFrames.hpp"
#include "shared/Random.hpp"

namespace zelmo {

// The drill window's state and tables: exercise 1 (basic and Plus) and 2a.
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

  std::array<std::string, 19> KeyForms;  // emptied once answered (the used-mark)
  std::array<std::string, kSentenceFrames> FrontPhrases;
  std::array<std::string, kSentenceFrames> PlacePhrases;
  std::array<std::string, 32> Questions;  // emptied once answered
  std::array<std::string, 32> Endings;
  std::array<std::string, 32> YesAnswers;
  std::array<std::string, 32> NoAnswers;
};

// Uniform whole numbers in [low, high]: randa into RandValue, randi into TaskIndex.
void randa(DrillState& state, UniformSource& source, int low, int high);
void randi(DrillState& state, UniformSource& source, int low, int high);

}  // namespace zelmo
