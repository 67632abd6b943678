# Plays one window scenario in a real window on a private X server without a
# screen (with_xvfb.sh, software OpenGL) and keeps its screenshots in SHOTS,
# the folder every window scenario photographs into:
#   cmake -DGAME=strikeline -DSCRIPT=file.script -DSHOTS=dir -DWORK=dir -DFRONTEND=ON|OFF [-DGAME_ARGS=--debug]
#         [-DEXPECT_EXIT=1 -DEXPECT_OUTPUT=regex] -P RunWindowScenario.cmake
# WORK is the scenario's own folder (its fresh profile); GAME_ARGS are further
# options of the game (a list). Passes when the game exits with EXPECT_EXIT (0
# by default) and its output matches EXPECT_OUTPUT. Fails, saying what to
# install, when the build has no front end or Xvfb is missing.
if(NOT FRONTEND)
  message(FATAL_ERROR "this build has no desktop front end: install libsdl2-dev, libimgui-dev and libstb-dev "
                      "(scripts/setup.sh does) and configure again")
endif()
find_program(XVFB Xvfb)
if(NOT XVFB)
  message(FATAL_ERROR "Xvfb not found: install xvfb (scripts/setup.sh does)")
endif()
# The pictures this script takes go first, so that a run that fails before
# taking one leaves none from an earlier run for window_pictures to pass.
file(STRINGS "${SCRIPT}" shots REGEX "^screenshot ")
foreach(line ${shots})
  string(REGEX REPLACE "^screenshot +" "" picture "${line}")
  file(REMOVE "${SHOTS}/${picture}")
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${SHOTS}")
# No sound card on a build machine: SDL's silent driver still pulls the mixer.
set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
set(ENV{SDL_AUDIODRIVER} dummy)
# Under AddressSanitizer the leak check stays off for this one run: all it
# reports here is memory that the system's D-Bus and OpenGL driver libraries
# keep until exit, partly from driver code unloaded before the check, whose
# frames cannot be named or suppressed. Memory errors are still caught here,
# and the game's own leaks by every headless test and scenario.
if(DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")
else()
  set(ENV{ASAN_OPTIONS} detect_leaks=0)
endif()
execute_process(
  COMMAND "${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh" "${GAME}" --window --script "${SCRIPT}"
          --profile "${WORK}/profile.db" --seed 1 ${GAME_ARGS}
  WORKING_DIRECTORY "${SHOTS}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
message("${out}")
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
if(NOT rc STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "${SCRIPT}: the game exited with ${rc} under Xvfb, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "${SCRIPT}: the output does not match '${EXPECT_OUTPUT}'")
endif()
