# Compiler warnings and sanitizers as INTERFACE targets every target links.
add_library(zelmo_warnings INTERFACE)
target_compile_options(zelmo_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
if(ZELMO_WARNINGS_AS_ERRORS)
  target_compile_options(zelmo_warnings INTERFACE -Werror)
endif()

add_library(zelmo_sanitizers INTERFACE)
if(ENABLE_SANITIZERS)
  target_compile_options(zelmo_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(zelmo_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
if(ZELMO_FUZZ)
  # Coverage for libFuzzer in every target the fuzzers link.
  target_compile_options(zelmo_sanitizers INTERFACE -fsanitize=fuzzer-no-link)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Hardening.cmake)

add_library(zelmo_options INTERFACE)
target_link_libraries(zelmo_options INTERFACE zelmo_warnings zelmo_sanitizers zelmo_hardening)
