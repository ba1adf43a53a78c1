# Records the pilot's run of one level, headless from a first start, and
# replays the recording with no other option: it must reach the state the
# run ended in, which its closing expect lines check.
#   EXE     the binary
#   LEVEL   the level
#   WORK    a work folder of this run's own
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(COMMAND "${EXE}" --headless --level ${LEVEL} --autoplay --record "${WORK}/run.txt"
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                TIMEOUT 600)
if(NOT status EQUAL 0 OR NOT out MATCHES "autoplay level=${LEVEL} ")
  message(FATAL_ERROR "recording: exit status ${status}\n${out}${err}")
endif()
file(STRINGS "${WORK}/run.txt" closing REGEX "^expect battle\\.plane\\.score ")
if(NOT closing)
  message(FATAL_ERROR "the recording does not end on the battle's state")
endif()

execute_process(COMMAND "${EXE}" --headless --script "${WORK}/run.txt"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                TIMEOUT 600)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the replay did not reach the recorded state: exit status ${status}\n${out}${err}")
endif()
