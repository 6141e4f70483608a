# Tests of the contour program's core: CONTOUR.LOG, Trace.Dat, rays and
# classes, window limits, the main and options windows, and the real
# `contour` executable driven by UI scripts.
sweep_test(contour_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/contour_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/contour_log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trace_rays_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plot_limits_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printer_setup_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/contour_exe_test.cpp
  LIBS contour_core qt_test_support Qt6::Widgets
  TIMEOUT 300)
target_compile_definitions(contour_core_tests PRIVATE CONTOUR_EXE="$<TARGET_FILE:contour>")
add_dependencies(contour_core_tests contour)
