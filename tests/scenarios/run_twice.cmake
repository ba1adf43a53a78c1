# Runs one scenario script twice, each run in a fresh work folder with its
# own seed, and compares the state dumps the script wrote.
#   EXE        the binary
#   NAME       the check's name (its work folder)
#   WORK_ROOT  where work folders go
#   SCRIPT     the scenario script; it writes DUMP
#   DUMP       the dump file, relative to a run's work folder
#   SEEDS      the two seeds, separated by '|'
#   EXPECT     SAME (the dumps are equal byte for byte) or DIFFERENT
cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" seeds "${SEEDS}")
set(dumps "")
set(run 0)
foreach(seed ${seeds})
  math(EXPR run "${run} + 1")
  set(work "${WORK_ROOT}/${NAME}/run${run}")
  file(REMOVE_RECURSE "${work}")
  file(MAKE_DIRECTORY "${work}/data")
  execute_process(COMMAND "${EXE}" --headless --script "${SCRIPT}" --data-dir "${work}/data" --seed ${seed}
                  WORKING_DIRECTORY "${work}"
                  RESULT_VARIABLE status
                  OUTPUT_VARIABLE out
                  ERROR_VARIABLE err
                  TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run} (seed ${seed}) ended with status ${status}:\n${out}${err}")
  endif()
  if(NOT EXISTS "${work}/${DUMP}")
    message(FATAL_ERROR "run ${run} (seed ${seed}) wrote no ${DUMP}")
  endif()
  list(APPEND dumps "${work}/${DUMP}")
endforeach()

list(GET dumps 0 first)
list(GET dumps 1 second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${first}" "${second}" RESULT_VARIABLE differ)
if(EXPECT STREQUAL "SAME" AND NOT differ EQUAL 0)
  message(FATAL_ERROR "the two runs wrote different dumps: ${first} and ${second}")
elseif(EXPECT STREQUAL "DIFFERENT" AND differ EQUAL 0)
  message(FATAL_ERROR "seeds ${SEEDS} wrote the same dump: ${first}")
endif()
