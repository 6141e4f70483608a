include(GoogleTest)

# The environment of every test: headless, and where the test data and the
# examples are.
set(SWEEP_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;SWEEP_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;SWEEP_EXAMPLES=${PROJECT_SOURCE_DIR}/examples")

# sweep_test(NAME SOURCES... LIBS libs... [TIMEOUT seconds] [ENVIRONMENT var=value...])
# One test executable per library folder; each of its GoogleTest cases is a
# CTest entry of its own, named NAME.Suite.Case, run in the build folder of
# its tests with SWEEP_TEST_ENVIRONMENT and then ENVIRONMENT (for a variable
# set twice the later value holds). TIMEOUT bounds each case (CTest's
# default otherwise). The cases are listed when the executable is built.
function(sweep_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  sweep_test_cases(${name} ${name} TIMEOUT "${ARG_TIMEOUT}" ENVIRONMENT ${ARG_ENVIRONMENT})
endfunction()

# sweep_test_cases(TARGET PREFIX [TIMEOUT seconds] [ENVIRONMENT var=value...])
# The GoogleTest cases of the test executable TARGET as CTest entries named
# PREFIX.Suite.Case, as sweep_test describes. Listing a target again under
# another prefix runs its cases once more in another environment.
function(sweep_test_cases target prefix)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  set(properties)
  if(ARG_TIMEOUT)
    set(properties PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  endif()
  gtest_discover_tests(${target}
    TEST_PREFIX ${prefix}.
    TEST_LIST ${prefix}_CASES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    NO_PRETTY_VALUES
    ${properties})
  # A list does not pass through the discovery's PROPERTIES as one value, so
  # the environment goes on in a CTest script of our own, read after the
  # discovered cases.
  set(environment ${SWEEP_TEST_ENVIRONMENT} ${ARG_ENVIRONMENT})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${prefix}_environment.cmake)
  file(WRITE ${script}
    "if(${prefix}_CASES)\n"
    "  set_tests_properties(\${${prefix}_CASES} PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
