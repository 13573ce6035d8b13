// Making the form and the C++ source that holds it: the build's side.
#include "LessonForm.hpp"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace zelmo::lesson {
namespace {

class Writer {
 public:
  // The data is only referred to, so it must outlive the writer, as it does in MakeLessonForm.
  explicit Writer(LessonFormData& out) : out_(out) {}
  template <class T>
  void Value(const T& x) {
    if constexpr (std::is_same_v<T, std::string>) {
      // The length goes among the numbers ahead of the bytes, because Text has no marks between
      // one text and the next.
      Count(x.size());
      out_.Text += x;
    } else {
      Number(static_cast<int>(x));
    }
  }
  std::size_t Count(std::size_t n) {
    if (n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
      throw std::length_error("a lesson's list or text is too long for its form");
    Number(static_cast<int>(n));
    return n;
  }

 private:
  void Number(int n) {
    // Adding 1 before negating keeps the smallest int from overflowing. For example -5 becomes 2 *
    // 4 + 1 = 9, and 300 becomes 600.
    std::uint32_t coded =
        n < 0 ? 2 * (static_cast<std::uint32_t>(-(n + 1))) + 1 : 2 * static_cast<std::uint32_t>(n);
    // The low seven bits go first: 600 is written as D8, which is 0x58 with the top bit set, and
    // then 04. Zero still takes one byte.
    while (coded >= 0x80) {
      out_.Numbers += static_cast<char>((coded & 0x7F) | 0x80);
      coded >>= 7;
    }
    out_.Numbers += static_cast<char>(coded);
  }
  LessonFormData& out_;
};

// A C++ string literal of `bytes`, in lines of some 100 characters. Octal
// escapes take at most three digits, so no following character joins them.
void Literal(std::string& out, std::string_view bytes) {
  static const char kOctal[] = "01234567";
  std::size_t line = 0;
  out += "\"";
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (line >= 100) {
      out += "\"\n    \"";
      line = 0;
    }
    // The question mark is escaped because two in a row could start a trigraph.
    if (c == '"' || c == '\\' || c == '?') {
      out += '\\';
      out += ch;
      line += 2;
    } else if (c >= 0x20 && c < 0x7F) {
      out += ch;
      ++line;
    } else {
      out += '\\';
      // The unsigned copy matters here: a negative char would index outside the digits. The byte
      // C3 comes out as \303.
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
  form::WalkAll(writer, lesson);
  return data;
}

std::string LessonFormSource(const Lesson& lesson, std::string_view name, std::string_view from) {
  const LessonFormData data = MakeLessonForm(lesson);
  std::string out = "// Made from " + std::string(from) + " by zelmo_lesson_form.\n";
  out += "#include \"LessonForm.hpp\"\n\nnamespace zelmo::lesson {\nnamespace {\n";
  out += "constexpr char kNumbers[] =\n    ";
  // The numbers are bytes too and often hold zeros, so the source must give their length by sizeof
  // and not look for a closing zero.
  Literal(out, data.Numbers);
  out += ";\nconstexpr char kText[] =\n    ";
  Literal(out, data.Text);
  out += ";\n}  // namespace\n\n";
  // `name` is pasted in as it is, so it has to be a valid C++ identifier.
  out += "Lesson " + std::string(name) + "();\n";
  out += "Lesson " + std::string(name) + "() {\n";
  out +=
      "  return ReadLessonForm({{kNumbers, sizeof kNumbers - 1}, {kText, sizeof kText - "
      "1}});\n}\n\n";
  out += "}  // namespace zelmo::lesson\n";
  return out;
}

}  // namespace zelmo::lesson
