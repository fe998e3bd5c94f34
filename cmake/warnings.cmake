# Applied to every target of ours through this interface library.
add_library(vantrel_warnings INTERFACE)
target_compile_options(vantrel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wformat=2)
if(VANTREL_WARNINGS_AS_ERRORS)
  target_compile_options(vantrel_warnings INTERFACE -Werror)
endif()
