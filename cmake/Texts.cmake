# The program's texts: one catalogue (src/core/texts/en.json, or a
# translation of it chosen with ZELMO_TEXTS), read when CMake configures.
# Out of it come the core's ids and table (TextIds.inc, TextCatalogue.inc:
# one ZELMO_TEXT(id, "text") line per text) and the page's module (texts.js).
# The ids are the English catalogue's; a translation must give a text for
# each, with the same {n} places, and no other.
set(ZELMO_TEXTS_ENGLISH ${PROJECT_SOURCE_DIR}/src/core/texts/en.json)
set(ZELMO_TEXTS ${ZELMO_TEXTS_ENGLISH} CACHE FILEPATH "The catalogue of the program's texts")
set(ZELMO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${ZELMO_TEXTS_ENGLISH} ${ZELMO_TEXTS})
set(ENGLISH ${ZELMO_TEXTS_ENGLISH})
set(TEXTS ${ZELMO_TEXTS})
set(OUT_DIR ${ZELMO_GENERATED_DIR})
# Leaves the chosen catalogue in zelmo_texts, for the page's texts.
include(${CMAKE_CURRENT_LIST_DIR}/TextCatalogue.cmake)

