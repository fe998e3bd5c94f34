# The man page must render, as plain text, without a warning, and describe each command that
# the tool's --help lists, as a tag line of its own.
execute_process(COMMAND ${GROFF} -man -Tascii -P-cbou -ww -rLL=200n ${MAN_PAGE}
                OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR warnings)
  message(FATAL_ERROR "groff failed on ${MAN_PAGE} (${status}):\n${warnings}")
endif()

execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} --help failed: ${status}")
endif()
string(REGEX REPLACE "^.*\nSubcommands:\n" "" commands "${help}")
string(REGEX MATCHALL "\n  [a-z0-9-]+" commands "\n${commands}")
if(NOT commands)
  message(FATAL_ERROR "no commands found in the tool's --help:\n${help}")
endif()
foreach(command IN LISTS commands)
  string(STRIP "${command}" command)
  if(NOT page MATCHES "\n       ${command}[ \n]")
    message(FATAL_ERROR "the man page describes no command ${command}")
  endif()
endforeach()
