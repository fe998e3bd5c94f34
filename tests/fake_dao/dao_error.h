#pragma once

#include <string>

namespace fake_dao {

// A trappable error of the engine: its number and description reach the client through
// EXCEPINFO and the thread's error object.
struct DaoError {
  long number;
  std::wstring description;
};

// The errors the object model raises; the numbers are this engine's own.
namespace error {
inline constexpr long kInvalidArgument = 1001;
inline constexpr long kFileNotFound = 1002;
inline constexpr long kNotADatabase = 1003;
inline constexpr long kItemNotFound = 1004;
inline constexpr long kNoCurrentRecord = 1005;
inline constexpr long kObjectClosed = 1006;
inline constexpr long kQueryFailed = 1007;
inline constexpr long kNotAnActionQuery = 1008;
inline constexpr long kNotARowQuery = 1009;
inline constexpr long kMissingParameters = 1010;
inline constexpr long kReadOnly = 1011;
inline constexpr long kOutOfMemory = 1012;
inline constexpr long kOverflow = 1013;
inline constexpr long kTransaction = 1014;
}  // namespace error

[[noreturn]] void raise(long number, std::wstring description);

std::wstring widen(const char* utf8);
std::string narrow(const wchar_t* text, unsigned length);
std::string narrow(const std::wstring& text);

}  // namespace fake_dao
