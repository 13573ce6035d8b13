#pragma once

// A lesson as two flat strings, its numbers and the bytes of its texts: the form
// the build makes of the built-in lesson file, so that the program starts
// without parsing it. Every field of a lesson is walked in one order, here,
// for writing the form and for reading it back.

#include <array>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Lesson.hpp"

namespace zelmo::lesson {

// Numbers are written seven bits a byte, low bits first, the top bit set
// on every byte but a number's last; a signed number n as 2n, or -2n-1 when
// negative, so that small numbers of either sign take one byte. Counts and
// text lengths are numbers too.
struct LessonForm {
  std::string_view Numbers;
  std::string_view Text;
};

// The form of `lesson`, to be kept where a LessonForm points.
struct LessonFormData {
  std::string Numbers;
  std::string Text;
};
LessonFormData MakeLessonForm(const Lesson& lesson);

// The lesson a form holds. Throws std::logic_error when the form does not
// hold one lesson exactly (numbers or text left over or missing).
Lesson ReadLessonForm(const LessonForm& form);

// A C++ source that defines `Lesson NAME()` in namespace zelmo::lesson as
// `lesson`, read from its form.
std::string LessonFormSource(const Lesson& lesson, std::string_view name, std::string_view from);

namespace form {

template <class T, class U>
concept Is = std::same_as<std::remove_const_t<T>, U>;

// Each struct's members, in the order of the form.
template <class W, Is<Pos> T>
void Fields(W& w, T& x) {
  w(x.Line, x.Column);
}
template <class W, Is<Rect> T>
void Fields(W& w, T& x) {
  w(x.Left, x.Top, x.Width, x.Height);
}
template <class W, Is<MenuEntry> T>
void Fields(W& w, T& x) {
  w(x.Line1, x.Line2, x.Name, x.At);
}
template <class W, Is<LessonTexts> T>
void Fields(W& w, T& x) {
  w(x.Number, x.Caption, x.HowToDrill, x.HowToStory, x.Menu, x.At);
}
template <class W, Is<DrillTask> T>
void Fields(W& w, T& x) {
  w(x.Front, x.Answer, x.Place, x.Person, x.Picture, x.Hint, x.At);
}
template <class W, Is<Headings> T>
void Fields(W& w, T& x) {
  w(x.Opened, x.Switched, x.FromMenu, x.At);
}
template <class W, Is<BasicTasks> T>
void Fields(W& w, T& x) {
  w(x.Heading, x.Tasks);
}
template <class W, Is<Verb> T>
void Fields(W& w, T& x) {
  w(x.Name, x.Endings, x.Stems, x.At);
}
template <class W, Is<EndingSet> T>
void Fields(W& w, T& x) {
  w(x.Name, x.Endings, x.At);
}
template <class W, Is<Frame> T>
void Fields(W& w, T& x) {
  w(x.Front, x.Place, x.Prefix, x.Verbs, x.At);
}
template <class W, Is<PlusRules> T>
void Fields(W& w, T& x) {
  w(x.Length, x.Answer, x.PersonPictures, x.EndingSets, x.Verbs, x.Frames, x.At);
}
template <class W, Is<Question> T>
void Fields(W& w, T& x) {
  w(x.Text, x.Yes, x.No, x.Ending, x.At);
}
template <class W, Is<Sign> T>
void Fields(W& w, T& x) {
  w(x.Opener, x.Picture);
}
template <class W, Is<QuestionSet> T>
void Fields(W& w, T& x) {
  w(x.Heading, x.Yes, x.No, x.Items, x.At);
}
template <class W, Is<WordClass> T>
void Fields(W& w, T& x) {
  w(x.Tag, x.Name, x.Open, x.Answered, x.At);
}
template <class W, Is<Piece> T>
void Fields(W& w, T& x) {
  w(x.Index, x.Text, x.Break, x.Place, x.Alignment, x.MultiLine, x.Locked, x.Font, x.At);
}
template <class W, Is<Alternative> T>
void Fields(W& w, T& x) {
  w(x.Person, x.Text);
}
template <class W, Is<Gap> T>
void Fields(W& w, T& x) {
  w(x.Base, x.Class, x.Forms, x.Initial, x.Place, x.Drawing, x.Font, x.Alternatives, x.At);
}
template <class W, Is<StoryPerson> T>
void Fields(W& w, T& x) {
  w(x.Label, x.Subject, x.Other);
}
template <class W, Is<Rule> T>
void Fields(W& w, T& x) {
  w(x.Kind, x.Gaps, x.Person, x.Ending, x.Message, x.At);
}
template <class W, Is<StoryElement> T>
void Fields(W& w, T& x) {
  w(x.Gap, x.Index);
}
template <class W, Is<FrameLine> T>
void Fields(W& w, T& x) {
  w(x.X1, x.Y1, x.X2, x.Y2);
}
template <class W, Is<StoryWindowPlaces> T>
void Fields(W& w, T& x) {
  w(x.Instruction, x.PersonLabel, x.Persons, x.Next, x.GoTo, x.Exercises, x.Frame, x.At);
}
template <class W, Is<Story> T>
void Fields(W& w, T& x) {
  w(x.Number, x.Title, x.Instruction, x.Persons, x.SubjectPiece, x.OtherPiece, x.FirstFocus,
    x.Drawings, x.Design, x.Window, x.Gaps, x.Pieces, x.Rules, x.Lines, x.At);
}
template <class W, Is<Lesson> T>
void Fields(W& w, T& x) {
  w(x.Format, x.Texts, x.Basic, x.Plus, x.Questions, x.Classes, x.Stories);
}

template <class T>
inline constexpr bool kVector = false;
template <class T>
inline constexpr bool kVector<std::vector<T>> = true;
template <class T>
inline constexpr bool kArray = false;
template <class T, std::size_t N>
inline constexpr bool kArray<std::array<T, N>> = true;
template <class T>
inline constexpr bool kOptional = false;
template <class T>
inline constexpr bool kOptional<std::optional<T>> = true;
template <class T>
inline constexpr bool kMap = false;
template <class K, class V>
inline constexpr bool kMap<std::map<K, V>> = true;

// Walks every number and text of a value, containers and structs alike.
// `Side` takes each number and text (`Value`) and each count (`Count`): when
// the walked value is const it is being written, and a count is its size;
// otherwise it is being read, and the count is the one read.
template <class Side>
class Walk {
 public:
  explicit Walk(Side& side) : side_(side) {}
  template <class... T>
  void operator()(T&... values) {
    (One(values), ...);
  }

 private:
  template <class T>
  void One(T& x) {
    using U = std::remove_const_t<T>;
    constexpr bool kReading = !std::is_const_v<T>;
    if constexpr (std::is_same_v<U, std::string> || std::is_arithmetic_v<U> || std::is_enum_v<U>) {
      side_.Value(x);
    } else if constexpr (kVector<U>) {
      const std::size_t n = side_.Count(x.size());
      if constexpr (kReading) x = U(n);
      for (auto& e : x) One(e);
    } else if constexpr (kArray<U>) {
      for (auto& e : x) One(e);
    } else if constexpr (kOptional<U>) {
      if (side_.Count(x.has_value() ? 1 : 0) == 0) return;
      if constexpr (kReading) x.emplace();
      One(*x);
    } else if constexpr (kMap<U>) {
      if constexpr (kReading) {
        const std::size_t n = side_.Count(0);
        for (std::size_t k = 0; k < n; ++k) {
          typename U::key_type key{};
          typename U::mapped_type value{};
          One(key);
          One(value);
          x.insert_or_assign(std::move(key), std::move(value));
        }
      } else {
        side_.Count(x.size());
        for (const auto& [key, value] : x) {
          One(key);
          One(value);
        }
      }
    } else {
      Fields(*this, x);
    }
  }

  Side& side_;
};

// `side` given every number and text of `value`, in the form's order.
template <class Side, class T>
void WalkAll(Side& side, T& value) {
  Walk<Side> walk(side);
  walk(value);
}

}  // namespace form
}  // namespace zelmo::lesson
