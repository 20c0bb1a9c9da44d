# Runs `glintbox --headless --field LEVEL --bot --seed SEED` twice: the bot must clear the level
# and print the same report line both times.
foreach(run first second)
  file(REMOVE_RECURSE ${DATA})
  execute_process(COMMAND ${GLINTBOX} --headless --field ${LEVEL} --bot --seed ${SEED} --data-dir ${DATA}
    OUTPUT_VARIABLE ${run} RESULT_VARIABLE code ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "glintbox exited with ${code}")
  endif()
endforeach()
message(STATUS "${first}")
if(NOT first MATCHES "^{\"level\":${LEVEL},\"result\":\"cleared\",\"taps\":[0-9]+,\"frames\":[0-9]+,\"seconds\":[0-9.]+,\"stars\":[1-9][0-9]*,\"time_left\":[0-9]+,\"tools\":0}$")
  message(FATAL_ERROR "not a cleared report line: ${first}")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed gave two lines:\n${first}\n${second}")
endif()
