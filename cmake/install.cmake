# Install rules: the header, the library, the tool, their documentation, a CMake package and a
# pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS vantrel EXPORT VantrelTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# An installed tool finds the library beside it, wherever the prefix is: relative to its own
# folder. A system package leaves it to the loader's own path.
option(VANTREL_INSTALL_RPATH "Give the installed tool a run path relative to itself" ON)
if(VANTREL_INSTALL_RPATH AND NOT WIN32)
  file(RELATIVE_PATH tool_to_library /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
  set_target_properties(vantrel_tool PROPERTIES INSTALL_RPATH "$ORIGIN/${tool_to_library}")
endif()
install(TARGETS vantrel_tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/vantrel.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(NOT WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/vantrel.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vantrel)
install(EXPORT VantrelTargets NAMESPACE Vantrel:: DESTINATION ${package_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VantrelConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VantrelConfig.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VantrelConfig.cmake
              ${PROJECT_BINARY_DIR}/VantrelConfigVersion.cmake
        DESTINATION ${package_dir})

# -l names the import library libVantrel.dll.a on Windows, libvantrel.so elsewhere.
get_target_property(pc_library vantrel OUTPUT_NAME)
if(NOT pc_library)
  set(pc_library vantrel)
endif()
file(RELATIVE_PATH pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vantrel.pc.in ${PROJECT_BINARY_DIR}/vantrel.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vantrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(WIN32)
  # For other toolchains: the module-definition file and an import library made from it.
  install(FILES ${VANTREL_DEF_FILE} DESTINATION ${CMAKE_INSTALL_LIBDIR} RENAME Vantrel.def)
  install(FILES ${PROJECT_BINARY_DIR}/src/Vantrel.lib DESTINATION ${CMAKE_INSTALL_LIBDIR})

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Vantrel)
  set(CPACK_PACKAGE_FILE_NAME Vantrel-${PROJECT_VERSION}-win32)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  include(CPack)
endif()
