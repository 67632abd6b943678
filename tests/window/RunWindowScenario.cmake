# Plays the window scenario in a real window on an X server without a screen
# (xvfb-run, software OpenGL) and keeps its screenshots in SHOTS:
#   cmake -DGAME=strikeline -DSCRIPT=file.script -DSHOTS=dir -DFRONTEND=ON|OFF [-DGAME_ARGS=--debug]
#         [-DEXPECT_EXIT=1 -DEXPECT_OUTPUT=regex] -P RunWindowScenario.cmake
# GAME_ARGS are further options of the game (a list). Passes when the game
# exits with EXPECT_EXIT (0 by default) and its output matches EXPECT_OUTPUT.
# Fails, saying what to install, when the build has no front end or Xvfb is missing.
if(NOT FRONTEND)
  message(FATAL_ERROR "this build has no desktop front end: install libsdl2-dev, libimgui-dev and libstb-dev "
                      "(scripts/setup.sh does) and configure again")
endif()
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "xvfb-run not found: install xvfb and xauth (scripts/setup.sh does)")
endif()
file(REMOVE_RECURSE "${SHOTS}")
file(MAKE_DIRECTORY "${SHOTS}")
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
  COMMAND "${XVFB_RUN}" -a -s "-screen 0 1280x720x24" "${GAME}" --window --script "${SCRIPT}"
          --profile "${SHOTS}/profile.db" --seed 1 ${GAME_ARGS}
  WORKING_DIRECTORY "${SHOTS}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
file(REMOVE "${SHOTS}/profile.db" "${SHOTS}/profile.db.lock")
message("${out}")
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
if(NOT rc STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "${SCRIPT}: the game exited with ${rc} under xvfb-run, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "${SCRIPT}: the output does not match '${EXPECT_OUTPUT}'")
endif()
