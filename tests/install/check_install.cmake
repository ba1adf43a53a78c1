# Installs the build into PREFIX (emptied first) and checks what arrived.
#   BUILD_DIR  the build tree
#   PREFIX     a scratch folder
#   VALIDATE   desktop-file-validate, if found
#   GROFF      groff, if found
cmake_minimum_required(VERSION 3.20)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(expected
    bin/cloudbreaker
    share/cloudbreaker/assets/level.xml
    share/cloudbreaker/assets/bg1.jpg
    share/applications/cloudbreaker.desktop
    share/man/man6/cloudbreaker.6)
foreach(size 16 32 48 64 128 192 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/cloudbreaker.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()

file(READ "${PREFIX}/share/applications/cloudbreaker.desktop" entry)
foreach(line "Categories=Game;ActionGame;ArcadeGame;" "Exec=cloudbreaker" "Icon=cloudbreaker")
  string(FIND "${entry}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${PREFIX}/share/applications/cloudbreaker.desktop"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
  endif()
endif()

# The page is the text of --help; roff reads it without a warning.
file(READ "${PREFIX}/share/man/man6/cloudbreaker.6" page)
if(NOT page MATCHES "^\\.TH CLOUDBREAKER 6 " OR NOT page MATCHES "\\.B \\\\-\\\\-check\\\\-level FILE")
  message(FATAL_ERROR "the manual page is not the expected section 6 page")
endif()
if(GROFF)
  execute_process(COMMAND "${GROFF}" -man -ww -z "${PREFIX}/share/man/man6/cloudbreaker.6"
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${err}" STREQUAL "")
    message(FATAL_ERROR "groff: ${err}")
  endif()
endif()

# The installed binary finds its installed assets from any folder.
file(MAKE_DIRECTORY "${PREFIX}/run")
execute_process(COMMAND "${PREFIX}/bin/cloudbreaker" --headless --frames 3 --data-dir "${PREFIX}/run/data"
                WORKING_DIRECTORY "${PREFIX}/run"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed binary failed (${status}): ${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/cloudbreaker" --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
string(FIND "${help}" "--check-level FILE" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the installed binary's --help is wrong")
endif()
