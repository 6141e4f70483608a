# The windows' road of a Monte-Carlo run against sweep-bench's, file by file.
sweep_test(sweep_windows_bench_tests
  SOURCES
    data_fixtures.cpp
    windows_and_bench_test.cpp
  LIBS sweep_ui qt_test_support examplegen Qt6::Widgets
  TIMEOUT 300)
target_compile_definitions(sweep_windows_bench_tests PRIVATE SWEEP_EXE="$<TARGET_FILE:sweep>"
  SWEEP_BENCH="$<TARGET_FILE:sweep-bench>" FAKE_CHILD="${FAKE_CHILD}")
add_dependencies(sweep_windows_bench_tests sweep sweep-bench)

# An impact file with a record the reader refuses, or a binary one with a
# short tail, on both roads.
sweep_test(sweep_damaged_input_tests
  SOURCES
    data_fixtures.cpp
    damaged_input_test.cpp
  LIBS sweep_ui qt_test_support examplegen Qt6::Widgets
  TIMEOUT 300)
target_compile_definitions(sweep_damaged_input_tests PRIVATE SWEEP_EXE="$<TARGET_FILE:sweep>"
  SWEEP_BENCH="$<TARGET_FILE:sweep-bench>" FAKE_CHILD="${FAKE_CHILD}")
add_dependencies(sweep_damaged_input_tests sweep sweep-bench)
