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
