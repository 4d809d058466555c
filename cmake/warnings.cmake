# Warnings for every target of ours, through one helper. KORVAN_WERROR turns
# them into errors (CI builds that way).
option(KORVAN_WERROR "Treat compiler warnings as errors" OFF)
function(korvan_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter
    -Wconversion -Wsign-conversion -Wold-style-cast -Wshadow)
  if(KORVAN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# No single test may run longer than this many seconds.
set(KORVAN_TEST_TIMEOUT 120 CACHE STRING "Timeout of each test, in seconds")

# korvan_test(NAME SOURCES... LIBS lib...) builds a GoogleTest executable and registers its tests.
function(korvan_test name)
  cmake_parse_arguments(KT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${KT_SOURCES})
  korvan_warnings(${name})
  target_link_libraries(${name} PRIVATE ${KT_LIBS} korvan_test_support GTest::gtest GTest::gtest_main)
  # Tests reach their own helpers as "tests/...".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    KORVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" KORVAN_BINARY_DIR="${PROJECT_BINARY_DIR}"
    KORVAN_MUTATION_ROUNDS=${KORVAN_MUTATION_ROUNDS})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${KORVAN_TEST_TIMEOUT})
endfunction()
