# Builds the shipped databases beside the program from the SQL text in DataFile/: each
# DataFile/<name>.sql becomes ${CMAKE_BINARY_DIR}/DataFile/<name>.mdb (an SQLite file under the
# name the program looks for). The step runs at every build; zorv_makedb leaves an existing
# database alone, so the rows a user has added or changed are never overwritten.
add_executable(zorv_makedb ${CMAKE_SOURCE_DIR}/tools/zorv_makedb.cpp)
target_link_libraries(zorv_makedb PRIVATE SQLite::SQLite3)
set_target_properties(zorv_makedb PROPERTIES AUTOMOC OFF)

file(GLOB _zorv_db_sql CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/DataFile/*.sql)
set(_zorv_db_commands)
foreach(sql ${_zorv_db_sql})
  get_filename_component(name ${sql} NAME_WE)
  list(APPEND _zorv_db_commands
    COMMAND $<TARGET_FILE:zorv_makedb> ${sql} ${CMAKE_BINARY_DIR}/DataFile/${name}.mdb)
endforeach()

add_custom_target(runtime_databases ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/DataFile
  ${_zorv_db_commands}
  DEPENDS zorv_makedb ${_zorv_db_sql}
  COMMENT "Shipped databases in ${CMAKE_BINARY_DIR}/DataFile"
  VERBATIM)
