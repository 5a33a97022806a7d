# No folder of the build machine in what is compiled: the same commit built in two folders
# gives the same stripped program. File names in messages and debug info are written relative.
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=" "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=")
