# Records a scenario played headless and replays the recording alone on a
# fresh profile:
#   cmake -DGAME=strikeline -DSCRIPT=scenario.script -DWORK=dir -P ReplayRecording.cmake
# The recording ends with checks of the scene, the profile values the session
# changed and the world's fingerprint, so the replay passes only when it ends
# where the session ended.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(play what)
  execute_process(COMMAND "${GAME}" --headless ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc STREQUAL "0")
    message("${out}")
    message(FATAL_ERROR "${what} exited with ${rc}; see ${WORK}")
  endif()
endfunction()

play("the recorded session" --script "${SCRIPT}" --record "${WORK}/recorded.script" --profile "${WORK}/played.db")
file(READ "${WORK}/recorded.script" recording)
if(NOT recording MATCHES "\nexpect-scene [^\n]+\n(expect-pref [^\n]+\n)*expect-world-hash [0-9a-f]+\n$")
  message(FATAL_ERROR "the recording does not end with the checks of where the session ended; see ${WORK}")
endif()
play("the recording" --script "${WORK}/recorded.script" --profile "${WORK}/replayed.db")
file(REMOVE_RECURSE "${WORK}")
