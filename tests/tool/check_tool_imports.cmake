# The tool links the engine for check-db, but every export it calls must still come from the
# library: undefined in the tool's dynamic symbols (ELF), imported from Vantrel.dll (PE).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/export_table.cmake)
vantrel_read_export_table(${TABLE} expected dll_exports)
list(REMOVE_ITEM expected VantrelSetMessageBoxFn)  # the tool installs no message box
if(OBJDUMP)
  execute_process(COMMAND ${OBJDUMP} -p ${TOOL} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  string(REGEX REPLACE ".*DLL Name: Vantrel.dll" "" imports "${listing}")
  string(REGEX REPLACE "DLL Name:.*" "" imports "${imports}")
else()
  execute_process(COMMAND ${NM} -D --undefined-only ${TOOL}
                  OUTPUT_VARIABLE imports RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list the imports of ${TOOL}")
endif()
foreach(name IN LISTS expected)
  if(NOT imports MATCHES "[ \t]${name}[\n@]")
    message(FATAL_ERROR "the tool does not take ${name} from the library")
  endif()
endforeach()
