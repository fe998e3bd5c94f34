# Makes the Windows package with cpack, unpacks it into an empty folder and builds a small C
# host against what it holds alone, once through its pkg-config file (libVantrel.dll.a) and
# once with the import library of other toolchains (Vantrel.lib); each runs under Wine.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CPACK} -G ZIP -B ${WORK}/package WORKING_DIRECTORY ${BUILD}
                RESULT_VARIABLE status OUTPUT_QUIET)
set(name Vantrel-${VERSION}-win32)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/package/${name}.zip)
  message(FATAL_ERROR "cpack made no ${name}.zip")
endif()
file(ARCHIVE_EXTRACT INPUT ${WORK}/package/${name}.zip DESTINATION ${WORK}/unpacked)
set(root ${WORK}/unpacked/${name})
foreach(packed bin/Vantrel.dll bin/vantrel.exe include/vantrel.h lib/libVantrel.dll.a
               lib/Vantrel.lib lib/Vantrel.def lib/pkgconfig/vantrel.pc
               share/doc/Vantrel/README.md share/doc/Vantrel/schema-database.md)
  if(NOT EXISTS ${root}/${packed})
    message(FATAL_ERROR "not in ${name}.zip: ${packed}")
  endif()
endforeach()

execute_process(COMMAND env PKG_CONFIG_LIBDIR=${root}/lib/pkgconfig pkg-config --cflags --libs vantrel
                OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config cannot read the packed vantrel.pc")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
set(hosts pc lib)
set(pc_link ${pc_flags})
set(lib_link -I${root}/include ${root}/lib/Vantrel.lib)

foreach(host IN LISTS hosts)
  # Beside the DLL, where Windows finds it.
  set(program ${root}/bin/host_${host}.exe)
  execute_process(COMMAND ${CC} -std=c99 -Wall -Wextra -Werror ${HOST} ${${host}_link} -o ${program}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the ${host} host did not build against ${name}.zip")
  endif()
  execute_process(COMMAND env -u DISPLAY WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all ${WINE} ${program}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output)
  if(NOT status EQUAL 0 OR NOT output MATCHES "^Windows [0-9]+\\.[0-9]+, exception codes E0564E01 E0564E02")
    message(FATAL_ERROR "the ${host} host failed (${status}): ${output}")
  endif()
endforeach()
