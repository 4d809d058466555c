# The interactive application on the framework; it replaces the stand-in
# screen program of the korvan executable.
add_library(korvan_app STATIC
  ${CMAKE_CURRENT_LIST_DIR}/about_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/clock_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exit_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palettes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_interactive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/set_pc_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tmy_app.cpp
)
target_include_directories(korvan_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(korvan_app PUBLIC korvan_views korvan_engine korvan_tv)
korvan_warnings(korvan_app)

set(KORVAN_INTERACTIVE_SOURCES)
set(KORVAN_INTERACTIVE_LIBS korvan_app)
