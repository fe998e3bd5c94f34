/*
 * Runs the built tool for a test and takes its output apart. runTool puts the input into a file in
 * a temporary folder, lets runProcess connect the streams, and reads the output files back before
 * the folder goes. parseFlatJson then splits one line of output into fields.
 */
#include "tool_runner.h"

#include <algorithm>
#include <stdexcept>

#include "support/temp_dir.h"
#include "tool_process.h"

namespace vantrel::test {
namespace {

// The build names the tool by its build machine path; under Wine that is drive Z:.
std::string toolPath() {
  std::string path = VANTREL_TOOL_PATH;
#ifdef _WIN32
  // Turns "/build/tool" into "Z:\build\tool"; a path that starts with a drive letter stays as it
  // is.
  if (path.starts_with('/')) {
    std::replace(path.begin(), path.end(), '/', '\\');
    path.insert(0, "Z:");
  }
#endif
  return path;
}

}  // namespace

std::string inQuotes(const std::string& path) { return "\"" + path + "\""; }

ToolRun runTool(const std::string& arguments, const std::string& input) {
  const TempDir dir;
  const std::string in = dir.write("stdin", input);
  const std::string out = dir.file("stdout");
  const std::string err = dir.file("stderr");
  const int status = runProcess(inQuotes(toolPath()) + " " + arguments, in, out, err);
  return {status, readFile(out), readFile(err)};
}

std::map<std::string, std::string> parseFlatJson(const std::string& line) {
  std::map<std::string, std::string> fields;
  std::size_t at = line.find('{');
  if (at == std::string::npos) throw std::runtime_error("no JSON object in: " + line);
  ++at;
  // Expects at on the opening quote and leaves it just past the closing one. Text that ends too
  // early makes line.at throw std::out_of_range.
  auto readString = [&] {
    std::string text;
    for (++at; line.at(at) != '"'; ++at) {
      if (line[at] == '\\') {
        const char escaped = line.at(++at);
        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
      } else {
        text += line[at];
      }
    }
    ++at;
    return text;
  };
  while (line.at(at) != '}') {
    if (line[at] == ',') ++at;
    const std::string key = readString();
    ++at;  // the colon
    if (line.at(at) == '"') {
      fields[key] = readString();
    } else {
      // A bare value runs up to the next comma or brace: in {"result":0,"found":"x"} it starts at
      // 10, ends at 11 and gives "0". The comma is skipped on the next round.
      const std::size_t end = line.find_first_of(",}", at);
      fields[key] = line.substr(at, end - at);
      at = end;
    }
  }
  return fields;
}

}  // namespace vantrel::test
