# Fails when a source file includes what its folder may not include. The
# rules are the table of docs/ARCHITECTURE.md, read from there so that the
# note and the check never disagree.
#   SOURCE_DIR  the top of the source tree
cmake_minimum_required(VERSION 3.20)

file(STRINGS "${SOURCE_DIR}/docs/ARCHITECTURE.md" lines)
set(in_rules FALSE)
set(folders "")
foreach(line IN LISTS lines)
  if(line MATCHES "^<!-- include rules")
    set(in_rules TRUE)
  elseif(line MATCHES "^<!-- end of include rules")
    set(in_rules FALSE)
  elseif(in_rules AND line MATCHES "^\\| `([^`]+)` \\| (.*) \\|$")
    set(folder "${CMAKE_MATCH_1}")
    string(REGEX MATCHALL "`[^`]+`" names "${CMAKE_MATCH_2}")
    string(REPLACE "`" "" names "${names}")
    list(APPEND folders "${folder}")
    set("forbidden_${folder}" "${names}")
  endif()
endforeach()
list(LENGTH folders rule_count)
if(rule_count EQUAL 0)
  message(FATAL_ERROR "no include rules found in docs/ARCHITECTURE.md")
endif()

set(problems "")
set(checked 0)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/engine/*.cpp" "${SOURCE_DIR}/engine/*.hpp" "${SOURCE_DIR}/engine/*.h"
     "${SOURCE_DIR}/Classes/*.cpp" "${SOURCE_DIR}/Classes/*.hpp"
     "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.hpp"
     "${SOURCE_DIR}/host/*.cpp" "${SOURCE_DIR}/host/*.hpp"
     "${SOURCE_DIR}/desktop/*.cpp" "${SOURCE_DIR}/desktop/*.hpp"
     "${SOURCE_DIR}/web/*.cpp" "${SOURCE_DIR}/web/*.hpp"
     "${SOURCE_DIR}/jni/*.cpp" "${SOURCE_DIR}/jni/*.hpp")
foreach(source IN LISTS sources)
  # The longest folder of the table that holds the file gives its rules.
  set(rule "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${rule}" best)
    string(SUBSTRING "${source}" 0 ${length} start)
    if(start STREQUAL folder AND length GREATER best)
      set(rule "${folder}")
    endif()
  endforeach()
  if(rule STREQUAL "")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" name "${include}")
    foreach(forbidden IN LISTS "forbidden_${rule}")
      string(LENGTH "${forbidden}" length)
      string(SUBSTRING "${name}" 0 ${length} start)
      if(start STREQUAL forbidden)
        string(APPEND problems "  ${source} includes ${name}, which ${rule} may not include\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT problems STREQUAL "")
  message(FATAL_ERROR "includes that cross the layers of docs/ARCHITECTURE.md:\n${problems}")
endif()
message("${checked} files follow the include rules of docs/ARCHITECTURE.md")
