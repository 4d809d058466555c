# korvan_compile_help(TARGET SOURCE OUTPUT): compiles the help source SOURCE
# with the help compiler into OUTPUT at build time; TARGET (built by
# default) stands for OUTPUT, which is rebuilt when SOURCE or the compiler
# changes. Relative paths: SOURCE from the current source directory, OUTPUT
# in the current binary directory.
function(korvan_compile_help target source output)
  get_filename_component(src "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(out "${output}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND helpc "${src}" "${out}"
    DEPENDS helpc "${src}"
    COMMENT "Compiling help ${source}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${out}")
endfunction()
