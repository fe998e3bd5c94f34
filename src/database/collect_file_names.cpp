#include "database/collect_file_names.h"

#include <string>

#include "platform/platform.h"

namespace vantrel::database {

bool CollectFileNames(const char* directory, FileNameList& names, const char* const* patterns) {
  for (const char* const* pattern = patterns; *pattern != nullptr; ++pattern) {
    const std::string searchText = std::string(directory) + "\\" + *pattern;
    const platform::ErrorCode ended = platform::currentPlatform().findFiles(
        searchText.c_str(), [&names](const char* name) { names.emplace_back(name); });
    // No match at all ends as "file not found"; both are a search that ran to its end.
    if (ended != platform::error::kNoMoreFiles && ended != platform::error::kFileNotFound) {
      return false;
    }
  }
  return true;
}

}  // namespace vantrel::database
