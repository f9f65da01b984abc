# Every C++ source under the tests folder is built into a program, and no test case sits where the
# linker drops it: fails (FATAL_ERROR) where
# - a .cpp file under ROOT (tests/data/ aside, whose files are inputs of the checks) is a source of
#   no target in BUILT, unless it lies in a folder with a CMakeLists.txt of its own that this build
#   does not add (one of NOT_ADDED) and that names it: a test file in a new subfolder of an area is
#   in no binary's glob, and so never compiled;
# - a file of ROOT/support (the static library of test helpers, whose objects the linker takes only
#   where a binary calls into them) holds a test case: TEST(, TEST_F(, TEST_P(, TYPED_TEST(,
#   TYPED_TEST_P(; such a case is dropped unseen.
# Included by tests/CMakeLists.txt once its targets are made; also run as a script (cmake -P) by
# tests/runner/check_test_sources.sh on small trees.
# Variables: ROOT (the tests folder), BUILT (the absolute paths of the sources of every target
# built from it), NOT_ADDED (the folders, absolute, with a CMakeLists.txt this build does not add).

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# In a configure, the build globs again before each build, so that a new file is seen.
set(_zorv_glob_flags "")
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(_zorv_glob_flags CONFIGURE_DEPENDS)
endif()
file(GLOB_RECURSE _zorv_all_sources LIST_DIRECTORIES false ${_zorv_glob_flags} "${ROOT}/*.cpp")
set(_zorv_strays "")
foreach(_source IN LISTS _zorv_all_sources)
  string(FIND "${_source}" "${ROOT}/data/" _in_data)
  if(_in_data EQUAL 0 OR _source IN_LIST BUILT)
    continue()
  endif()
  set(_accounted FALSE)
  foreach(_folder IN LISTS NOT_ADDED)
    string(FIND "${_source}" "${_folder}/" _in_folder)
    if(_in_folder EQUAL 0 AND EXISTS "${_folder}/CMakeLists.txt")
      file(RELATIVE_PATH _relative "${_folder}" "${_source}")
      file(READ "${_folder}/CMakeLists.txt" _lists)
      string(FIND "${_lists}" "${_relative}" _at)
      if(NOT _at EQUAL -1)
        set(_accounted TRUE)
      endif()
    endif()
  endforeach()
  if(NOT _accounted)
    list(APPEND _zorv_strays "${_source}")
  endif()
endforeach()

file(GLOB_RECURSE _zorv_support LIST_DIRECTORIES false ${_zorv_glob_flags} "${ROOT}/support/*.cpp" "${ROOT}/support/*.h")
set(_zorv_cases_in_support "")
foreach(_source IN LISTS _zorv_support)
  file(STRINGS "${_source}" _cases REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)[ \t]*\\(")
  if(_cases)
    list(APPEND _zorv_cases_in_support "${_source}")
  endif()
endforeach()

set(_zorv_wrong "")
foreach(_source IN LISTS _zorv_strays)
  string(APPEND _zorv_wrong "\n  ${_source}: built into no program (a test file belongs in an area's folder, tests/AREA/ or tests/platform/wmf/, or in a target of its own)")
endforeach()
foreach(_source IN LISTS _zorv_cases_in_support)
  string(APPEND _zorv_wrong "\n  ${_source}: test cases in the support library, which the linker drops (they belong in an area's test file)")
endforeach()
if(_zorv_wrong)
  message(FATAL_ERROR "Test sources that would never run:${_zorv_wrong}")
endif()
