# Installs the build into a fresh prefix, then builds and runs a consumer against the
# installed CMake package and checks the pkg-config file.
set(prefix ${WORK}/prefix)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
foreach(installed include/vantrel.h bin/vantrel lib/pkgconfig/vantrel.pc
                  lib/cmake/Vantrel/VantrelConfig.cmake share/man/man1/vantrel.1
                  share/doc/Vantrel/api.md)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/consumer
                        -DCMAKE_PREFIX_PATH=${prefix} RESULT_VARIABLE status)
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/consumer RESULT_VARIABLE status)
endif()
if(status EQUAL 0)
  execute_process(COMMAND ${WORK}/consumer/consumer RESULT_VARIABLE status)
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the consumer failed: ${status}")
endif()
file(READ ${prefix}/lib/pkgconfig/vantrel.pc pc)
if(NOT pc MATCHES "Libs: -L\\$\\{libdir\\} -lvantrel" OR NOT pc MATCHES "prefix=\\$\\{pcfiledir\\}/\\.\\./\\.\\.\n")
  message(FATAL_ERROR "unexpected vantrel.pc:\n${pc}")
endif()
