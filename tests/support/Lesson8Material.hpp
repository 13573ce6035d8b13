#pragma once

#include <string>

#include "lesson/DefaultLesson.hpp"
#include "story/StoryMaterial.hpp"

namespace zelmo::test {

// Lesson 8, the built-in lesson, as the windows take it.
inline const lesson::Lesson& Lesson8() { return lesson::DefaultLesson(); }
inline const lesson::PlusRules& Lesson8Plus() { return Lesson8().Plus; }

inline const StoryMaterial& Story3Material() {
  static const StoryMaterial material = *MakeStoryMaterial(Lesson8(), 3);
  return material;
}
inline const StoryMaterial& Story4Material() {
  static const StoryMaterial material = *MakeStoryMaterial(Lesson8(), 4);
  return material;
}
// The text of story 4's hint box (its -ik rule).
inline const std::string& Story4HintText() { return Story4Material().Source.Rules.at(0).Message; }

}  // namespace zelmo::test
