# The DLL's export directory must name the module Vantrel.dll and hold exactly the expected
# names at their ordinals; its imports must all be system DLLs.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/export_table.cmake)
vantrel_read_export_table(${TABLE} posix_exports expected)

execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")

set(failures "")
if(NOT listing MATCHES "\nName[ \t]+[0-9a-fA-F]+ Vantrel\\.dll\n")
  string(APPEND failures "the export directory does not name the module Vantrel.dll\n")
endif()

# Name lines of the "[Ordinal/Name Pointer] Table" read "[index] name", the ordinal being
# the index plus the ordinal base.
set(base 0)
set(actual "")
set(imports "")
foreach(line IN LISTS lines)
  if(line MATCHES "^Ordinal Base[ \t]+([0-9]+)$")
    set(base ${CMAKE_MATCH_1})
  elseif(line MATCHES "^[ \t]+\\[ *([0-9]+)\\] ([A-Za-z0-9_]+)$")
    math(EXPR ordinal "${base} + ${CMAKE_MATCH_1}")
    list(APPEND actual "${ordinal} ${CMAKE_MATCH_2}")
  elseif(line MATCHES "^[ \t]+DLL Name: (.+)$")
    string(TOLOWER "${CMAKE_MATCH_1}" dll)
    list(APPEND imports "${dll}")
  endif()
endforeach()
if(NOT actual STREQUAL expected)
  string(APPEND failures "exported: ${actual}\nexpected: ${expected}\n")
endif()

file(STRINGS ${SYSTEM_DLLS} system_dlls)
foreach(dll IN LISTS imports)
  if(NOT dll IN_LIST system_dlls)
    string(APPEND failures "imports ${dll}, which is not a system DLL\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
