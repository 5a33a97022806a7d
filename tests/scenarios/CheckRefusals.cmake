# Runs the program on bad input that once aborted it, hung it or was quietly taken, and checks
# the exit status: 2 with one line on stderr for a refused argument or scenario, and a clean run
# for a damaged settings file, which is moved aside with its bytes kept.
#   cmake -DPROGRAM=sirencity -DWORK=dir -P CheckRefusals.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
# The default data folder lies inside WORK, so a run that wrongly falls back to it writes there
# (and is caught below) rather than into the home folder.
set(ENV{XDG_DATA_HOME} "${WORK}/xdg")

# expect(NAME STATUS LINE args...): the program exits with STATUS; with STATUS 2 its stderr is
# one line holding LINE.
function(expect name status line)
  execute_process(COMMAND "${PROGRAM}" ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE got TIMEOUT 60)
  if(NOT got STREQUAL "${status}")
    set(failures "${failures}  ${name}: exited with ${got}, not ${status}: ${err}\n" PARENT_SCOPE)
    return()
  endif()
  if(status EQUAL 2)
    string(REGEX MATCHALL "\n" breaks "${err}")
    list(LENGTH breaks lines)
    string(FIND "${err}" "${line}" at)
    if(NOT lines EQUAL 1 OR at EQUAL -1)
      set(failures "${failures}  ${name}: wanted one line with \"${line}\", got: ${err}\n"
          PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(run --headless --frames 3)
expect(dt_nan 2 "--dt: \"nan\" is not a finite number" ${run} --data-dir "${WORK}/a" --dt nan)
expect(dt_inf 2 "--dt: \"inf\" is not a finite number" ${run} --data-dir "${WORK}/a" --dt inf)
expect(autoplay_dt_nan 2 "--dt: \"nan\"" --headless --autoplay --data-dir "${WORK}/a" --dt nan)
expect(scene_index_past_32_bits 2 "there is no scene \"4294967299\"" ${run} --data-dir "${WORK}/a"
       --scene 4294967299)
# A list loses empty items, so this one is spelled out.
execute_process(COMMAND "${PROGRAM}" --headless --frames 3 --data-dir "" ERROR_VARIABLE err
                RESULT_VARIABLE got TIMEOUT 60)
if(NOT got EQUAL 2 OR NOT err STREQUAL "sirencity: --data-dir: the folder name is empty (see --help)\n")
  string(APPEND failures "  empty_data_dir: exited with ${got}: ${err}\n")
endif()

file(WRITE "${WORK}/huge_cash.json" "{ \"store\": { \"TotalCash\": 1e400 } }\n")
expect(scenario_number_beyond_double 2 "is not readable JSON (number overflow parsing '1e400')"
       --headless --data-dir "${WORK}/b" --scenario "${WORK}/huge_cash.json")
file(WRITE "${WORK}/wrapping_cash.json" "{ \"store\": { \"TotalCash\": 18446744073709551615 } }\n")
expect(scenario_store_past_64_bits 2 "store.TotalCash: must be a 32-bit integer or a text"
       --headless --data-dir "${WORK}/b" --scenario "${WORK}/wrapping_cash.json")
if(EXISTS "${WORK}/b/settings.json")
  string(APPEND failures "  a refused scenario wrote settings.json\n")
endif()

# A settings file the JSON library throws on is a corrupt file, not an abort on every start.
set(huge "{\"TotalCash\": 1e400}")
file(WRITE "${WORK}/c/settings.json" "${huge}")
expect(settings_number_beyond_double 0 "" ${run} --data-dir "${WORK}/c")
file(GLOB aside "${WORK}/c/settings.json.corrupt-*")
list(LENGTH aside kept)
if(NOT kept EQUAL 1)
  string(APPEND failures "  the corrupt settings file was not moved aside (${kept} copies)\n")
else()
  file(READ "${aside}" bytes)
  if(NOT bytes STREQUAL huge)
    string(APPEND failures "  the corrupt settings file kept aside changed: ${bytes}\n")
  endif()
endif()

# Recordings: a file that is not one, or is cut short, is one line and exit 2, read before
# anything starts; so is a recording that cannot be written.
file(WRITE "${WORK}/not_a_tape" "{ \"steps\": [] }\n")
expect(replay_not_a_recording 2 "not a recording of this game" --headless --replay "${WORK}/not_a_tape")
file(WRITE "${WORK}/cut.tape" "sirencity-input 1\nmode headless\nstore {}\nframe 0.02\n")
expect(replay_cut_short 2 "ends without its end line" --headless --replay "${WORK}/cut.tape")
file(WRITE "${WORK}/nan.tape" "sirencity-input 1\nmode headless\nstore {}\nframe nan\nend 1 0000000000000000\n")
expect(replay_nan_frame 2 "line 4: \"nan\" is not a finite number" --headless --replay "${WORK}/nan.tape")
expect(replay_missing 2 "no such file" --headless --replay "${WORK}/missing.tape")
file(CREATE_LINK /dev/zero "${WORK}/zero.tape" SYMBOLIC)
expect(replay_device 2 "not a regular file" --headless --replay "${WORK}/zero.tape")
execute_process(COMMAND mkfifo "${WORK}/fifo.tape")
expect(replay_fifo 2 "not a regular file" --headless --replay "${WORK}/fifo.tape")
expect(record_fifo 2 "cannot write the recording" ${run} --data-dir "${WORK}/a" --record "${WORK}/fifo.tape")
expect(record_no_folder 2 "cannot write the recording" ${run} --data-dir "${WORK}/a"
       --record "${WORK}/no/such/folder/run.tape")
expect(replay_with_autoplay 2 "excludes" --headless --autoplay --replay "${WORK}/cut.tape")

if(EXISTS "${WORK}/xdg")
  string(APPEND failures "  a run used the default data folder\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "bad input was not refused as it should be:\n${failures}")
endif()
