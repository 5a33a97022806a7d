# Records a stretch of mission 1's autoplay in a window (measured frame times, the window's UI
# input and key shortcuts in place), then replays the recording headless: the replay must end at
# the hash the window run ended at. Skipped (77) without xvfb-run.
#   cmake -DPROGRAM=sirencity -DWORK=dir -P RunWindowReplay.cmake
cmake_minimum_required(VERSION 3.25)

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(STATUS "no xvfb-run: skipped")
  cmake_language(EXIT 77)
endif()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# A display number of its own, away from the range the other window tests pick theirs from.
string(RANDOM LENGTH 3 ALPHABET 0123456789 server)
math(EXPR server "1000 + ${server}")
# 400 frames reach the mission's first drive; the autoplay is stopped there, which is the point.
# At most 20 frames a second, so they take at least 20 s of game time however fast the machine:
# unlimited, a quiet machine ran them in 9 s, before the autoplay's first tap.
execute_process(COMMAND "${XVFB_RUN}" -a -n ${server} -s "-screen 0 1280x720x24" "${PROGRAM}" --autoplay
                        --mission 1 --frames 400 --fps-limit 20 --data-dir "${WORK}/data"
                        --record "${WORK}/window.tape"
                OUTPUT_VARIABLE timeline ERROR_VARIABLE errors RESULT_VARIABLE status)
file(WRITE "${WORK}/log.txt" "${errors}")
if(NOT timeline MATCHES "\nhash ([0-9a-f]+)\n$")
  message(FATAL_ERROR "the window run (status ${status}) did not end with its state hash:\n${timeline}")
endif()
set(played "${CMAKE_MATCH_1}")
file(STRINGS "${WORK}/window.tape" mode REGEX "^mode ")
if(NOT mode STREQUAL "mode window")
  message(FATAL_ERROR "the recording does not say it was made in a window: ${mode}")
endif()
# The autoplay taps its way through the menus: a recording without a tap did not play them, and
# its replay would prove nothing.
file(STRINGS "${WORK}/window.tape" taps REGEX "^press ")
if(NOT taps)
  message(FATAL_ERROR "the recording of the window run has no taps: the autoplay did not reach the menus")
endif()
execute_process(COMMAND "${PROGRAM}" --headless --replay "${WORK}/window.tape" --data-dir "${WORK}/data"
                OUTPUT_VARIABLE replayed ERROR_VARIABLE replay_errors RESULT_VARIABLE replay_status)
if(NOT replay_status EQUAL 0 OR NOT replayed STREQUAL "hash ${played}\n")
  string(REGEX MATCHALL "sirencity: [^\n]*" why "${replay_errors}")
  message(FATAL_ERROR "the headless replay of the window run exited with ${replay_status} and "
                      "printed \"${replayed}\", where the window run ended at hash ${played}: ${why}")
endif()
message(STATUS "window run and its headless replay: hash ${played}")
