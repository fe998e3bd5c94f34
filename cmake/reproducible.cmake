# The same sources give the same bytes wherever they and the build folder lie: the folders are
# mapped out of debug information and __FILE__, archives carry no dates or owners, and a PE
# image no link time. (GCC reads SOURCE_DATE_EPOCH itself for __DATE__ and __TIME__.)
# The build folder is mapped last: GCC tries the last mapping first, and the build folder may
# lie inside the source folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
foreach(lang C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qD <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> -D <TARGET>")
endforeach()
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
else()
  # Programs in the build folder find the libraries beside them through $ORIGIN, not through
  # the folder's absolute path.
  set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)
endif()
