# Writes a C++ source that defines the text of INPUT as the constant SYMBOL, declared in
# HEADER inside namespace vantrel. Run as: cmake -DINPUT= -DOUTPUT= -DSYMBOL= -DHEADER= -P
file(READ ${INPUT} content)
set(delimiter "vantrel_text")
string(FIND "${content}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter ${delimiter}")
endif()
file(WRITE ${OUTPUT} "// Generated from ${INPUT}; do not edit.
#include \"${HEADER}\"

namespace vantrel {
const char ${SYMBOL}[] = R\"${delimiter}(${content})${delimiter}\";
}  // namespace vantrel
")
