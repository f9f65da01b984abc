# Checks the includes of the program's own sources (every folder but tests/ and bench/) against
# its layers:
#   app/  >  chemical/, environment/, output/  >  core/  >  platform/
# A folder includes from itself and the folders below it; chemical/, environment/ and output/
# never include one another. The model (core/model/) includes only itself and no Qt. The
# metafile files (platform/wmf/) are a closed group: no other file of platform/ includes them,
# and among them each includes only its own header and those of the files below it:
#   WmfPictureFile  >  WmfReader  >  WmfPicture  >  WmfCounter, WmfPainter  >  WmfWalker  >
#   WmfText  >  WmfRecords, WmfClip  >  WmfSteps
# The files of core/ stack without a circle: a source and its header are one unit (core/Program
# for core/Program.cpp and core/Program.h), and no unit of core/ reaches itself again through the
# includes of core/'s files, so whatever one of them includes stands below it. Each include on
# such a circle is listed with the circle, by its units.
# No source of the program includes from tests/ or bench/.
#
# Each include, quoted or angled, is resolved as the compiler finds it: "x" against the folder
# of the including file and then the top of the tree, <x> against the top of the tree (the one
# include folder the program's libraries are given). The file found is judged by the folder at
# the top of its path, however the include spells it ("../app/frmMain.h", <app/frmMain.h>). An
# include that names no file of the tree is a system or Qt header and is left alone, but for the
# model's Qt rule.
#
#   cmake -DROOT=<source tree> -P tools/check_layers.cmake
#
# Lists every include that breaks a rule and fails; otherwise says how many it checked.
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)

set(rank_app 4)
set(rank_chemical 3)
set(rank_environment 3)
set(rank_output 3)
set(rank_core 2)
set(rank_platform 1)

set(wmf_rank_WmfPictureFile 7)
set(wmf_rank_WmfReader 6)
set(wmf_rank_WmfPicture 5)
set(wmf_rank_WmfCounter 4)
set(wmf_rank_WmfPainter 4)
set(wmf_rank_WmfWalker 3)
set(wmf_rank_WmfText 2)
set(wmf_rank_WmfRecords 1)
set(wmf_rank_WmfClip 1)
set(wmf_rank_WmfSteps 0)

# The program's sources: the files at the top of the tree and every folder but tests/, bench/,
# hidden folders and build trees (a folder holding a CMakeCache.txt).
file(GLOB files RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
file(GLOB entries LIST_DIRECTORIES true RELATIVE ${ROOT} ${ROOT}/*)
foreach(entry ${entries})
  if(IS_DIRECTORY ${ROOT}/${entry} AND NOT entry MATCHES "^\\." AND NOT entry STREQUAL "tests"
     AND NOT entry STREQUAL "bench" AND NOT EXISTS ${ROOT}/${entry}/CMakeCache.txt)
    file(GLOB_RECURSE folder_files RELATIVE ${ROOT} ${ROOT}/${entry}/*.cpp ${ROOT}/${entry}/*.h)
    list(APPEND files ${folder_files})
  endif()
endforeach()
list(SORT files)

# Sets out to the file of the tree, relative to ROOT, that the include of `name` in `file`
# finds (quoted: `quoted` true), or to "" when it finds none.
function(resolve_include out file name quoted)
  get_filename_component(dir "${ROOT}/${file}" DIRECTORY)
  set(candidates "${ROOT}/${name}")
  if(quoted)
    set(candidates "${dir}/${name}" "${ROOT}/${name}")
  endif()
  foreach(candidate ${candidates})
    cmake_path(SET path NORMALIZE "${candidate}")
    if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
      file(RELATIVE_PATH relative "${ROOT}" "${path}")
      if(NOT relative MATCHES "^\\.\\./")
        set(${out} "${relative}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(wrong 0)
set(checked 0)
set(file_count 0)
foreach(file ${files})
  math(EXPR file_count "${file_count} + 1")
  set(folder "")
  if(file MATCHES "/")
    string(REGEX MATCH "^[^/]+" folder "${file}")
  endif()
  string(REGEX REPLACE "\\.[^./]*$" "" unit "${file}")
  set(model_index -1)
  if(file MATCHES "^core/model/")
    set(model_index 0)
  endif()
  file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    math(EXPR checked "${checked} + 1")
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" name "${line}")
    set(quoted FALSE)
    set(written "<${name}>")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"")
      set(quoted TRUE)
      set(written "\"${name}\"")
    endif()
    resolve_include(header "${file}" "${name}" ${quoted})
    set(wrong_before ${wrong})

    if(header STREQUAL "")
      if(model_index GREATER -1 AND name MATCHES "^Q")
        message("${file}: includes ${written}, a Qt header in the model")
        math(EXPR wrong "${wrong} + 1")
      endif()
      continue()
    endif()

    # The file found, and the spelling when it names it otherwise.
    set(shown "${header}")
    if(NOT written STREQUAL "\"${header}\"")
      set(shown "${header} (as ${written})")
    endif()
    set(to "")
    if(header MATCHES "/")
      string(REGEX MATCH "^[^/]+" to "${header}")
    endif()

    if(to STREQUAL "tests" OR to STREQUAL "bench")
      message("${file}: includes ${shown}, from ${to}/, which is not part of the program")
      math(EXPR wrong "${wrong} + 1")
    elseif(NOT DEFINED rank_${folder})
      # A program source outside the layers (tools/) may include any of the program's files.
    elseif(NOT DEFINED rank_${to})
      if(to STREQUAL "")
        message("${file}: includes ${shown}, from the top of the tree, outside the layers")
      else()
        message("${file}: includes ${shown}, from ${to}/, outside the layers")
      endif()
      math(EXPR wrong "${wrong} + 1")
    elseif(rank_${to} GREATER rank_${folder})
      message("${file}: includes ${shown}, from ${to}/ above ${folder}/")
      math(EXPR wrong "${wrong} + 1")
    elseif(rank_${to} EQUAL rank_${folder} AND NOT to STREQUAL folder)
      message("${file}: includes ${shown}, from ${to}/ beside ${folder}/")
      math(EXPR wrong "${wrong} + 1")
    elseif(model_index GREATER -1)
      if(NOT header MATCHES "^core/model/")
        message("${file}: includes ${shown}, which is not in the model")
        math(EXPR wrong "${wrong} + 1")
      endif()
    elseif(folder STREQUAL "platform" AND header MATCHES "^platform/wmf/")
      get_filename_component(from_stem "${file}" NAME_WE)
      get_filename_component(to_stem "${header}" NAME_WE)
      if(NOT file MATCHES "^platform/wmf/")
        message("${file}: includes ${shown}, from platform/wmf/, which only its own files and the layers above include")
        math(EXPR wrong "${wrong} + 1")
      elseif(NOT from_stem STREQUAL to_stem)
        if(NOT DEFINED wmf_rank_${from_stem} OR NOT DEFINED wmf_rank_${to_stem})
          message("${file}: includes ${shown}, and one of them has no place in platform/wmf/'s stack")
          math(EXPR wrong "${wrong} + 1")
        elseif(NOT wmf_rank_${to_stem} LESS wmf_rank_${from_stem})
          message("${file}: includes ${shown}, which is not below it in platform/wmf/")
          math(EXPR wrong "${wrong} + 1")
        endif()
      endif()
    endif()

    # An include of core/ within core/ that breaks no rule above is an arrow between units,
    # judged for circles once every arrow is known.
    if(wrong EQUAL wrong_before AND file MATCHES "^core/" AND header MATCHES "^core/")
      string(REGEX REPLACE "\\.[^./]*$" "" to_unit "${header}")
      if(NOT unit STREQUAL to_unit)
        list(APPEND core_arrows_${unit} "${to_unit}")
        list(APPEND core_includes "${file}|${shown}|${unit}|${to_unit}")
      endif()
    endif()
  endforeach()
endforeach()

# Sets out to the shortest way from unit `from` to unit `to` along the arrows of core/, each unit
# followed by " -> " and the next, or to "" when `to` cannot be reached from `from`.
function(core_way out from to)
  set(queue "${from}")
  set(seen "${from}")
  while(queue)
    list(POP_FRONT queue at)
    if(at STREQUAL to)
      set(way "${to}")
      while(NOT at STREQUAL from)
        set(at "${came_to_${at}}")
        set(way "${at} -> ${way}")
      endwhile()
      set(${out} "${way}" PARENT_SCOPE)
      return()
    endif()
    foreach(next IN LISTS core_arrows_${at})
      list(FIND seen "${next}" found)
      if(found EQUAL -1)
        list(APPEND seen "${next}")
        list(APPEND queue "${next}")
        set(came_to_${next} "${at}")
      endif()
    endforeach()
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# An include from unit A to unit B lies on a circle when A can be reached again from B.
foreach(entry IN LISTS core_includes)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 shown)
  list(GET parts 2 from_unit)
  list(GET parts 3 to_unit)
  core_way(back "${to_unit}" "${from_unit}")
  if(NOT back STREQUAL "")
    message("${file}: includes ${shown}, on a circle in core/: ${from_unit} -> ${back}")
    math(EXPR wrong "${wrong} + 1")
  endif()
endforeach()

if(file_count EQUAL 0)
  message(FATAL_ERROR "no sources under ${ROOT}")
endif()
if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} of ${checked} includes in ${file_count} files break the layers")
endif()
message("${checked} includes in ${file_count} files, all downward")
