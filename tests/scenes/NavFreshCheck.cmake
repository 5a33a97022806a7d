# The bake check names each way a copy of assets/nav can be stale: a changed byte, a missing
# mesh and a mesh no scene uses, and fails; on an untouched copy it passes and prints nothing.
# Run with -DTOOL=sirencity_navbake -DNAV=assets/nav -DWORK=<a scratch folder> -DPYTHON=python3.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${NAV}/ DESTINATION ${WORK})
execute_process(COMMAND ${TOOL} --check --out ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "an untouched copy failed the check (${rc}): ${out}")
endif()

file(GLOB meshes RELATIVE ${WORK} ${WORK}/*.nav)
list(SORT meshes)
list(LENGTH meshes count)
if(count LESS 2)
  message(FATAL_ERROR "expected at least two baked meshes, found ${count}")
endif()
list(GET meshes 0 changed)
list(GET meshes 1 removed)
# One byte inside the tile changed: the file keeps its size. file(WRITE) cannot write raw
# bytes; the tests' Python can.
execute_process(COMMAND ${PYTHON} -c
                "import sys; p=sys.argv[1]; b=bytearray(open(p,'rb').read()); b[100]^=0xff; open(p,'wb').write(b)"
                ${WORK}/${changed} RESULT_VARIABLE prc)
if(NOT prc EQUAL 0)
  message(FATAL_ERROR "could not change a byte of ${changed}")
endif()
file(REMOVE ${WORK}/${removed})
file(WRITE ${WORK}/0123456789abcdef.nav "not a mesh")

execute_process(COMMAND ${TOOL} --check --out ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a stale copy passed the check (${rc}): ${out}")
endif()
foreach(expected "${changed}: differs from a fresh bake" "${removed}: missing"
                 "0123456789abcdef.nav: no shipped scene uses it" "refresh with:")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not say \"${expected}\":\n${out}")
  endif()
endforeach()
