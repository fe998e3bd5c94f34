#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::tool {

// The tool's arguments as the parser takes them: on Windows in UTF-8, read from the wide
// command line, so that no name is lost to the code page; elsewhere the bytes as given.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Standard output as the bytes written: on Windows no line end becomes two bytes, which
// would change the library's texts that hold one.
void keepOutputBytes();

// An argument as a text for the library, which takes the system code page on Windows.
std::string libraryText(const std::string& argument);

// A path argument as the library's exports take it: the name itself where the code page
// holds it, else the short name of an existing file; empty when neither exists.
std::optional<std::string> libraryPath(const std::string& argument);

// A path argument for the C++ library's file system calls.
std::filesystem::path nativePath(const std::string& argument);

// Why the file (or the folder) cannot be opened for reading; empty when it can.
std::optional<std::string> whyUnopenable(const std::string& argument, bool folder = false);

}  // namespace vantrel::tool
