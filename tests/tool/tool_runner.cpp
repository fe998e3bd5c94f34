/*
 * Runs the tool with its streams in a temporary folder and turns its output into values that tests
 * can compare. A run goes from quoted arguments through runProcess to a ToolRun holding the status
 * and both texts; jsonLines and jsonObject parse that output, and libraryBytes recovers a member's
 * original bytes. Parse failures are reported to GoogleTest, so the JSON helpers belong inside a
 * running test.
 */
#include "tool_runner.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "support/temp_dir.h"
#include "tool_process.h"

namespace vantrel::test {
namespace {

// The build names the tool by its build machine path; under Wine that is drive Z:.
std::string toolPath() {
  std::string path = VANTREL_TOOL_PATH;
#ifdef _WIN32
  // For example, /build/tool.exe becomes Z:\build\tool.exe; a path that already has a drive is
  // left alone.
  if (path.starts_with('/')) {
    std::replace(path.begin(), path.end(), '/', '\\');
    path.insert(0, "Z:");
  }
#endif
  return path;
}

}  // namespace

std::string inQuotes(const std::string& text) {
#ifdef _WIN32
  // The rules of CommandLineToArgvW: backslashes double only before a quote.
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // A quote after one backslash gets 2 * 1 + 1 = 3 backslashes: two stand for the one, the third
    // escapes the quote. Before other characters the count is unchanged.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Backslashes at the end stand before the closing quote, so they double too; otherwise the last
  // one would escape it.
  return quoted.append(2 * backslashes, '\\') + "\"";
#else
  // For the shell: in single quotes every byte stands for itself but the quote.
  std::string quoted = "'";
  // The text it's becomes 'it'\''s': close the quotes, add an escaped quote, open them again.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
#endif
}

namespace {

ToolRun run(const std::string& arguments, const std::string& input, bool utf8) {
  const TempDir dir;
  const std::string in = dir.write("stdin", input);
  const std::string out = dir.file("stdout");
  const std::string err = dir.file("stderr");
  const int status = runProcess(inQuotes(toolPath()) + " " + arguments, in, out, err, utf8);
  // Both files are read before dir goes out of scope and removes them.
  return {status, readFile(out), readFile(err)};
}

}  // namespace

ToolRun runTool(const std::string& arguments, const std::string& input) {
  return run(arguments, input, false);
}

ToolRun runToolUtf8(const std::string& arguments) { return run(arguments, "", true); }

std::vector<nlohmann::json> jsonLines(const std::string& out) {
  std::vector<nlohmann::json> objects;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Output with Windows line ends leaves a carriage return, since getline takes off just the
    // newline.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      objects.push_back(nlohmann::json::parse(line));
    } catch (const nlohmann::json::exception& failure) {
      ADD_FAILURE() << failure.what() << " in: " << line;
      continue;
    }
    EXPECT_TRUE(objects.back().is_object()) << line;
  }
  return objects;
}

nlohmann::json jsonObject(const std::string& out) {
  std::vector<nlohmann::json> objects = jsonLines(out);
  // There is no single object to return here, so it throws, which GoogleTest reports as a failure
  // of the test.
  if (objects.size() != 1) throw std::runtime_error("not one JSON object: " + out);
  return objects.front();
}

std::string libraryBytes(const nlohmann::json& object, const std::string& member) {
  if (!object.contains(member + "Hex")) return inCodePage(object.at(member).get<std::string>());
  const std::string hex = object.at(member + "Hex").get<std::string>();
  std::string bytes;
  // Each pair of digits gives one byte: 4B45 becomes KE.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return bytes;
}

std::string inCodePage(const std::string& utf8) {
#ifdef _WIN32
  const int size = static_cast<int>(utf8.size());
  // One unit per UTF-8 byte is enough room; the resize then cuts the text to the length really
  // converted.
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size)));
  const int length = static_cast<int>(wide.size());
  std::string text(2 * wide.size(), '\0');
  text.resize(static_cast<std::size_t>(WideCharToMultiByte(
      CP_ACP, 0, wide.data(), length, text.data(), 2 * length, nullptr, nullptr)));
  return text;
#else
  return utf8;
#endif
}

}  // namespace vantrel::test
