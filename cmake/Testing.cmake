if(BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Editors choose their scale from the user's settings and the desktop; tests
# see neither (an empty settings folder under the build, no GDK_SCALE).
set(EDITOR_TEST_ENV "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config" "GDK_SCALE=")

# One GoogleTest executable registered with CTest as one test.
#   add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS x] [ENV K=V ...])
function(add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main project_options)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(props TIMEOUT 900)
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  set_tests_properties(${name} PROPERTIES ${props})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "PLUGIN_DIR=${CMAKE_BINARY_DIR}/plugins" "SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    "TOOLS_DIR=${CMAKE_BINARY_DIR}/tools" ${EDITOR_TEST_ENV} ${ARG_ENV})
endfunction()

function(add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main project_options)
endfunction()
