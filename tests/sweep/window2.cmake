# Window 2, its remembered settings and the Monte-Carlo run.
sweep_test(sweep_window2_tests
  SOURCES
    data_fixtures.cpp
    window2_fixture.cpp
    row_alignment.cpp
    window2_window_test.cpp
    window2_settings_test.cpp
    window2_checks_test.cpp
    window2_run_test.cpp
  LIBS sweep_ui qt_test_support Qt6::Widgets
  TIMEOUT 300)
target_compile_definitions(sweep_window2_tests PRIVATE FAKE_CHILD="${FAKE_CHILD}")
