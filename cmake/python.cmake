# The Python module (python/) is built when Debian's Python with its headers
# and pybind11 are found; not in the sanitizer build, whose runtime would
# have to be loaded before the interpreter. The libraries of every layer are
# then compiled as position-independent code, so the module can link them;
# without interposition, which keeps their calls as direct as before.
set(KORVAN_PYTHON_DEFAULT OFF)
if(NOT KORVAN_SANITIZE)
  if(NOT DEFINED Python_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the korvan module is built for")
  endif()
  find_package(Python 3.8 QUIET COMPONENTS Interpreter Development.Module)
  if(Python_FOUND)
    set(PYBIND11_FINDPYTHON ON)
    find_package(pybind11 2.6 CONFIG QUIET HINTS /usr/lib/cmake/pybind11)
    if(pybind11_FOUND)
      set(KORVAN_PYTHON_DEFAULT ON)
    endif()
  endif()
endif()
option(KORVAN_PYTHON "Build the Python module korvan" ${KORVAN_PYTHON_DEFAULT})
if(KORVAN_PYTHON)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fno-semantic-interposition)
  set(KORVAN_PYTHON_SITE "" CACHE STRING "Folder of the Python package below the prefix (empty: chosen at install)")
endif()
