# What a host of the library meets once per process (the module object, the message-box hook,
# the scratch buffers, the scrambler's and the utilities' state, every export) lives in the
# library alone: the tool defines none of it, only the engine that check-db reads through.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/export_table.cmake)
vantrel_read_export_table(${TABLE} exports dll_exports)
execute_process(COMMAND ${NM} --defined-only ${TOOL} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT symbols MATCHES "7vantrel4tool")
  message(FATAL_ERROR "cannot list the symbols of ${TOOL}")
endif()
# Mangled names, so that both nm's listings read alike; PE adds a leading underscore.
set(host_state VantrelApp theApp messageBoxHook MessageScratch FormatScratch
               7vantrel9scrambler 7vantrel9utilities)
set(failures "")
foreach(part IN LISTS host_state)
  if(symbols MATCHES "[^\n]*${part}[^\n]*")
    string(APPEND failures "the tool holds a copy of the library's ${part}: ${CMAKE_MATCH_0}\n")
  endif()
endforeach()
# A PE import comes with a stub of the export's name beside its __imp_ pointer.
foreach(name IN LISTS exports)
  if(symbols MATCHES "[ \t]_?${name}\n" AND NOT symbols MATCHES "[ \t]__imp__${name}\n")
    string(APPEND failures "the tool defines the export ${name}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
