# Writes the service worker of a web folder from what the folder holds: every
# file but the worker itself and precompressed copies (.gz, .br), each with
# the SHA-256 of its contents, and a version made of them all.
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -P OfflineFiles.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(FILTER files EXCLUDE REGEX "^sw\\.js(\\.tmp)?$|\\.(gz|br)$")
list(SORT files)
set(ZELMO_OFFLINE_FILES "")
set(all "")
foreach(f IN LISTS files)
  file(SHA256 "${SITE}/${f}" hash)
  string(REPLACE "\\" "\\\\" name "${f}")
  string(REPLACE "\"" "\\\"" name "${name}")
  string(APPEND ZELMO_OFFLINE_FILES "  [\"${name}\", \"${hash}\"],\n")
  string(APPEND all "${f}\n${hash}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 ZELMO_OFFLINE_VERSION)
configure_file("${TEMPLATE}" "${SITE}/sw.js.tmp" @ONLY)
file(COPY_FILE "${SITE}/sw.js.tmp" "${SITE}/sw.js" ONLY_IF_DIFFERENT)
file(REMOVE "${SITE}/sw.js.tmp")
