# The bot at a person's pace (`--human`): it clears level LEVEL, repeats its line for the same
# seed, and leaves at least 0.8 s between taps; then the same level relaxed says so in its line.
foreach(run first second)
  file(REMOVE_RECURSE ${DATA})
  execute_process(COMMAND ${GLINTBOX} --headless --field ${LEVEL} --bot --human --seed ${SEED} --data-dir ${DATA}
    OUTPUT_VARIABLE ${run} RESULT_VARIABLE code ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "glintbox exited with ${code}")
  endif()
endforeach()
message(STATUS "${first}")
if(NOT first MATCHES "\"result\":\"cleared\",\"taps\":([0-9]+),\"frames\":([0-9]+),.*\"pace\":\"human\"}$")
  message(FATAL_ERROR "not a cleared human-paced line: ${first}")
endif()
set(taps ${CMAKE_MATCH_1})
set(frames ${CMAKE_MATCH_2})
# 60 frames a second on the simulated clock; the first tap waits for the pile besides.
math(EXPR least "${taps} * 48")
if(frames LESS least)
  message(FATAL_ERROR "${taps} taps in ${frames} frames: faster than 0.8 s a tap")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the same seed gave two lines:\n${first}\n${second}")
endif()

file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GLINTBOX} --headless --field ${LEVEL} --bot --relaxed --seed ${SEED} --data-dir ${DATA}
  OUTPUT_VARIABLE relaxed RESULT_VARIABLE code ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
message(STATUS "${relaxed}")
if(NOT code EQUAL 0 OR NOT relaxed MATCHES "\"result\":\"cleared\".*\"time_left\":0,.*\"relaxed\":true}$")
  message(FATAL_ERROR "not a cleared relaxed line: ${relaxed}")
endif()
