# The linker's export lists, generated from the one export table:
#   VANTREL_DEF_FILE        Vantrel.dll's module-definition file (Windows)
#   VANTREL_VERSION_SCRIPT  libvantrel.so's version script (elsewhere)
#   VANTREL_EXPORT_TABLE    the table itself, for the export checks
include(${CMAKE_CURRENT_LIST_DIR}/export_table.cmake)
set(VANTREL_EXPORT_TABLE ${PROJECT_SOURCE_DIR}/src/exports.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VANTREL_EXPORT_TABLE})
vantrel_read_export_table(${VANTREL_EXPORT_TABLE} posix_exports dll_exports)

vantrel_format_dll_exports("${dll_exports}" "  @name@ @at@@ordinal@\n" def_lines)
set(def_text "LIBRARY \"Vantrel.dll\"\nEXPORTS\n${def_lines}")
set(VANTREL_DEF_FILE ${PROJECT_BINARY_DIR}/exports/Vantrel.def)
file(CONFIGURE OUTPUT ${VANTREL_DEF_FILE} CONTENT "${def_text}" @ONLY)

set(map_text "{\n  global:\n")
foreach(name IN LISTS posix_exports)
  string(APPEND map_text "    ${name};\n")
endforeach()
string(APPEND map_text "  local:\n    *;\n};\n")
set(VANTREL_VERSION_SCRIPT ${PROJECT_BINARY_DIR}/exports/vantrel.map)
file(CONFIGURE OUTPUT ${VANTREL_VERSION_SCRIPT} CONTENT "${map_text}" @ONLY)
