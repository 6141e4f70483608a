# The outside programs, their control files, the sign conversion of TABLOR's
# tables, the hand-over to the plotting program, the naming of the drawing
# that stays and the deterministic run.
target_sources(sweep_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/outside_programs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/private_run_folder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_signs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_plotmar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kept_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stage_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reframe_in_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/deterministic_run.cpp
)
# The drawing a run leaves is named as contour and ellipse name theirs.
target_link_libraries(sweep_ui PUBLIC drawing drawing_programs)
# The stand-ins of TABLOR and DUVO are found in sweep's folder.
if(TARGET tablor AND TARGET duvo)
  add_dependencies(sweep tablor duvo)
endif()
# Our plotting program's window, which main hands to the runs.
target_link_libraries(sweep_program_main PUBLIC outside_qt)
