# SQLite as the target SQLite::SQLite3 on both platforms: Debian's library natively, and
# for Windows the same version compiled from Debian's source package.
if(NOT WIN32)
  find_package(SQLite3 REQUIRED)
  set(VANTREL_SQLITE_VERSION ${SQLite3_VERSION})
  return()
endif()

execute_process(
  COMMAND dpkg-query -W -f=\${source:Version} libsqlite3-dev
  OUTPUT_VARIABLE sqlite_version RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "libsqlite3-dev is not installed: its version is the one to build")
endif()

string(REGEX REPLACE "-.*" "" VANTREL_SQLITE_VERSION "${sqlite_version}")

# In the build folder, so that a rebuild does not fetch the source again.
set(sqlite_dir ${CMAKE_BINARY_DIR}/sqlite-${sqlite_version})
add_custom_command(
  OUTPUT ${sqlite_dir}/sqlite3.c ${sqlite_dir}/sqlite3.h
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/sqlite-amalgamation ${sqlite_version} ${sqlite_dir}
  COMMENT "Making the SQLite ${sqlite_version} amalgamation from Debian's source"
  VERBATIM)

add_library(sqlite3_windows STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(sqlite3_windows SYSTEM PUBLIC ${sqlite_dir})
# No worker threads: the library starts none.
target_compile_definitions(sqlite3_windows PRIVATE SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
                           SQLITE_MAX_WORKER_THREADS=0)
add_library(SQLite::SQLite3 ALIAS sqlite3_windows)
