# The files of the site written from the text catalogue (cmake/Texts.cmake,
# which leaves the chosen catalogue in zelmo_texts): its texts as the module
# the scripts import (texts.js), the page (index.html) and the manifest an
# installing browser reads. Included by CMakeLists.txt.
# The page with its texts from the catalogue (cmake/Texts.cmake), and the
# catalogue as a module the scripts import.
foreach(id PageLanguage PageTitle ProgramName PageHeading PageStarting PageNoScript PageCouldNotStart)
  string(JSON text GET "${zelmo_texts}" ${id})
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${id} "${text}")
endforeach()
list(APPEND ZELMO_SITE_FILES ${ZELMO_GENERATED_DIR}/texts.js)
# The served page starts app.js; the tests' page starts testing.js, which
# starts app.js and lets the tests watch it. Every other module of the page
# is fetched with it (PageModules), not one level of imports after another;
# after the faces and pictures of the first window, which the page as served
# shows without them.
function(zelmo_page_modules script out)
  set(links "")
  file(GLOB modules RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/site CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/site/*.js)
  foreach(module IN LISTS modules ITEMS app.js texts.js first-window.js)
    if(NOT module STREQUAL script AND NOT "${links}" MATCHES "\"${module}\"")
      string(APPEND links "<link rel=\"modulepreload\" fetchpriority=\"low\" href=\"${module}\">\n")
    endif()
  endforeach()
  set(${out} "${links}" PARENT_SCOPE)
endfunction()
set(PageScript app.js)
zelmo_page_modules(${PageScript} PageModules)
configure_file(index.html.in ${ZELMO_GENERATED_DIR}/site/index.html @ONLY)
set(zelmo_web_PAGES ${ZELMO_GENERATED_DIR}/site/index.html)
set(PageScript testing.js)
zelmo_page_modules(${PageScript} PageModules)
configure_file(index.html.in ${ZELMO_GENERATED_DIR}/site-testing/index.html @ONLY)
set(zelmo_web_testing_PAGES ${ZELMO_GENERATED_DIR}/site-testing/index.html
    ${CMAKE_CURRENT_SOURCE_DIR}/testing.js)
# The manifest an installing browser reads: the names and description, with
# the lesson's caption (the lesson's part) in the description.
foreach(id PageLanguage ProgramName ManifestName ManifestDescription)
  string(JSON text GET "${zelmo_texts}" ${id})
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${id} "${text}")
endforeach()
string(REPLACE "{1}" "8. lecke" ManifestDescription "${ManifestDescription}")
configure_file(manifest.webmanifest.in ${ZELMO_GENERATED_DIR}/site/manifest.webmanifest @ONLY)
list(APPEND ZELMO_SITE_FILES ${ZELMO_GENERATED_DIR}/site/manifest.webmanifest)
