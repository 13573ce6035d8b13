/*
 * Flattens a lesson into a sequence of numbers and a run of text bytes, rebuilds a lesson from the
 * two, and prints C++ source that holds them. Writer and Reader are both driven by form::Walk,
 * whose one order of fields is what tells a reader where a number belongs; nothing in the form
 * names its fields. A text is split: its length goes among the numbers and its bytes into Text.
 * Reading moves forward through both parts once and has to finish at the end of both.
 */
#include "LessonForm.hpp"

#include <limits>
#include <stdexcept>

namespace zelmo::lesson {
namespace {

[[noreturn]] void Broken() { throw std::logic_error("the built-in lesson's form is broken"); }

class Writer {
 public:
  explicit Writer(LessonFormData& out) : out_(out) {}
  template <class T>
  void Value(const T& x) {
    if constexpr (std::is_same_v<T, std::string>) {
      Count(x.size());
      out_.Text += x;
    } else {
      out_.Numbers.push_back(static_cast<int>(x));
    }
  }
  std::size_t Count(std::size_t n) {
    // The size is tested before the cast, since a larger one would turn into a wrong or negative
    // int.
    if (n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
      throw std::length_error("a lesson's list or text is too long for its form");
    out_.Numbers.push_back(static_cast<int>(n));
    return n;
  }

 private:
  LessonFormData& out_;
};

class Reader {
 public:
  explicit Reader(const LessonForm& form) : form_(form) {}
  template <class T>
  void Value(T& x) {
    if constexpr (std::is_same_v<T, std::string>) {
      const int n = Next();
      // The length is compared with the bytes still left instead of being added to text_, so a
      // huge length cannot overflow a sum.
      if (n < 0 || static_cast<std::size_t>(n) > form_.Text.size() - text_) Broken();
      x.assign(form_.Text.substr(text_, static_cast<std::size_t>(n)));
      text_ += static_cast<std::size_t>(n);
    } else {
      x = static_cast<T>(Next());
    }
  }
  // The argument, the size of the container as it stands, is ignored and the form's own count is
  // returned. Walk makes that many elements at once, so an impossible count has to be refused
  // before it is returned.
  std::size_t Count(std::size_t) {
    // Whatever is counted takes at least one number each.
    const int n = Next();
    if (n < 0 || static_cast<std::size_t>(n) > form_.Numbers.size() - number_) Broken();
    return static_cast<std::size_t>(n);
  }
  bool AtEnd() const { return number_ == form_.Numbers.size() && text_ == form_.Text.size(); }

 private:
  int Next() {
    if (number_ == form_.Numbers.size()) Broken();
    return form_.Numbers[number_++];
  }
  const LessonForm& form_;
  std::size_t number_ = 0;
  std::size_t text_ = 0;
};

// A C++ string literal of `bytes`, in lines of some 100 characters. Octal
// escapes take at most three digits, so no following character joins them.
void Literal(std::string& out, std::string_view bytes) {
  static const char kOctal[] = "01234567";
  std::size_t line = 0;
  out += "\"";
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // The line is broken between characters, so an escape is not cut in two; the compiler joins
    // neighbouring literals again.
    if (line >= 100) {
      out += "\"\n    \"";
      line = 0;
    }
    if (c == '"' || c == '\\' || c == '?') {
      out += '\\';
      out += ch;
      line += 2;
    } else if (c >= 0x20 && c < 0x7F) {
      out += ch;
      ++line;
    } else {
      out += '\\';
      out += kOctal[c >> 6];
      out += kOctal[(c >> 3) & 7];
      out += kOctal[c & 7];
      line += 4;
    }
  }
  out += "\"";
}

}  // namespace

LessonFormData MakeLessonForm(const Lesson& lesson) {
  LessonFormData data;
  Writer writer(data);
  form::Walk<Writer> walk(writer);
  walk(lesson);
  return data;
}

Lesson ReadLessonForm(const LessonForm& form) {
  Lesson lesson;
  Reader reader(form);
  form::Walk<Reader> walk(reader);
  walk(lesson);
  // Running out of numbers is caught while reading; this catches the opposite, a form with
  // something left over.
  if (!reader.AtEnd()) Broken();
  return lesson;
}

std::string LessonFormSource(const Lesson& lesson, std::string_view name, std::string_view from) {
  const LessonFormData data = MakeLessonForm(lesson);
  std::string out = "// Made from " + std::string(from) + " by zelmo_lesson_form.\n";
  out += "#include \"LessonForm.hpp\"\n\nnamespace zelmo::lesson {\nnamespace {\n";
  out += "constexpr int kNumbers[] = {";
  for (std::size_t k = 0; k < data.Numbers.size(); ++k) {
    out += k % 20 == 0 ? "\n    " : " ";
    out += std::to_string(data.Numbers[k]) + ",";
  }
  out += "};\nconstexpr char kText[] =\n    ";
  Literal(out, data.Text);
  out += ";\n}  // namespace\n\n";
  out += "Lesson " + std::string(name) + "();\n";
  out += "Lesson " + std::string(name) + "() {\n";
  // The size of kText counts the literal's closing zero byte, which is no part of the texts, hence
  // the 1 taken off.
  out += "  return ReadLessonForm({kNumbers, {kText, sizeof kText - 1}});\n}\n\n";
  out += "}  // namespace zelmo::lesson\n";
  return out;
}

}  // namespace zelmo::lesson
