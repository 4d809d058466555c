# Warnings for every target of ours, through one helper.
function(korvan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# korvan_test(NAME SOURCES... LIBS lib...) builds a GoogleTest executable and registers its tests.
function(korvan_test name)
  cmake_parse_arguments(KT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  korvan_warnings(${name})
  target_link_libraries(${name} PRIVATE ${KT_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    KORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVAN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
