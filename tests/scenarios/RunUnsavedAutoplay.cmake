# Plays mission 1 through the autoplay driver with a data folder that cannot be made (a file
# stands where its parent should be), and fails unless the run exits 1 saying the progress was
# not saved: a completion nothing kept is not a success.
#   cmake -DPROGRAM=sirencity -DWORK=dir -P RunUnsavedAutoplay.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/blocker" "a file, not a folder\n")
execute_process(COMMAND "${PROGRAM}" --headless --autoplay --mission 1 --data-dir "${WORK}/blocker/data"
                OUTPUT_VARIABLE timeline ERROR_VARIABLE errors RESULT_VARIABLE status)
file(WRITE "${WORK}/timeline.txt" "${timeline}")
file(WRITE "${WORK}/log.txt" "${errors}")
if(NOT status EQUAL 1)
  message(FATAL_ERROR "autoplay without a data folder exited with ${status}:\n${timeline}")
endif()
if(NOT timeline MATCHES "failed: completed and paid, but the progress was not saved")
  message(FATAL_ERROR "autoplay without a data folder did not say so:\n${timeline}")
endif()
if(NOT errors MATCHES "store: cannot use the folder")
  message(FATAL_ERROR "the store did not say why:\n${errors}")
endif()
