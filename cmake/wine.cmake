# Runs the cross-built test programs under Wine, in a prefix of this build folder's own,
# created once by the build. Without a display, message boxes return at once.
find_program(WINE wine REQUIRED)
find_program(WINEBOOT wineboot REQUIRED)
find_program(WINESERVER wineserver REQUIRED)
set(VANTREL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
# No .NET or HTML engine: the prefix would otherwise offer to download them.
set(wine_environment WINEPREFIX=${VANTREL_WINE_PREFIX} WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=)
set(CMAKE_CROSSCOMPILING_EMULATOR
    env -u DISPLAY -u WAYLAND_DISPLAY ${wine_environment} ${WINE})

add_custom_command(
  OUTPUT ${VANTREL_WINE_PREFIX}/system.reg
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${wine_environment} ${WINEBOOT} --init
  COMMAND env ${wine_environment} ${WINESERVER} --wait
  COMMENT "Creating the Wine prefix"
  VERBATIM)
add_custom_target(wine_prefix ALL DEPENDS ${VANTREL_WINE_PREFIX}/system.reg)

# The first program run on the prefix starts its server and system programs, which keep the
# program's output open until they exit, seconds after it: under ctest every test would wait
# for them. A setup test starts them away from its output instead, to serve all later tests,
# and they end by themselves ten seconds after the last one.
function(vantrel_add_wine_session_test)
  add_test(NAME wine_session
    COMMAND sh -c "exec </dev/null >/dev/null 2>&1 && { ${WINESERVER} -p10 || true; } && env -u DISPLAY -u WAYLAND_DISPLAY ${WINE} cmd /c exit")
  set_tests_properties(wine_session PROPERTIES
    ENVIRONMENT "${wine_environment}" FIXTURES_SETUP wine_session)
endfunction()

# Every test of the calling folder so far waits for the session.
function(vantrel_tests_need_wine_session)
  get_property(tests DIRECTORY PROPERTY TESTS)
  list(REMOVE_ITEM tests wine_session)
  set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine_session)
endfunction()
