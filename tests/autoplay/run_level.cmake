# Plays one level with the pilot, headless, from a first start (a fresh
# data folder, seed 1) or from a saved state, and compares its summary
# line, all but the timings, with the level's line in the table.
#   EXE       the binary
#   LEVEL     the level
#   TABLE     the table of summaries
#   WORK      a work folder of this run's own
#   SETTINGS  optional: a settings file the game starts from
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
if(SETTINGS)
  configure_file("${SETTINGS}" "${WORK}/data/settings.xml" COPYONLY)
endif()
execute_process(COMMAND "${EXE}" --headless --level ${LEVEL} --autoplay --data-dir "${WORK}/data"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "level ${LEVEL}: exit status ${status}\n${out}${err}")
endif()
if(NOT out MATCHES "(autoplay level=${LEVEL} [^\n]*) wall_seconds=[^\n]*")
  message(FATAL_ERROR "level ${LEVEL}: no summary line\n${out}${err}")
endif()
set(actual "${CMAKE_MATCH_1}")
message("${CMAKE_MATCH_0}")

file(STRINGS "${TABLE}" expected REGEX "^autoplay level=${LEVEL} ")
if(NOT expected STREQUAL actual)
  message(FATAL_ERROR "level ${LEVEL}: the pilot's summary is not the one in the table\n"
                      "  table:  ${expected}\n"
                      "  played: ${actual}\n"
                      "A change to the game's rules changes this line; if the change is meant, put the played "
                      "line into ${TABLE}.")
endif()
