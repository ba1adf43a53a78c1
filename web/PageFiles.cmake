# Writes the page's service worker: every file of the page folder but the
# worker itself, with its SHA-256, and a version made from them all, so
# that any change to any file makes a new worker with a cache of its own.
# Run after the program is linked; the worker is rewritten only when it
# changes.
#   cmake -DPAGE_DIR=build-web/page -DTEMPLATE=web/service-worker.js -P web/PageFiles.cmake
cmake_minimum_required(VERSION 3.20)

set(worker service-worker.js)
file(GLOB_RECURSE names RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*")
list(REMOVE_ITEM names ${worker})
list(SORT names)
set(CB_PAGE_FILES "")
set(all "")
foreach(name ${names})
  file(SHA256 "${PAGE_DIR}/${name}" sha256)
  string(APPEND CB_PAGE_FILES "  \"${name}\": \"${sha256}\",\n")
  string(APPEND all "${name} ${sha256}\n")
endforeach()
string(REGEX REPLACE ",\n$" "" CB_PAGE_FILES "${CB_PAGE_FILES}")
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 CB_PAGE_VERSION)
configure_file("${TEMPLATE}" "${PAGE_DIR}/${worker}" @ONLY)
