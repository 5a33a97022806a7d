# Plays one mission through the program's autoplay driver, headless, from the boot splash, and
# fails unless the driver reports the mission complete with the cash paid and the next unlocked.
#   cmake -DPROGRAM=sirencity -DMISSION=1 -DWORK=dir -P RunAutoplay.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${PROGRAM}" --headless --autoplay --mission "${MISSION}" --data-dir "${WORK}/data"
                OUTPUT_VARIABLE timeline ERROR_VARIABLE errors RESULT_VARIABLE status)
file(WRITE "${WORK}/timeline.txt" "${timeline}")
file(WRITE "${WORK}/log.txt" "${errors}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "autoplay of mission ${MISSION} exited with ${status}:\n${timeline}")
endif()
message(STATUS "autoplay of mission ${MISSION}:\n${timeline}")
