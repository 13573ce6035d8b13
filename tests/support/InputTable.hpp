#pragma once

// The table of learner input (tests/input-table.txt) that the core, the
// desktop view and the browser view each run: how a row is read and what
// its input and box texts are for a given expected answer.
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/Text.hpp"

namespace zelmo::test {

struct InputRow {
  std::string Name;
  bool Typed = false;
  std::string Input;  // a template: see Expand
  std::string Box;
  bool Right = false;
};

inline std::vector<InputRow> ReadInputTable(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<InputRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
      const std::size_t bar = line.find(" | ", at);
      fields.push_back(line.substr(at, bar == std::string::npos ? bar : bar - at));
      if (bar == std::string::npos) break;
      at = bar + 3;
    }
    if (fields.size() != 5) throw std::runtime_error("bad row: " + line);
    rows.push_back({fields[0], fields[1] == "typed", fields[2], fields[3], fields[4] == "right"});
  }
  return rows;
}

// A template with {answer}, {x*N} and the escapes \u{XXXX} and \n, as text
// (a line break as "\n").
inline std::string Expand(const std::string& t, const std::string& answer) {
  std::string out;
  for (std::size_t i = 0; i < t.size();) {
    if (t.compare(i, 8, "{answer}") == 0) {
      out += answer;
      i += 8;
    } else if (t[i] == '{' && t.find('*', i) != std::string::npos &&
               t.find('}', i) > t.find('*', i)) {
      const std::size_t star = t.find('*', i), end = t.find('}', i);
      const std::string part = t.substr(i + 1, star - i - 1);
      for (long n = std::stol(t.substr(star + 1, end - star - 1)); n > 0; --n) out += part;
      i = end + 1;
    } else if (t.compare(i, 3, "\\u{") == 0) {
      const std::size_t end = t.find('}', i);
      AppendUtf8(out, static_cast<char32_t>(std::stoul(t.substr(i + 3, end - i - 3), nullptr, 16)));
      i = end + 1;
    } else if (t.compare(i, 2, "\\n") == 0) {
      out += '\n';
      i += 2;
    } else {
      out += t[i++];
    }
  }
  return out;
}

// What the box must show: a template, or the first thousand characters of
// the input.
inline std::string ExpectedBox(const InputRow& row, const std::string& answer) {
  if (row.Box == "{first 1000}") return FirstCharacters(Expand(row.Input, answer), 1000);
  return Expand(row.Box, answer);
}

}  // namespace zelmo::test
