# Plays one mission through the program's autoplay driver, headless, from the boot splash, and
# fails unless the driver reports the mission complete with the cash paid and the next unlocked.
# Missions after the first start from a store that has unlocked them.
#   cmake -DPROGRAM=sirencity -DMISSION=1 -DWORK=dir -P RunAutoplay.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# A later mission is played by someone who has reached it: the level selection keeps the
# missions above "unlocklevelno" locked.
if(MISSION GREATER 1)
  file(WRITE "${WORK}/data/settings.json" "{ \"unlocklevelno\": ${MISSION} }\n")
endif()
execute_process(COMMAND "${PROGRAM}" --headless --autoplay --mission "${MISSION}" --data-dir "${WORK}/data"
                OUTPUT_VARIABLE timeline ERROR_VARIABLE errors RESULT_VARIABLE status)
file(WRITE "${WORK}/timeline.txt" "${timeline}")
file(WRITE "${WORK}/log.txt" "${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "autoplay of mission ${MISSION} exited with ${status}:\n${timeline}")
endif()
message(STATUS "autoplay of mission ${MISSION}:\n${timeline}")
