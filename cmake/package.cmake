# The installed layout and the Debian package. The program finds its help
# file as ../share/korvan/DUVODAR.HLP from its own directory, so bin/ and
# share/ stay fixed relative to each other (app/CMakeLists.txt installs those
# two); everything else goes where a Debian tool keeps it.
install(FILES ${KORVAN_MANUAL_PAGE} DESTINATION share/man/man1)
# Every example firmware with its sources and symbols; not the framework demo.
install(DIRECTORY examples/ DESTINATION share/korvan/examples
  FILES_MATCHING PATTERN "*.asm" PATTERN "*.hex" PATTERN "*.c" PATTERN "*.ihx" PATTERN "*.cdb"
                 PATTERN "*.map" PATTERN "*.lst" PATTERN "*.py" PATTERN "korvanet.dst"
  PATTERN tvdemo EXCLUDE)
file(GLOB korvan_notes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES README.md ${korvan_notes} DESTINATION share/doc/korvan)

# cpack (and make install) package what is built and build nothing: the
# package test runs cpack beside the other tests, which must not see their
# binaries relinked under them. Build first, then install or package.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvan)
set(CPACK_PACKAGE_VENDOR "Korvan developers")
set(CPACK_PACKAGE_CONTACT "Korvan developers <korvan@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulator and debugger for COM20051 firmware")
set(CPACK_PACKAGE_DESCRIPTION
  "A full-screen, text-mode simulator and debugger for firmware of the COM20051
chip (an 8032 core with an ARCNET controller), with a batch mode for firmware
tests in CI.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "as31, sdcc")
# The libraries the program is linked with decide the dependencies
# (libncursesw6 and libtinfo6 for the terminal, the C and C++ runtimes).
# Without dpkg-shlibdeps (dpkg-dev) the same packages, unversioned.
find_program(KORVAN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(KORVAN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libstdc++6, libncursesw6, libtinfo6")
endif()
# The Python module in the same package, built for one Python version.
if(KORVAN_PYTHON)
  math(EXPR korvan_py_next "${Python_VERSION_MINOR} + 1")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${korvan_py_next}), python3-pytest, python3-pytest-xdist")
endif()
include(CPack)
