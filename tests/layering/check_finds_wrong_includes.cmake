# Runs the layering check on the small tree in tests/data/layering, which holds one include of
# each wrong kind among downward ones, and expects exactly the wrong ones reported.
#   cmake -DCHECK=tools/check_layers.cmake -DROOT=tests/data/layering -P check_finds_wrong_includes.cmake
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
get_filename_component(CHECK "${CHECK}" ABSOLUTE)
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${ROOT} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with wrong includes:\n${report}")
endif()
set(expected
  "core/CalcModel.cpp: includes <QString>; the model has no Qt"
  "core/CalcModel.cpp: includes core/Program.h, which is not in the model"
  "core/frmAbout.cpp: includes chemical/frmChemProp.h, from chemical/ above core/"
  "chemical/frmChemProp.cpp: includes output/frmResults.h, from output/ beside chemical/"
  "output/frmResults.cpp: includes app/frmMain.h, from app/ above output/"
  "platform/Window.cpp: includes core/Forms.h, from core/ above platform/"
  "6 of 24 includes in 6 files break the layers")
foreach(line ${expected})
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${line}\nreport:\n${report}")
  endif()
endforeach()
# Nothing else: every other reported line would be a downward include taken for a wrong one.
string(REGEX MATCHALL "[a-z]+/[A-Za-z]+\\.cpp: includes" reported "${report}")
list(LENGTH reported count)
if(NOT count EQUAL 6)
  message(FATAL_ERROR "${count} includes reported, 6 expected:\n${report}")
endif()
