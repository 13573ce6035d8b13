/*
 * Finds the lesson words hunspell does not know and turns them into warnings at their places in
 * the lesson file. SpellingWarnings writes the words one a line and remembers where each stands;
 * UnknownWords runs hunspell on that list and returns its output, which is then matched back to
 * the places. When hunspell cannot be run or fails, the result is empty, the same as for a lesson
 * without unknown words.
 */
#include "SpellCheck.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

extern char** environ;

namespace zelmo {
namespace {

constexpr const char* kHunspell = "/usr/bin/hunspell";
constexpr const char* kDictionary = "/usr/share/hunspell/hu_HU";

// The words hunspell does not know, one a line; nothing when it cannot run.
std::string UnknownWords(const std::string& words) {
  char name[] = "/tmp/zelmo-words-XXXXXX";
  const int in = ::mkstemp(name);
  if (in < 0) return {};
  ::unlink(name);
  // The child's stdin shares this file offset, so without the seek back hunspell would start at
  // the end and read nothing. With the whole input in a file, the parent only has to read, and the
  // two cannot block each other on full pipes.
  if (::write(in, words.data(), words.size()) != static_cast<ssize_t>(words.size()) ||
      ::lseek(in, 0, SEEK_SET) != 0) {
    ::close(in);
    return {};
  }
  int out[2];
  if (::pipe(out) != 0) {
    ::close(in);
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string dictionary = kDictionary;
  char* argv[] = {const_cast<char*>("hunspell"),
                  const_cast<char*>("-i"),
                  const_cast<char*>("utf-8"),
                  const_cast<char*>("-d"),
                  const_cast<char*>(dictionary.c_str()),
                  const_cast<char*>("-l"),
                  nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawn(&child, kHunspell, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in);
  ::close(out[1]);
  std::string unknown;
  if (spawned == 0) {
    char buffer[4096];
    ssize_t n = 0;
    // Reads until end of file, which comes only when no write end is left open; that is why the
    // parent closed its own copy first.
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0)
      unknown.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    ::waitpid(child, &status, 0);
    // Output of a run that failed may be partial, so it is dropped whole.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) unknown.clear();
  }
  ::close(out[0]);
  return unknown;
}

}  // namespace

std::vector<lesson::Problem> SpellingWarnings(const lesson::Lesson& lesson) {
  if (::access(kHunspell, X_OK) != 0 ||
      ::access((std::string(kDictionary) + ".dic").c_str(), R_OK) != 0)
    return {};
  const std::vector<lesson::LessonWord> words = lesson::LessonWords(lesson);
  std::string list;
  // Keeps the first place of a repeated word, as emplace leaves an existing entry alone.
  std::map<std::string, lesson::Pos> where;
  for (const lesson::LessonWord& w : words) {
    list += w.Word + "\n";
    where.emplace(w.Word, w.At);
  }
  std::vector<lesson::Problem> warnings;
  const std::string unknown = UnknownWords(list);
  std::size_t start = 0;
  while (start < unknown.size()) {
    std::size_t end = unknown.find('\n', start);
    if (end == std::string::npos) end = unknown.size();
    const std::string word = unknown.substr(start, end - start);
    start = end + 1;
    const auto at = where.find(word);
    // Output that matches no listed word has no place to report, so it is skipped.
    if (at == where.end()) continue;
    warnings.push_back({at->second.Line, at->second.Column,
                        "\"" + word + "\" is not in the Hungarian dictionary", true});
    where.erase(at);  // once
  }
  return warnings;
}

}  // namespace zelmo
