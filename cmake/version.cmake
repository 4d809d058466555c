# The version is project()'s alone: the program (--version, the About box)
# gets it as KORVAN_VERSION, the help source and the manual page have
# @KORVAN_VERSION@ filled in at configure time and are used from the build
# folder.
set(KORVAN_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(KORVAN_HELP_SOURCE ${PROJECT_BINARY_DIR}/docs/korvan_help.txt)
configure_file(${PROJECT_SOURCE_DIR}/docs/korvan_help.txt ${KORVAN_HELP_SOURCE} @ONLY)
set(KORVAN_MANUAL_PAGE ${PROJECT_BINARY_DIR}/docs/korvan.1)
configure_file(${PROJECT_SOURCE_DIR}/docs/korvan.1 ${KORVAN_MANUAL_PAGE} @ONLY)
