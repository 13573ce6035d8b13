/*
 * Reads files under ZELMO_SOURCE_DIR whole, in binary so line ends stay as stored.
 */
#include "SourceText.hpp"

#include <fstream>
#include <sstream>

namespace zelmo::test {

std::string SourceText(const std::string& relative) {
  std::ifstream in(std::string(ZELMO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  // A file that did not open inserts nothing, so the result is empty.
  text << in.rdbuf();
  return text.str();
}

}  // namespace zelmo::test
