# Tests of the graph side of contour: spline fit, automatic contouring,
# rings, CONTOUR.PLM, Temp.DAT (computations, no window), and the graph
# window with its colour key editor on a scripted UI.
sweep_test(contour_graph_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/contour_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graph_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spline_fit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/auto_contour_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/range_rings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/contour_plm_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/temp_dat_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frm_graph_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graph_auto_export_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graph_exe_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/graph_pdf_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_items_test.cpp
  LIBS contour_graph contour_core qt_test_support Qt6::Widgets
  TIMEOUT 180)
target_compile_definitions(contour_graph_tests PRIVATE CONTOUR_EXE="$<TARGET_FILE:contour>")
add_dependencies(contour_graph_tests contour)
