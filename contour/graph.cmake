# contour_graph: the graph window and what hangs off it: hand-drawn splines
# and Temp.DAT, automatic contouring, the spline fit, range rings and tic
# marks, CONTOUR.PLM, printing and copying the graph, the colour key editor.
# The computations (spline_fit, graph_figures, auto_contour, range_rings,
# contour_plm, temp_dat, graph_readout, graph_print, colour_key_settings)
# include no Qt Widgets; the frm_* files and the editor are the windows.
add_library(contour_graph STATIC
  ${CMAKE_CURRENT_LIST_DIR}/spline_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_figures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/auto_contour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_rings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_plm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/temp_dat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_readout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_print_qt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_key_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_key_editor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_graph_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_graph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_graph_splines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_graph_auto.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_graph_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_graph_print.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_link.cpp
)
target_include_directories(contour_graph PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(contour_graph PUBLIC contour_core drawing_programs platform platform_qt platform_widgets
                      datafiles Qt6::Widgets Qt6::PrintSupport)
set_target_properties(contour_graph PROPERTIES AUTOMOC ON)
