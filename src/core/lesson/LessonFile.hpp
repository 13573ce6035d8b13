#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Lesson.hpp"
#include "shared/Text.hpp"

namespace zelmo::lesson {

// A problem of a lesson file, at its place in the file.
struct Problem {
  int Line = 0;
  int Column = 0;
  std::string Text;      // in plain words
  bool Warning = false;  // the lesson still loads
  bool operator==(const Problem&) const = default;
};

// The reader and the checker each stop at this many problems (a bad file can
// make millions), and say so in one more.
inline constexpr std::size_t kMostProblems = 1000;

// A text as a problem quotes it: at most 60 characters.
inline std::string Quote(std::string_view text) {
  constexpr int kLongest = 60;
  return Utf8Length(text) <= kLongest ? std::string(text) : FirstCharacters(text, kLongest) + "...";
}

// "FILE:LINE:COLUMN: what is wrong" (with "warning: " before a warning's text).
std::string Describe(const std::string& file, const Problem& problem);

struct ReadResult {
  std::optional<Lesson> Loaded;  // empty when any problem is not a warning
  std::vector<Problem> Problems;
};

// The file's syntax and structure: every key known, every value of its kind.
// Never throws for a bad text; problems come sorted by place.
ReadResult ReadLesson(std::string_view text);

// What the program could not teach from a lesson that reads: a gap with no
// form for a person, an unknown picture, a frame that can never give a task,
// pieces on top of each other, an unknown rule kind, a text longer than its
// box, references to what does not exist. Sorted by place.
std::vector<Problem> CheckLesson(const Lesson& lesson);

// ReadLesson, then CheckLesson: a lesson only when neither found an error.
ReadResult LoadLesson(std::string_view text);

// The lesson as a lesson file; ReadLesson gives it back as it was.
std::string WriteLesson(const Lesson& lesson);

// A lesson file's text; nothing (and `why`, in plain words) when it cannot be
// opened or read, or is larger than kLargestLessonFile.
inline constexpr std::size_t kLargestLessonFile = 4 * 1024 * 1024;
std::optional<std::string> ReadLessonText(const std::string& path, std::string& why);

// A Hungarian word of the lesson and the place it comes from.
struct LessonWord {
  std::string Word;
  Pos At;
};
// Each word of the lesson's Hungarian texts once, at its first place: tasks,
// the forms the Plus run builds, questions and answers, story pieces, forms
// and alternatives. Not the stems a learner rewrites, not the English texts,
// and no word with a digit.
std::vector<LessonWord> LessonWords(const Lesson& lesson);

// More checks of a lesson that reads (the desktop's spelling warnings).
using ExtraCheck = std::function<std::vector<Problem>(const Lesson&)>;

// `zelmo --check-lesson FILE`: every problem a line on `out`; 0 when the
// lesson has no errors, 1 otherwise (a file that cannot be read included).
int CheckLessonFile(const std::string& path, std::ostream& out, const ExtraCheck& extra = {});

// `zelmo --lesson FILE`: the lesson, or nothing when it cannot be read or
// has errors, which are written to `out` as the checker writes them.
std::optional<Lesson> OpenLessonFile(const std::string& path, std::ostream& out);

// The pictures a lesson may name.
bool IsKnownPicture(std::string_view name);

}  // namespace zelmo::lesson
