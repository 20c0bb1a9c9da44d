# Runs `glintbox --headless --field LEVEL --bot --tools` on fresh saves (one hint in stock): the
# bot must clear the level, pressing the hint where no three are in reach, and count it.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GLINTBOX} --headless --field ${LEVEL} --bot --tools --seed ${SEED} --data-dir ${DATA}
  OUTPUT_VARIABLE line RESULT_VARIABLE code ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "glintbox exited with ${code}")
endif()
message(STATUS "${line}")
if(NOT line MATCHES "\"result\":\"cleared\".*\"tools\":1}$")
  message(FATAL_ERROR "not a cleared line with one tool used: ${line}")
endif()
