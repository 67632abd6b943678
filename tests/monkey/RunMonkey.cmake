# Random play with the real game on a fresh profile:
#   cmake -DGAME=strikeline -DSECONDS=20 -DSEED=1 -DWORK=dir [-DENTERS=A,B] [-DBREAK_SCENE=Menus]
#         -P RunMonkey.cmake
# Passes when the monkey finds nothing and, with ENTERS, its figures name
# each of those scenes among those it entered. With BREAK_SCENE it plays a copy of the
# content in which that scene cannot load: then the monkey must report it,
# write the steps it played, and that script (which names its seed), played on
# a fresh profile, must fail on the same fault. The work folder stays when a
# run fails, with the monkey's script in it.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(args --headless --monkey "${SECONDS}" --seed "${SEED}" --profile "${WORK}/monkey/profile.db")
if(DEFINED BREAK_SCENE)
  get_filename_component(content "${CMAKE_CURRENT_LIST_DIR}/../../content" ABSOLUTE)
  file(COPY "${content}/" DESTINATION "${WORK}/content")
  file(WRITE "${WORK}/content/scenes/${BREAK_SCENE}.json" "{\"objects\": [{\"name\": \"Broken\", \"components\": [{\"type\": \"NoSuchComponent\"}]}]}")
  list(APPEND args --content "${WORK}/content")
endif()
execute_process(COMMAND "${GAME}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT DEFINED BREAK_SCENE)
  if(NOT rc STREQUAL "0")
    message("${err}")
    message(FATAL_ERROR "the monkey exited with ${rc}; its steps are in ${WORK}/monkey")
  endif()
  if(NOT out MATCHES "monkey: seed ${SEED}: [0-9.]+ s of game time")
    message(FATAL_ERROR "the monkey printed no figures")
  endif()
  string(REGEX MATCH "scenes entered \\(([^)]*)\\)" _ "${out}")
  string(REPLACE ", " ";" entered "${CMAKE_MATCH_1}")
  string(REPLACE "," ";" expected "${ENTERS}")
  foreach(scene ${expected})
    list(FIND entered "${scene}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the monkey never entered ${scene} (it entered: ${CMAKE_MATCH_1})")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${WORK}")
  return()
endif()
if(NOT rc STREQUAL "1" OR NOT out MATCHES "FOUND an error was logged: scene '${BREAK_SCENE}' not loaded")
  message(FATAL_ERROR "the monkey exited with ${rc} and did not report the broken scene")
endif()
string(REGEX MATCH "the steps that led there: ([^\n]+)" _ "${out}")
set(script "${CMAKE_MATCH_1}")
if(NOT EXISTS "${script}")
  message(FATAL_ERROR "the monkey named no script it wrote")
endif()
execute_process(
  COMMAND "${GAME}" --headless --script "${script}" --profile "${WORK}/replay/profile.db"
          --content "${WORK}/content"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc STREQUAL "1" OR NOT out MATCHES "expected no log line containing \"scene '${BREAK_SCENE}' not loaded\", got one")
  message("${out}")
  message(FATAL_ERROR "the monkey's script did not fail on the same fault (exit ${rc})")
endif()
file(REMOVE_RECURSE "${WORK}")
