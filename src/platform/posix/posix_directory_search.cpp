/*
 * Searches one folder for names that fit a wildcard pattern. findFiles splits the search text at
 * its last separator, reads the folder entry by entry and passes the names matchesWildcard accepts
 * to onEntry. Its result tells an end after matches from a search without one, or gives the cause
 * of a failed read.
 */
#include <dirent.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/posix/posix_platform.h"

namespace vantrel::platform {
namespace {

unsigned char foldCase(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool matchesWildcard(const char* pattern, const char* name) {
  // Greedy match that remembers the last star: linear unless stars must backtrack.
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name != '\0') {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
    } else if (*pattern == '?' || (*pattern != '\0' && foldCase(*pattern) == foldCase(*name))) {
      ++pattern;
      ++name;
    } else if (starPattern != nullptr) {
      // Lets the last star take one more character: "*ab" on "aab" fails at the second a, then
      // restarts from there and matches.
      pattern = starPattern;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

ErrorCode PosixPlatform::findFiles(const char* searchText,
                                   const std::function<void(const char* name)>& onEntry) {
  const std::string text(searchText);
  const auto split = text.find_last_of("\\/");
  std::string folder = ".";
  std::string pattern = text;
  if (split != std::string::npos) {
    // A separator at index 0 is the root itself; substr(0, 0) would leave an empty folder name.
    folder = split == 0 ? std::string("/") : text.substr(0, split);
    pattern = text.substr(split + 1);
  }

  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) {
    // Windows reports a folder that is not there as a path, not a file, not found.
    return errno == ENOENT ? error::kPathNotFound : causeFromErrno(errno);
  }
  bool matched = false;
  for (;;) {
    // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) break;
    if (!matchesWildcard(pattern.c_str(), entry->d_name)) continue;
    matched = true;
    onEntry(entry->d_name);
  }
  if (errno != 0) return causeFromErrno(errno);
  return matched ? error::kNoMoreFiles : error::kFileNotFound;
}

}  // namespace vantrel::platform
