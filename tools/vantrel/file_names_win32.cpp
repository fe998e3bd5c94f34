#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>

#include "file_names.h"
#include "platform/win32/wide_text.h"

namespace vantrel::tool {
namespace {

using platform::win32::fromWide;
using platform::win32::toWide;

std::wstring wide(const std::string& argument) { return toWide(CP_UTF8, argument); }

// The text in the code page, when the code page holds every character of it.
std::optional<std::string> inCodePage(const std::wstring& text) {
  std::string converted = fromWide(CP_ACP, text);
  if (toWide(CP_ACP, converted) != text) return std::nullopt;
  return converted;
}

struct LocalFree {
  void operator()(void* memory) const { ::LocalFree(memory); }
};

std::string systemMessage(DWORD code) {
  char* text = nullptr;
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  const std::unique_ptr<char, LocalFree> owned(text);
  std::string message = length != 0 ? std::string(text, length) : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message.empty() ? "system error " + std::to_string(code) : message;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFree> arguments(
      ::CommandLineToArgvW(::GetCommandLineW(), &count));
  if (arguments == nullptr) return {argv, argv + argc};
  std::vector<std::string> converted;
  for (int i = 0; i < count; ++i) converted.push_back(fromWide(CP_UTF8, arguments.get()[i]));
  return converted;
}

void keepOutputBytes() { (void)_setmode(_fileno(stdout), _O_BINARY); }

std::string libraryText(const std::string& argument) {
  return fromWide(CP_ACP, wide(argument));
}

std::optional<std::string> libraryPath(const std::string& argument) {
  const std::wstring name = wide(argument);
  if (std::optional<std::string> exact = inCodePage(name)) return exact;
  const DWORD length = ::GetShortPathNameW(name.c_str(), nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring shortName(length, L'\0');
  shortName.resize(::GetShortPathNameW(name.c_str(), shortName.data(), length));
  return inCodePage(shortName);
}

std::filesystem::path nativePath(const std::string& argument) { return wide(argument); }

std::optional<std::string> whyUnopenable(const std::string& argument, bool folder) {
  const HANDLE file = ::CreateFileW(wide(argument).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING,
                                    folder ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return systemMessage(::GetLastError());
  ::CloseHandle(file);
  return std::nullopt;
}

}  // namespace vantrel::tool
