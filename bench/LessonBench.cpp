// Reading, checking and writing lesson files: lesson 8 (some 30 KB) and the
// short example, as a later start-up will read one; and the built-in lesson
// made from the form the build keeps of it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DefaultLesson.hpp"
#include "LessonFile.hpp"

namespace {

std::string Source(const char* relative) {
  std::ifstream in(std::string(ZELMO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's text, or nothing (and the case skipped, with the first problem)
// when it does not load: a case must not time a reader that stops at an error.
std::optional<std::string> Loadable(benchmark::State& state, const char* file) {
  std::string text = Source(file);
  const zelmo::lesson::ReadResult read = zelmo::lesson::LoadLesson(text);
  if (read.Loaded) return text;
  const std::string why = text.empty() ? std::string(file) + " cannot be read"
                                       : zelmo::lesson::Describe(file, read.Problems.front());
  state.SkipWithError(why.c_str());
  return std::nullopt;
}

void Read(benchmark::State& state, const char* file) {
  const std::optional<std::string> text = Loadable(state, file);
  if (!text) return;
  for (auto _ : state) benchmark::DoNotOptimize(zelmo::lesson::ReadLesson(*text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text->size()));
}

void Load(benchmark::State& state, const char* file) {
  const std::optional<std::string> text = Loadable(state, file);
  if (!text) return;
  for (auto _ : state) benchmark::DoNotOptimize(zelmo::lesson::LoadLesson(*text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text->size()));
}

// The writer on the lesson as read: bytes are those written.
void Write(benchmark::State& state, const char* file) {
  const std::optional<std::string> text = Loadable(state, file);
  if (!text) return;
  const zelmo::lesson::Lesson lesson = *zelmo::lesson::LoadLesson(*text).Loaded;
  std::size_t written = 0;
  for (auto _ : state) {
    const std::string out = zelmo::lesson::WriteLesson(lesson);
    written = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written));
  state.counters["bytes"] = static_cast<double>(written);
}

// What the program does at start instead of reading lesson08.toml.
void BuiltIn(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(zelmo::lesson::DefaultLessonForm());
}

BENCHMARK_CAPTURE(Read, lesson08, "lessons/lesson08.toml");
BENCHMARK_CAPTURE(Load, lesson08, "lessons/lesson08.toml");
BENCHMARK_CAPTURE(Load, lesson09, "docs/examples/lesson09.toml");
BENCHMARK_CAPTURE(Write, lesson08, "lessons/lesson08.toml");
BENCHMARK(BuiltIn);

}  // namespace

BENCHMARK_MAIN();
