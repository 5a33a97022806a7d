# The missions' fixed tables come from one file, data/missions.json, which the scene generators in
# tools/ read too. At configure time this turns it into C++ (the counts header and the mission
# tables), so the game reads nothing at run time and a bad file stops the build with one line.
#
#   sirencity_mission_counts(<header>)                 kMissionCount and kRobotLevelCount
#   sirencity_mission_tables(<.cpp.in> <.cpp out>)     the rows of mission/MissionTables

# A text as a C++ raw string literal.
function(_sirencity_cxx_text out text where)
  string(FIND "${text}" ")text\"" bad)
  if(NOT bad EQUAL -1)
    message(FATAL_ERROR "data/missions.json: ${where}: a text may not contain )text\"")
  endif()
  set(${out} "R\"text(${text})text\"" PARENT_SCOPE)
endfunction()

# The member at the JSON path (a list of keys and indices), checked to be of the given type
# (STRING, NUMBER, BOOLEAN, or NULL_OR_STRING).
function(_sirencity_json_get out doc type where)
  string(JSON kind ERROR_VARIABLE err TYPE "${doc}" ${ARGN})
  if(err)
    message(FATAL_ERROR "data/missions.json: ${where}: missing")
  endif()
  if(type STREQUAL "NULL_OR_STRING")
    if(kind STREQUAL "NULL")
      set(${out} "" PARENT_SCOPE)
      set(${out}_NULL TRUE PARENT_SCOPE)
      return()
    endif()
    set(type STRING)
  endif()
  if(NOT kind STREQUAL type)
    string(TOLOWER "${type}" want)
    message(FATAL_ERROR "data/missions.json: ${where}: must be a ${want}")
  endif()
  string(JSON value GET "${doc}" ${ARGN})
  set(${out} "${value}" PARENT_SCOPE)
  set(${out}_NULL FALSE PARENT_SCOPE)
endfunction()

# A whole number of at least min.
function(_sirencity_json_count out doc min where)
  _sirencity_json_get(value "${doc}" NUMBER "${where}" ${ARGN})
  if(NOT value MATCHES "^[0-9]+$" OR value LESS min)
    message(FATAL_ERROR "data/missions.json: ${where}: must be a whole number of at least ${min}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Reads and checks the file; sets SIRENCITY_MISSIONS, SIRENCITY_ROBOT_LEVELS and the
# SIRENCITY_MISSION_* rows in the caller's scope.
macro(_sirencity_read_missions)
  set(SIRENCITY_MISSION_DATA "${PROJECT_SOURCE_DIR}/data/missions.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SIRENCITY_MISSION_DATA}")
  file(READ "${SIRENCITY_MISSION_DATA}" doc)
  string(JSON kind ERROR_VARIABLE err TYPE "${doc}")
  if(err)
    message(FATAL_ERROR "data/missions.json: not valid JSON: ${err}")
  endif()

  _sirencity_json_count(SIRENCITY_ROBOT_LEVELS "${doc}" 1 "robotLevels" robotLevels)
  _sirencity_json_get(list "${doc}" ARRAY "missions" missions)
  string(JSON SIRENCITY_MISSIONS LENGTH "${doc}" missions)
  if(SIRENCITY_MISSIONS EQUAL 0)
    message(FATAL_ERROR "data/missions.json: missions: needs at least one mission")
  endif()

  set(cut_rows "")
  set(news_rows "")
  set(minutes "")
  set(rains "")
  math(EXPR last "${SIRENCITY_MISSIONS} - 1")
  foreach(i RANGE ${last})
    math(EXPR n "${i} + 1")
    set(at "missions[${i}]")
    _sirencity_json_count(number "${doc}" 1 "${at}.mission" missions ${i} mission)
    if(NOT number EQUAL n)
      message(FATAL_ERROR "data/missions.json: ${at}.mission: is ${number}, expected ${n} (missions go in order)")
    endif()
    _sirencity_json_get(log "${doc}" NULL_OR_STRING "${at}.openingLog" missions ${i} openingLog)
    _sirencity_json_get(seconds "${doc}" NUMBER "${at}.cutSceneSeconds" missions ${i} cutSceneSeconds)
    if(NOT seconds MATCHES "^[0-9]+(\\.[0-9]+)?$")
      message(FATAL_ERROR "data/missions.json: ${at}.cutSceneSeconds: must be a number of seconds, 0 or more")
    endif()
    _sirencity_json_count(mins "${doc}" 0 "${at}.countdownMinutes" missions ${i} countdownMinutes)
    _sirencity_json_get(rain "${doc}" BOOLEAN "${at}.rain" missions ${i} rain)
    _sirencity_json_get(headline "${doc}" STRING "${at}.news.headline" missions ${i} news headline)
    _sirencity_json_get(brief "${doc}" STRING "${at}.news.brief" missions ${i} news brief)

    if(log_NULL)
      set(log_text "nullptr")
    else()
      _sirencity_cxx_text(log_text "${log}" "${at}.openingLog")
    endif()
    _sirencity_cxx_text(headline_text "${headline}" "${at}.news.headline")
    _sirencity_cxx_text(brief_text "${brief}" "${at}.news.brief")
    if(rain)
      set(rain_text "true")
    else()
      set(rain_text "false")
    endif()
    string(APPEND cut_rows "    {${log_text}, ${seconds}},  // ${n}\n")
    string(APPEND news_rows "    {${headline_text},\n     ${brief_text}},  // ${n}\n")
    string(APPEND minutes "${mins}, ")
    string(APPEND rains "${rain_text}, ")
  endforeach()

  set(SIRENCITY_MISSION_CUT_ROWS "${cut_rows}")
  set(SIRENCITY_MISSION_NEWS_ROWS "${news_rows}")
  set(SIRENCITY_MISSION_MINUTES "${minutes}")
  set(SIRENCITY_MISSION_RAINS "${rains}")
endmacro()

function(sirencity_mission_counts header)
  _sirencity_read_missions()
  file(CONFIGURE OUTPUT "${header}" CONTENT [=[#pragma once
// Made by CMake (cmake/MissionData.cmake) from data/missions.json: the counts every per-mission and
// per-robot-level table of the game is sized by.
namespace game {

// Rescue missions, numbered 1 to kMissionCount.
inline constexpr int kMissionCount = @SIRENCITY_MISSIONS@;
// Robot-and-truck levels, numbered 1 to kRobotLevelCount.
inline constexpr int kRobotLevelCount = @SIRENCITY_ROBOT_LEVELS@;

}  // namespace game
]=] @ONLY)
endfunction()

function(sirencity_mission_tables tables_in tables_out)
  _sirencity_read_missions()
  configure_file("${tables_in}" "${tables_out}" @ONLY)
endfunction()
