# Fuzzing. KORVAN_FUZZ builds the whole tree instrumented for libFuzzer
# (Clang only), so that the fuzz targets' coverage reaches every library;
# scripts/fuzz.sh configures such a build. Without it, a Clang build still
# has the fuzz targets, instrumented in their own files only.
option(KORVAN_FUZZ "Build the whole tree instrumented for libFuzzer (Clang only)" OFF)
if(KORVAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KORVAN_FUZZ needs Clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The tests' mutation loops (the same entries as the fuzz targets) run this
# many rounds over their seeds; more where the sanitizers watch.
if(KORVAN_SANITIZE OR KORVAN_FUZZ)
  set(KORVAN_MUTATION_ROUNDS 10000)
else()
  set(KORVAN_MUTATION_ROUNDS 500)
endif()

# korvan_fuzz_target(NAME SOURCES... LIBS lib... [MAX_LEN bytes]): an
# EXCLUDE_FROM_ALL libFuzzer executable, where the compiler is Clang. MAX_LEN
# (default 4096) is the longest input scripts/fuzz.sh lets the target make:
# enough for a whole real file of the kind it reads. It goes to NAME.max_len
# beside the executable.
function(korvan_fuzz_target name)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  cmake_parse_arguments(KF "" "MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT KF_MAX_LEN)
    set(KF_MAX_LEN 4096)
  endif()
  add_executable(${name} EXCLUDE_FROM_ALL ${KF_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${KF_LIBS})
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.max_len "${KF_MAX_LEN}\n")
endfunction()
