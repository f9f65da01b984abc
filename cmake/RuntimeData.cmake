# Copies the run-time folders (pictures, help pages) beside the built program, so that the
# program finds them relative to its own folder as it does when installed.
foreach(dir Images HelpFile)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  # The icons' source drawings stay in the repository.
  list(FILTER _files EXCLUDE REGEX "/${dir}/src/")
  set(_outs)
  foreach(f ${_files})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    set(out ${CMAKE_BINARY_DIR}/${rel})
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${out} DEPENDS ${f})
    list(APPEND _outs ${out})
  endforeach()
  add_custom_target(runtime_${dir} ALL DEPENDS ${_outs})
endforeach()
