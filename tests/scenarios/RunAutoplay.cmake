# Plays one mission (or, with ROBOT, one robot level) through the program's autoplay driver,
# headless, from the boot splash, and fails unless the driver reports it complete with the cash
# paid and the next one unlocked. Later missions and robot levels start from a store that has
# unlocked them. INPUT (analog or keys) says how the autoplay drives and walks; with keys the
# mission autoplay fails the run itself if its input ever is not a keyboard's, and says on its
# first line that it drove with keys.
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
