# Tests of the outside programs, the control files, the sign conversion and
# the deterministic run; the stand-ins of TABLOR and DUVO run for real.
sweep_test(sweep_stage_tests
  SOURCES
    data_fixtures.cpp
    stage_support.cpp
    stage_outside_programs_test.cpp
    stage_control_files_test.cpp
    stage_table_signs_test.cpp
    stage_deterministic_run_test.cpp
    stage_standins_test.cpp
    stage_plotting_window_test.cpp
    stage_reframe_test.cpp
  LIBS sweep_ui outside_qt qt_test_support Qt6::Widgets
  TIMEOUT 120)
target_compile_definitions(sweep_stage_tests PRIVATE
  TABLOR_EXE="$<TARGET_FILE:tablor>" DUVO_EXE="$<TARGET_FILE:duvo>")
add_dependencies(sweep_stage_tests tablor duvo)
