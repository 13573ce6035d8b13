// libFuzzer target for lesson files: any text is read, checked and refused
// or loaded, never a crash or a hang; what loads is written out again and
// must read back as the same lesson, and every problem (the checker's too)
// has a place in the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "LessonFile.hpp"

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmo::lesson;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReadResult read = ReadLesson(text);
  for (const Problem& p : read.Problems) Require(p.Line >= 1 && p.Column >= 1 && !p.Text.empty());
  Require(read.Loaded.has_value() == read.Problems.empty());
  if (!read.Loaded) return 0;
  // The checker on whatever reads, then the writer's round trip.
  const std::vector<Problem> problems = CheckLesson(*read.Loaded);
  for (const Problem& p : problems) Require(!p.Text.empty() && p.Line >= 1 && p.Column >= 1);
  const ReadResult again = ReadLesson(WriteLesson(*read.Loaded));
  Require(again.Loaded.has_value());
  Require(*again.Loaded == *read.Loaded);
  return 0;
}
