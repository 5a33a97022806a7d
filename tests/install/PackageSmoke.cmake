# Builds the .deb from this build tree, unpacks it into a scratch root and runs the unpacked
# game headless from another folder; its Depends must name the font and the URL opener.
# -DBUILD=build tree -DWORK=scratch folder
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/root ${WORK}/elsewhere)
execute_process(COMMAND cpack -G DEB --config ${BUILD}/CPackConfig.cmake -B ${WORK}/out
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB deb ${WORK}/out/sirencity_*.deb)
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack failed (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND dpkg-deb -f ${deb} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE rc)
foreach(wanted fonts-dejavu-core xdg-utils libsdl2-2.0-0 libfontconfig1)
  string(FIND "${depends}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's Depends lacks ${wanted}: ${depends}")
  endif()
endforeach()
execute_process(COMMAND dpkg-deb -x ${deb} ${WORK}/root RESULT_VARIABLE rc)
file(GLOB_RECURSE program ${WORK}/root/*/bin/sirencity)
if(NOT rc EQUAL 0 OR NOT program)
  message(FATAL_ERROR "the package unpacks to no bin/sirencity")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=SIRENCITY_ASSETS HOME=${WORK}/home SDL_AUDIODRIVER=dummy
          ${program} --headless --frames 100 -v --data-dir ${WORK}/home/game
  WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e
  TIMEOUT 120)
get_filename_component(bindir ${program} DIRECTORY)
get_filename_component(prefix ${bindir} DIRECTORY)
string(FIND "${o}${e}" "assets: ${prefix}/share/sirencity (next to the program)" at)
if(NOT rc EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the unpacked game: exit ${rc}, wanted its own data:\n${o}${e}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "packaged, unpacked and ran ${program}")
