# One place for the warning flags of every target (-Wshadow=local is GCC's; clang builds the fuzz
# targets).
function(sirencity_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                           $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
                                           -Wnon-virtual-dtor -Wno-unused-parameter)
endfunction()
