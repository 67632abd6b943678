# Plays one scenario script with the real game on a fresh profile of its own:
#   cmake -DGAME=strikeline -DSCRIPT=file.script -DWORK=dir
#         [-DEXPECT_EXIT=0] [-DEXPECT_OUTPUT=regex] [-DAFTER_RESTART=next.script]
#         [-DADS=ads.json] [-DDT=seconds] [-DGAME_ARGS=--debug] -P RunScenario.cmake
# Passes when the game exits with EXPECT_EXIT and, if given, its output matches
# EXPECT_OUTPUT. AFTER_RESTART is then played by a second run of the game on
# the same profile, as a player who quits and comes back, and must pass too.
# ADS configures the stand-in ad networks of every run (--ads); DT plays it in
# frames of that many seconds (--dt) instead of the default 1/60; GAME_ARGS are
# further options of every run (a list).
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(ads_option)
if(DEFINED ADS)
  set(ads_option --ads "${ADS}")
endif()

set(dt_option)
if(DEFINED DT)
  set(dt_option --dt "${DT}")
endif()

function(play script)
  execute_process(
    COMMAND "${GAME}" --headless --script "${script}" --profile "${WORK}/profile.db" --seed 1 ${ads_option} ${dt_option}
            ${GAME_ARGS}
    RESULT_VARIABLE rc
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  message("${out}")
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(fail why)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "${why}")
endfunction()

play("${SCRIPT}")
if(NOT rc STREQUAL "${EXPECT_EXIT}")
  fail("${SCRIPT}: the game exited with ${rc}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_OUTPUT AND NOT out MATCHES "${EXPECT_OUTPUT}")
  fail("${SCRIPT}: the output does not match '${EXPECT_OUTPUT}'")
endif()
if(DEFINED AFTER_RESTART)
  play("${AFTER_RESTART}")
  if(NOT rc STREQUAL "0")
    fail("${AFTER_RESTART}: the game exited with ${rc} after the restart, expected 0")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")
