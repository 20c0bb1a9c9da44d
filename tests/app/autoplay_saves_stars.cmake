# Runs `glintbox --headless --autoplay 2 --seed SEED` on a fresh data folder, then a plain start
# with --state on the same folder: the saved stars are the ones the run reported (the bot closes
# the last result window the way a player does before it stops), and the bot's host left the
# run's analytics (the first level's "next") in analytics.jsonl.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${GLINTBOX} --headless --autoplay 2 --seed ${SEED} --data-dir ${DATA}
  OUTPUT_VARIABLE played RESULT_VARIABLE code ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "autoplay exited with ${code}:\n${played}")
endif()
if(NOT played MATCHES "\n{\"levels\":2,\"cleared\":2,\"stars\":([0-9]+),")
  message(FATAL_ERROR "not two cleared levels:\n${played}")
endif()
set(stars ${CMAKE_MATCH_1})
execute_process(COMMAND ${GLINTBOX} --headless --frames 5 --state --data-dir ${DATA}
  OUTPUT_VARIABLE state RESULT_VARIABLE code ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT state MATCHES "\"level\":3,[^\n]*\"stars\":${stars},")
  message(FATAL_ERROR "the run reported ${stars} stars; saved:\n${state}")
endif()
file(STRINGS ${DATA}/analytics.jsonl events REGEX "\"ID\":\"xiayiguan1\"")
if(NOT events)
  message(FATAL_ERROR "no analytics of the run in ${DATA}/analytics.jsonl")
endif()
message(STATUS "${stars} stars reported and saved; ${events}")
