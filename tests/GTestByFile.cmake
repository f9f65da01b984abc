# Run after a test binary is built (cmake -P): lists its GoogleTest cases and writes a CTest file
# with one test per test source file, named AREA/FILE, that runs the binary on that file's suites
# (--gtest_filter=A.*:B.*).
# One process per source file rather than per case keeps the start-up of a binary (a
# QApplication, the fonts) from being paid hundreds of times, while the files still run side by
# side; a failing case is named in its test's output by GoogleTest's "[  FAILED  ]" lines, and
# the "[ RUN      ]" line before a crash names the case that crashed.
#
# Each test runs through RUNNER (run_test.sh): a file with a skipped or disabled case counts as
# skipped (SKIP_RETURN_CODE 77), one with a listed case that has no result fails, and its output
# ends with the skipped cases and their reasons. The files of NAMESPACE_FILES a user other than
# root runs inside a user and mount namespace of its own, where their cases that mount a scratch
# file system or give a file away can run; every other file runs as the user.
#
# Variables: EXE (the binary), RUNNER (run_test.sh), AREA (the name prefix), OUT (the CTest
# file to write), UNIT_FILES (the source files, without folder and extension, whose tests build
# no window, separated by commas, or ALL: label "unit"; the others get "gui"), NAMESPACE_FILES
# (the source files, in the same form, whose cases need the namespace), TIMEOUT (seconds for the
# listing).
cmake_minimum_required(VERSION 3.25)

# The listing holds every case of the binary, whatever GoogleTest variables the build was started
# with: GoogleTest takes its flags from GTEST_* variables too, and a filter (GTEST_FILTER, or
# Bazel's TESTBRIDGE_TEST_ONLY) or a shard of the cases (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX)
# would leave cases unregistered, and so unrun. The listing runs without any of them.
execute_process(COMMAND "${CMAKE_COMMAND}" -E environment OUTPUT_VARIABLE environment)
string(REGEX MATCHALL "(^|\n)(GTEST_|TESTBRIDGE_TEST_)[A-Za-z0-9_]*=" variables "${environment}")
foreach(variable IN LISTS variables)
  string(REGEX REPLACE "^\n?(.*)=$" "\\1" variable "${variable}")
  unset(ENV{${variable}})
endforeach()

set(listing "${OUT}.json")
file(REMOVE "${listing}")
execute_process(
  COMMAND "${EXE}" --gtest_list_tests "--gtest_output=json:${listing}"
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors
  RESULT_VARIABLE result
  TIMEOUT ${TIMEOUT})
if(NOT result EQUAL 0 OR NOT EXISTS "${listing}")
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${result}):\n${output}\n${errors}")
endif()
file(READ "${listing}" json)
file(REMOVE "${listing}")

# Each suite goes with the file of its first case (a suite whose cases are spread over several
# files runs once, with the first file).
string(JSON count LENGTH "${json}" testsuites)
if(count EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${EXE} lists no test suite")
endif()
math(EXPR last "${count} - 1")
set(files "")
foreach(i RANGE ${last})
  string(JSON suite GET "${json}" testsuites ${i} name)
  string(JSON file GET "${json}" testsuites ${i} testsuite 0 file)
  get_filename_component(file "${file}" NAME_WE)
  if(NOT file IN_LIST files)
    list(APPEND files "${file}")
    set(filter_${file} "")
  endif()
  if(filter_${file})
    string(APPEND filter_${file} ":")
  endif()
  string(APPEND filter_${file} "${suite}.*")
endforeach()

string(REPLACE "," ";" UNIT_FILES "${UNIT_FILES}")
string(REPLACE "," ";" NAMESPACE_FILES "${NAMESPACE_FILES}")
set(script "")
foreach(file IN LISTS files)
  set(label gui)
  if(UNIT_FILES STREQUAL "ALL" OR file IN_LIST UNIT_FILES)
    set(label unit)
  endif()
  set(namespace "")
  if(file IN_LIST NAMESPACE_FILES)
    set(namespace " --namespace")
  endif()
  set(name "${AREA}/${file}")
  string(APPEND script
    "add_test([==[${name}]==] [==[${RUNNER}]==] [==[${name}]==] --gtest${namespace} --\n"
    "  [==[${EXE}]==] [==[--gtest_filter=${filter_${file}}]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen\n"
    "  SKIP_RETURN_CODE 77 LABELS ${label})\n")
endforeach()
file(WRITE "${OUT}" "${script}")
