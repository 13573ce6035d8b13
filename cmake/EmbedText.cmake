# Writes OUT, a C++ source defining `NAME` as the whole text of IN:
#   cmake -DIN=file -DOUT=file.cpp -DNAMESPACE=ns -DNAME=name -P EmbedText.cmake
file(READ ${IN} bytes HEX)
string(REGEX REPLACE "(..)" "'\\\\x\\1'," bytes "${bytes}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUT}.new
  "// Made from ${IN} by cmake/EmbedText.cmake.\n"
  "#include <string_view>\n\n"
  "namespace ${NAMESPACE} {\n"
  "namespace {\n"
  "constexpr char kText[] = {\n  ${bytes}'\\0'};\n"
  "}  // namespace\n\n"
  "std::string_view ${NAME}() { return {kText, sizeof kText - 1}; }\n\n"
  "}  // namespace ${NAMESPACE}\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
