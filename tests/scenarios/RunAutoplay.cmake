# Plays one mission (or, with ROBOT, one robot level) through the program's autoplay driver,
# headless, from the boot splash, and fails unless the driver reports it complete with the cash
# paid and the next one unlocked. Later missions and robot levels start from a store that has
# unlocked them. INPUT (analog or keys) says how the autoplay drives and walks; with keys the
# mission autoplay fails the run itself if its input ever is not a keyboard's, and says on its
# first line that it drove with keys. The run is recorded, and its replay must end at the hash
# the autoplay ended at.
#   cmake -DPROGRAM=sirencity -DMISSION=1 -DWORK=dir -P RunAutoplay.cmake
#   cmake -DPROGRAM=sirencity -DROBOT=4 -DINPUT=keys -DWORK=dir -P RunAutoplay.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(input_args)
if(DEFINED INPUT AND NOT INPUT STREQUAL "")
  set(input_args --input "${INPUT}")
endif()
if(DEFINED ROBOT AND NOT ROBOT STREQUAL "")
  # The robot levels open in order, under their own key.
  if(ROBOT GREATER 1)
    file(WRITE "${WORK}/data/settings.json" "{ \"robotunlocklevelno\": ${ROBOT} }\n")
  endif()
  set(what "robot level ${ROBOT}")
  set(play_args --robot-level "${ROBOT}")
else()
  # A later mission is played by someone who has reached it: the level selection keeps the
  # missions above "unlocklevelno" locked.
  if(MISSION GREATER 1)
    file(WRITE "${WORK}/data/settings.json" "{ \"unlocklevelno\": ${MISSION} }\n")
  endif()
  set(what "mission ${MISSION}")
  set(play_args --mission "${MISSION}")
  set(keys_line "boot splash, driving with keys")
endif()
execute_process(COMMAND "${PROGRAM}" --headless --autoplay ${play_args} ${input_args} --data-dir "${WORK}/data"
                        --record "${WORK}/input.tape"
                OUTPUT_VARIABLE timeline ERROR_VARIABLE errors RESULT_VARIABLE status)
file(WRITE "${WORK}/timeline.txt" "${timeline}")
file(WRITE "${WORK}/log.txt" "${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "autoplay of ${what} exited with ${status}:\n${timeline}")
endif()
if(INPUT STREQUAL "keys" AND keys_line AND NOT timeline MATCHES "^ *0.00 s  ${keys_line}\n")
  message(FATAL_ERROR "autoplay of ${what} did not drive with keys:\n${timeline}")
endif()
message(STATUS "autoplay of ${what}:\n${timeline}")

# The run ends with its state hash; playing its recorded input back is a second run of the same
# input, which must end at the same hash (and leave the data folder as the autoplay left it).
if(NOT timeline MATCHES "\nhash ([0-9a-f]+)\n$")
  message(FATAL_ERROR "autoplay of ${what} did not end with its state hash:\n${timeline}")
endif()
set(played "${CMAKE_MATCH_1}")
file(READ "${WORK}/data/settings.json" store_after)
execute_process(COMMAND "${PROGRAM}" --headless --replay "${WORK}/input.tape" --data-dir "${WORK}/data"
                OUTPUT_VARIABLE replayed ERROR_VARIABLE replay_errors RESULT_VARIABLE replay_status)
file(WRITE "${WORK}/replay_log.txt" "${replay_errors}")
file(READ "${WORK}/data/settings.json" store_replayed)
if(NOT replay_status EQUAL 0 OR NOT replayed STREQUAL "hash ${played}\n")
  string(REGEX MATCHALL "sirencity: [^\n]*" why "${replay_errors}")
  message(FATAL_ERROR "the replay of ${what} exited with ${replay_status} and printed \"${replayed}\", "
                      "where the autoplay ended at hash ${played}: ${why}")
endif()
if(NOT store_replayed STREQUAL store_after)
  message(FATAL_ERROR "the replay of ${what} changed the data folder's settings")
endif()
message(STATUS "replay of ${what}: hash ${played}")
