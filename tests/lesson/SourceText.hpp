#pragma once

#include <string>

namespace zelmo::test {

// A file of the source tree, whole ("docs/examples/lesson09.toml").
std::string SourceText(const std::string& relative);

}  // namespace zelmo::test
