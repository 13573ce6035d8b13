#pragma once

#include "Module1.hpp"
#include "Random.hpp"
#include "UiPort.hpp"
#include "lesson/Lesson.hpp"

namespace zelmo {

// The four exercises a window can open.
enum class Exercise { One, TwoA, Three, Four };

// What a window may ask of the program: the shared values and services, and
// the openings of other windows. Windows meet only through it; the App is
// the one implementation.
class Program {
 public:
  virtual ~Program() = default;

  virtual Module1& Shared() = 0;
  virtual UiPort& Ui() = 0;
  virtual UniformSource& Random() = 0;
  // The lesson the program teaches.
  virtual const lesson::Lesson& Material() const = 0;
  // Whether the lesson has that exercise; its buttons are disabled if not.
  virtual bool Offers(Exercise exercise) const = 0;

  // Loads the window if it is not loaded, and shows it.
  virtual void Open(WindowId window) = 0;
  // Shows an exercise window as `from` opens it, then unloads `from`.
  virtual void OpenExercise(Exercise exercise, WindowId from) = 0;
  // Shows sobre in its About look.
  virtual void OpenAbout() = 0;
  virtual void Unload(WindowId window) = 0;
  // Ends the program at once: every window unloads.
  virtual void End() = 0;
};

}  // namespace zelmo
