# Records a player's session and replays the recording:
#   cmake -DGAME=strikeline -DSCRIPT=session.script -DWORK=dir [-DWINDOW=ON] -P RunRecording.cmake
# The session is played with --record (in a window on a private X server
# without a screen, tests/window/with_xvfb.sh, with WINDOW=ON), then the recording alone is played headless on a fresh profile.
# Passes when the recording replays (each screen the session went to is a
# check in it), both runs loaded the same scenes in the same order, and both
# profiles hold the same values, but for the wall-clock time stamp of the
# energy top-up, which no replay can repeat.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(record --script "${SCRIPT}" --record "${WORK}/recorded.script" --profile "${WORK}/played.db")
if(WINDOW)
  find_program(XVFB Xvfb REQUIRED)
  set(ENV{LIBGL_ALWAYS_SOFTWARE} 1)
  set(ENV{SDL_AUDIODRIVER} dummy)
  set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:detect_leaks=0")  # the driver libraries' leaks, as in tests/window
  set(play "${CMAKE_CURRENT_LIST_DIR}/../window/with_xvfb.sh" "${GAME}" --window ${record})
else()
  set(play "${GAME}" --headless ${record})
endif()

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc STREQUAL "0")
    message("${out}")
    message(FATAL_ERROR "${what} exited with ${rc}; see ${WORK}")
  endif()
  string(REGEX MATCHALL "scene loaded: [^\n]*" scenes "${out}")
  set(scenes "${scenes}" PARENT_SCOPE)
endfunction()

function(profile db out)
  execute_process(COMMAND "${GAME}" prefs --profile "${db}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
  string(REGEX REPLACE "LastChestOpen\tstring\t[^\n]*\n" "" listing "${listing}")
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

run("the recorded session" ${play})
set(played_scenes "${scenes}")
run("the recording" "${GAME}" --headless --script "${WORK}/recorded.script" --profile "${WORK}/replayed.db")
if(NOT scenes STREQUAL played_scenes)
  message(FATAL_ERROR "the replay loaded ${scenes}, the session ${played_scenes}")
endif()
profile("${WORK}/played.db" played)
profile("${WORK}/replayed.db" replayed)
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "the replay's profile differs:\n${replayed}\nfrom the session's:\n${played}")
endif()
if(NOT played MATCHES "PlayerName\tstring\tGhost \"100%\" ünï\n")
  message(FATAL_ERROR "the session did not reach the end of its script:\n${played}")
endif()
file(REMOVE_RECURSE "${WORK}")
