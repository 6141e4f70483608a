# contour_core: the contour program's state, CONTOUR.LOG, Trace.Dat, the rays
# and colour classes, the window limits, the main and options windows; and
# the executable `contour`.
add_library(contour_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/number_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polar_xy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/plot_limits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trace_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/working_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ray_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/contour_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_sweep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_sweep_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_sweep_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frm_option.cpp
)
target_include_directories(contour_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(contour_core PUBLIC drawing_programs datafiles platform platform_qt platform_widgets
                      Qt6::Widgets)
set_target_properties(contour_core PROPERTIES AUTOMOC ON)

add_executable(contour ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(contour PRIVATE contour_graph contour_core outside_qt platform_qt platform_program)
# Built into sweep's folder, where sweep looks for the programs it starts.
set_target_properties(contour PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/sweep)
target_compile_definitions(contour PRIVATE
  CONTOUR_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
  CONTOUR_VERSION_MINOR=${PROJECT_VERSION_MINOR})

# The help file goes next to the executable, where the Help menu looks for it.
add_custom_command(TARGET contour POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different
          ${CMAKE_CURRENT_LIST_DIR}/help/contour.md $<TARGET_FILE_DIR:contour>/contour.md)
install(TARGETS contour RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/help/contour.md DESTINATION bin)
