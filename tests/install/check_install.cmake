# Installs the build into a fresh prefix, then uses it as its users do: runs the installed
# tool with a clean environment, builds the C host against the installed pkg-config file and
# a consumer against the installed CMake package, and runs both.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("install" ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(installed include/vantrel.h bin/vantrel lib/libvantrel.so lib/libvantrel.so.${SOVERSION}
                  lib/libvantrel.so.${VERSION} lib/pkgconfig/vantrel.pc
                  lib/cmake/Vantrel/VantrelConfig.cmake share/man/man1/vantrel.1
                  share/doc/Vantrel/api.md)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

run("readelf" readelf -d ${prefix}/lib/libvantrel.so.${VERSION})
if(NOT out MATCHES "\\(SONAME\\)[^\n]*\\[libvantrel\\.so\\.${SOVERSION}\\]")
  message(FATAL_ERROR "the library's SONAME is not libvantrel.so.${SOVERSION}:\n${out}")
endif()

# Nothing of the build's environment, as a user's shell or a service starts it: the tool must
# find its library by itself.
set(clean env -i PATH=/usr/bin:/bin)
run("the installed tool's --version" ${clean} ${prefix}/bin/vantrel --version)
if(NOT out STREQUAL "${VERSION}\n")
  message(FATAL_ERROR "vantrel --version printed '${out}', not ${VERSION}")
endif()
run("the installed tool's demo" ${clean} ${prefix}/bin/vantrel demo)
run("the installed tool's init-db" ${clean} ${prefix}/bin/vantrel init-db example.db)

# The C host, built with what pkg-config says of the installed library.
run("pkg-config" ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
    pkg-config --cflags --libs vantrel)
separate_arguments(flags UNIX_COMMAND "${out}")
run("building the C host" ${C_COMPILER} -std=c99 -Wall -Wextra -Werror ${C_HOST} ${flags}
    -Wl,-rpath,${prefix}/lib -o ${WORK}/c_host)
run("the C host" ${clean} ${WORK}/c_host example.db ${WORK} ${SERVER})

run("configuring the CMake consumer" ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/consumer
    -DCMAKE_PREFIX_PATH=${prefix})
run("building the CMake consumer" ${CMAKE_COMMAND} --build ${WORK}/consumer)
run("the CMake consumer" ${clean} ${WORK}/consumer/consumer)

file(READ ${prefix}/lib/pkgconfig/vantrel.pc pc)
if(NOT pc MATCHES "Libs: -L\\$\\{libdir\\} -lvantrel" OR NOT pc MATCHES "prefix=\\$\\{pcfiledir\\}/\\.\\./\\.\\.\n")
  message(FATAL_ERROR "unexpected vantrel.pc:\n${pc}")
endif()
