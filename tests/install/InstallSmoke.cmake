# Installs the build into a fresh prefix and runs the installed game from another folder, with
# SIRENCITY_ASSETS unset, then again after moving the whole prefix. The program must name the
# installed data as the folder it used, hold no path of the source or build tree (so it cannot
# reach them), and fail with a clear line once the installed data is gone.
# -DBUILD=build tree -DSOURCE=source tree -DWORK=scratch folder
cmake_minimum_required(VERSION 3.25)
foreach(v BUILD SOURCE WORK)
  if(NOT ${v})
    message(FATAL_ERROR "InstallSmoke.cmake needs -D${v}=")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/home)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/prefix
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

include(GNUInstallDirs)
set(app_id org.sirencity.SirenCity)
foreach(f ${CMAKE_INSTALL_BINDIR}/sirencity ${CMAKE_INSTALL_DATADIR}/sirencity/scenes/registry.json
          ${CMAKE_INSTALL_DATADIR}/applications/${app_id}.desktop
          ${CMAKE_INSTALL_DATADIR}/metainfo/${app_id}.metainfo.xml
          ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps/${app_id}.png
          ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/${app_id}.png
          ${CMAKE_INSTALL_MANDIR}/man6/sirencity.6 ${CMAKE_INSTALL_DATADIR}/doc/sirencity/LICENSE)
  if(NOT EXISTS ${WORK}/prefix/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()

# No folder of this machine's trees is compiled in, so the installed program cannot fall back
# on them (not for a sanitizer build, whose checks carry their source paths as compiled).
file(REAL_PATH ${SOURCE} source_real)
file(REAL_PATH ${BUILD} build_real)
set(trees ${SOURCE} ${source_real} ${BUILD} ${build_real})
if(SANITIZED)
  message(STATUS "sanitizer build: the compiled-in paths are not checked")
  set(trees)
endif()
foreach(tree ${trees})
  execute_process(COMMAND grep -c -F -a ${tree} ${WORK}/prefix/${CMAKE_INSTALL_BINDIR}/sirencity
                  OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT count STREQUAL "0")
    message(FATAL_ERROR "the installed program holds the path ${tree} (${count} times)")
  endif()
endforeach()

# Runs the installed program from an unrelated folder; sets rc and out.
function(run_game prefix)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SIRENCITY_ASSETS HOME=${WORK}/home
            XDG_DATA_HOME=${WORK}/home/data SDL_AUDIODRIVER=dummy
            ${prefix}/${CMAKE_INSTALL_BINDIR}/sirencity --headless --frames 100 -v
            --data-dir ${WORK}/home/game
    WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE code OUTPUT_VARIABLE o ERROR_VARIABLE e
    TIMEOUT 120)
  set(rc ${code} PARENT_SCOPE)
  set(out "${o}${e}" PARENT_SCOPE)
endfunction()

function(expect_assets_from prefix)
  run_game(${prefix})
  file(REAL_PATH ${prefix} real)
  set(line "assets: ${real}/${CMAKE_INSTALL_DATADIR}/sirencity (next to the program)")
  string(FIND "${out}" "${line}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "from ${prefix}: exit ${rc}, wanted the line \"${line}\":\n${out}")
  endif()
endfunction()

expect_assets_from(${WORK}/prefix)
# The whole install moved elsewhere still finds its own data.
file(RENAME ${WORK}/prefix ${WORK}/moved)
expect_assets_from(${WORK}/moved)

# Without its data the program stops with one clear line, instead of finding other data. Where
# this machine has the game installed in the configured prefix, that copy would rightly be
# found, so the check is left out.
file(RENAME ${WORK}/moved/${CMAKE_INSTALL_DATADIR}/sirencity ${WORK}/data-away)
if(NOT EXISTS ${INSTALL_DATADIR}/scenes/registry.json)
  run_game(${WORK}/moved)
  string(FIND "${out}" "cannot read the scene list" at)
  if(rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "without its data: exit ${rc}, wanted the scene-list error:\n${out}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "installed, moved and ran from ${WORK}")
