#pragma once

namespace vantrel::test {

// A digit of the scrambled text form: '0' to '9' or 'A' to 'F', never lower case.
inline bool isUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace vantrel::test
