# Plays one scenario script with the real game on a fresh profile of its own:
#   cmake -DGAME=strikeline -DSCRIPT=file.script -DWORK=dir
#         [-DEXPECT_EXIT=0] [-DEXPECT_OUTPUT=regex] -P RunScenario.cmake
# Passes when the game exits with EXPECT_EXIT and, if given, its output matches EXPECT_OUTPUT.
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${GAME}" --headless --script "${SCRIPT}" --profile "${WORK}/profile.db" --seed 1
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
file(REMOVE_RECURSE "${WORK}")
message("${out}")
if(NOT rc STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "${SCRIPT}: the game exited with ${rc}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  message(FATAL_ERROR "${SCRIPT}: the output does not match '${EXPECT_OUTPUT}'")
endif()
