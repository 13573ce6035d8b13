// Reading, checking and writing lesson files: lesson 8 (some 30 KB) and the
// short example, as a later start-up will read one.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "LessonFile.hpp"

namespace {

std::string Source(const char* relative) {
  std::ifstream in(std::string(ZELMO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Read(benchmark::State& state, const char* file) {
  const std::string text = Source(file);
  for (auto _ : state) benchmark::DoNotOptimize(zelmo::lesson::ReadLesson(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void Load(benchmark::State& state, const char* file) {
  const std::string text = Source(file);
  for (auto _ : state) benchmark::DoNotOptimize(zelmo::lesson::LoadLesson(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void Write(benchmark::State& state) {
  const auto lesson = *zelmo::lesson::ReadLesson(Source("lessons/lesson08.toml")).Loaded;
  for (auto _ : state) benchmark::DoNotOptimize(zelmo::lesson::WriteLesson(lesson));
}

BENCHMARK_CAPTURE(Read, lesson08, "lessons/lesson08.toml");
BENCHMARK_CAPTURE(Load, lesson08, "lessons/lesson08.toml");
BENCHMARK_CAPTURE(Load, lesson09, "docs/examples/lesson09.toml");
BENCHMARK(Write);

}  // namespace

BENCHMARK_MAIN();
