# Debian's hardening flags (stack protector, FORTIFY, full RELRO, bind now)
# from dpkg-buildflags, for every build the package can come from. The
# sanitizer build goes without: FORTIFY needs optimisation, and the sanitizers
# do those checks themselves; so does the browser build, which is no ELF
# program.
option(ZELMO_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)

add_library(zelmo_hardening INTERFACE)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(ZELMO_HARDENING AND NOT ENABLE_SANITIZERS AND NOT EMSCRIPTEN AND DPKG_BUILDFLAGS)
  set(ZELMO_HARDENING_FLAGS)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              "DEB_${kind}_MAINT_STRIP=-g -O2" ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      target_link_options(zelmo_hardening INTERFACE ${flags})
    else()
      target_compile_options(zelmo_hardening INTERFACE ${flags})
    endif()
    list(APPEND ZELMO_HARDENING_FLAGS ${flags})
  endforeach()
  message(STATUS "Hardening flags: ${ZELMO_HARDENING_FLAGS}")
elseif(ZELMO_HARDENING AND NOT ENABLE_SANITIZERS AND NOT EMSCRIPTEN)
  message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
endif()
