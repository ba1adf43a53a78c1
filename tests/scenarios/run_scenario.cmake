# Runs cloudbreaker once in a fresh work folder and checks what it did.
#   EXE            the binary
#   NAME           the run's name (its work folder)
#   WORK_ROOT      where work folders go
#   SCRIPT         a scenario script, run with --headless --script
#   ARGS           further arguments, separated by '|'; @WORK@ is the work
#                  folder
#   EXPECT_EXIT    the exit status that passes (default 0)
#   EXPECT_FILES   files ('|'-separated, relative to the work folder) that
#                  must exist afterwards
#   EXPECT_OUTPUT  a regular expression stdout + stderr must match
#   REJECT_OUTPUT  a regular expression stdout + stderr must not match
#   EXPECT_JSON    FILE|MEMBER|VALUE: a member of a JSON file; a dotted
#                  MEMBER (battle.isStarted) reaches into objects
#   LAUNCHER       a command (and its arguments, '|'-separated) that runs
#                  the binary, such as a virtual display
# The data folder is a fresh empty "data" in the work folder, and relative
# paths in the script (screenshots, dumps) land in the work folder.
cmake_minimum_required(VERSION 3.20)

set(work "${WORK_ROOT}/${NAME}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/data")

set(args "")
if(SCRIPT)
  list(APPEND args --headless --script "${SCRIPT}" --data-dir "${work}/data")
endif()
if(ARGS)
  string(REPLACE "@WORK@" "${work}" ARGS "${ARGS}")
  string(REPLACE "|" ";" extra "${ARGS}")
  list(APPEND args ${extra})
endif()
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()

set(launcher "")
if(LAUNCHER)
  string(REPLACE "|" ";" launcher "${LAUNCHER}")
endif()

execute_process(COMMAND ${launcher} "${EXE}" ${args}
                WORKING_DIRECTORY "${work}"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                TIMEOUT 120)
message("${out}${err}")

if(NOT "${status}" STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}")
endif()
if(EXPECT_OUTPUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT_OUTPUT}")
endif()
if(REJECT_OUTPUT AND "${out}${err}" MATCHES "${REJECT_OUTPUT}")
  message(FATAL_ERROR "the output matches what it must not: ${REJECT_OUTPUT}")
endif()
if(EXPECT_FILES)
  string(REPLACE "|" ";" files "${EXPECT_FILES}")
  foreach(f ${files})
    if(NOT EXISTS "${work}/${f}")
      message(FATAL_ERROR "${f} was not written")
    endif()
  endforeach()
endif()
if(EXPECT_JSON)
  string(REPLACE "|" ";" json "${EXPECT_JSON}")
  list(GET json 0 json_file)
  list(GET json 1 json_member)
  list(GET json 2 json_value)
  file(READ "${work}/${json_file}" content)
  string(REPLACE "." ";" json_keys "${json_member}")
  string(JSON actual GET "${content}" ${json_keys})
  if(NOT "${actual}" STREQUAL "${json_value}")
    message(FATAL_ERROR "${json_file}: ${json_member} is ${actual}, expected ${json_value}")
  endif()
endif()
