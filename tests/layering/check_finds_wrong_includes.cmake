# Runs the layering check on the small tree in tests/data/layering, which holds one include of
# each wrong kind among downward ones, and expects exactly the wrong ones reported. Wrong kinds:
# up or sideways by folder path, by a path relative to the including file ("../app/frmMain.h")
# and by an angled include (<app/frmMain.h>); a model file reaching outside the model or into Qt;
# a source of the program including from tests/ or bench/, or from a folder outside the layers;
# a file of platform/ outside platform/wmf/ including from it, a metafile file including one
# that is not below it there, and the includes of core/ that close a circle among its units (a
# source and its header), of two units and of three, each reported once with its circle.
# Not wrong, and so not reported: the same headers reached downward by any of these spellings
# (a model header named without its folder, a metafile header of a lower file, the metafile
# reader from output/),
# a header of the file's own folder named without it, system headers, a source outside the
# layers (tools/) including from them, the includes of tests/ and bench/ themselves, a source
# including its own header, a file of core/ that reaches a circle without being on it, and the
# other arrow of a circle whose closing include is wrong already (the model's include of
# core/Program.h), which is reported for that alone.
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
  "core/model/CalcModel.cpp: includes <QString>, a Qt header in the model"
  "core/model/CalcModel.cpp: includes core/Program.h, which is not in the model"
  "core/model/CalcModel.cpp: includes core/Forms.h (as <core/Forms.h>), which is not in the model"
  "core/frmAbout.cpp: includes chemical/frmChemProp.h, from chemical/ above core/"
  "core/frmAbout.cpp: includes app/frmMain.h (as \"../app/frmMain.h\"), from app/ above core/"
  "core/Program.cpp: includes app/frmMain.h (as <app/frmMain.h>), from app/ above core/"
  "core/Program.cpp: includes tests/support/ProgramFixture.h, from tests/, which is not part of the program"
  "chemical/frmChemProp.cpp: includes output/frmResults.h, from output/ beside chemical/"
  "output/frmResults.cpp: includes app/frmMain.h, from app/ above output/"
  "output/frmResults.cpp: includes chemical/frmChemProp.h (as <chemical/frmChemProp.h>), from chemical/ beside output/"
  "platform/Window.cpp: includes core/Forms.h, from core/ above platform/"
  "platform/Window.cpp: includes tools/SqlText.h, from tools/, outside the layers"
  "platform/Window.cpp: includes platform/wmf/WmfClip.h, from platform/wmf/, which only its own files and the layers above include"
  "platform/wmf/WmfPainter.cpp: includes platform/wmf/WmfPicture.h, which is not below it in platform/wmf/"
  "tools/zorv_makedb.cpp: includes bench/BenchSupport.h (as <bench/BenchSupport.h>), from bench/, which is not part of the program"
  "core/HelpViewers.cpp: includes core/frmHelpLarge.h, on a circle in core/: core/HelpViewers -> core/frmHelpLarge -> core/HelpViewers"
  "core/frmHelpLarge.h: includes core/HelpViewers.h (as \"HelpViewers.h\"), on a circle in core/: core/frmHelpLarge -> core/HelpViewers -> core/frmHelpLarge"
  "core/RecordFlow.cpp: includes core/DbConfirmSheet.h, on a circle in core/: core/RecordFlow -> core/DbConfirmSheet -> core/RecordWindows -> core/RecordFlow"
  "core/DbConfirmSheet.h: includes core/RecordWindows.h (as <core/RecordWindows.h>), on a circle in core/: core/DbConfirmSheet -> core/RecordWindows -> core/RecordFlow -> core/DbConfirmSheet"
  "core/RecordWindows.h: includes core/RecordFlow.h, on a circle in core/: core/RecordWindows -> core/RecordFlow -> core/DbConfirmSheet -> core/RecordWindows"
  # The files of tests/ and bench/ are not counted among the program's.
  "20 of 57 includes in 34 files break the layers")
foreach(line ${expected})
  string(FIND "${report}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "not reported: ${line}\nreport:\n${report}")
  endif()
endforeach()
# Nothing else: every other reported line would be a downward include taken for a wrong one.
string(REGEX MATCHALL "[^ \n]+\\.(cpp|h): includes " reported "${report}")
list(LENGTH reported count)
if(NOT count EQUAL 20)
  message(FATAL_ERROR "${count} includes reported, 20 expected:\n${report}")
endif()
