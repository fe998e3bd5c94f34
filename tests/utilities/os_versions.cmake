# The real version query under each Windows version that Wine emulates. Wine takes a program's
# version from its AppDefaults key, found by the program's file name: so each version gets a
# copy of the utilities tests under a name of its own, all in the build's one prefix. The runs
# need no prefix each (seconds and hundreds of MiB apiece) and, unlike a switch of the
# prefix-wide version between runs, leave the other tests' version alone and run in parallel.
set(os_versions
  "nt40 1 4 0"
  "win95 2 4 0"
  "win98 3 4 10"
  "winme 4 4 90"
  "win2k 5 5 0"
  "winxp 6 5 1"
  "win7 0 6 1")

set(registry "REGEDIT4\n")
set(copies "")
foreach(entry IN LISTS os_versions)
  string(REPLACE " " ";" fields "${entry}")
  list(POP_FRONT fields version)
  list(JOIN fields " " expected)
  set(program utilities_tests_as_${version}.exe)
  string(APPEND registry
    "\n[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\${program}]\n\"Version\"=\"${version}\"\n")
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${program}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:utilities_tests> ${program}
    DEPENDS utilities_tests
    VERBATIM)
  list(APPEND copies ${CMAKE_CURRENT_BINARY_DIR}/${program})
  add_test(NAME os_version_${version}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${CMAKE_CURRENT_BINARY_DIR}/${program}
            --gtest_filter=GetOSVersion.RealSystemAnswers)
  set_tests_properties(os_version_${version} PROPERTIES
    ENVIRONMENT "VANTREL_EXPECTED_OS_VERSION=${expected}")
endforeach()

# regedit reads the file from the folder it runs in, which Wine maps to a drive. The stamp
# lives in the prefix, so that a new prefix gets the keys again.
file(CONFIGURE OUTPUT os_versions.reg CONTENT "${registry}" @ONLY)
set(stamp ${VANTREL_WINE_PREFIX}/os_versions.stamp)
add_custom_command(
  OUTPUT ${stamp}
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${wine_environment} ${WINE} regedit /S os_versions.reg
  COMMAND env ${wine_environment} ${WINESERVER} --wait
  COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/os_versions.reg
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
  COMMENT "Giving each copy of the utilities tests its Windows version"
  VERBATIM)
add_custom_target(os_version_tests ALL DEPENDS ${stamp} ${copies})
add_dependencies(os_version_tests wine_prefix)
