/*
 * Reads the start of the file once and compares it with the signatures of both engines, so the
 * file's name or extension plays no part in the result.
 */
#include "database/engine/database_file_kind.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "database/engine/jet_signature.h"
#include "platform/platform.h"

namespace vantrel::database {
namespace {

constexpr char kSqliteSignature[] = "SQLite format 3";  // with its zero byte
// Enough of the start for either signature.
constexpr std::size_t kHeaderSize = std::max(sizeof kSqliteSignature, kJetSignatureSize);

}  // namespace

DatabaseFileKind databaseFileKind(const std::string& path) {
  platform::Platform& system = platform::currentPlatform();
  const platform::Outcome<platform::UniqueFile> opened =
      system.openFile(path.c_str(), platform::FileShare::Any);
  if (!opened) {
    return opened.error == platform::error::kOpenFailed ? DatabaseFileKind::NotAFile
                                                        : DatabaseFileKind::Unreadable;
  }
  const platform::UniqueFile& file = opened.value;
  std::array<unsigned char, kHeaderSize> header{};
  const platform::Outcome<std::size_t> read =
      system.readFile(file.get(), header.data(), header.size());
  if (!read) return DatabaseFileKind::Unreadable;
  // The count is checked first because the buffer beyond the bytes read is zero filler, not file
  // content. The signature takes 16 bytes, 15 characters and the zero byte.
  if (read.value >= sizeof kSqliteSignature &&
      std::memcmp(header.data(), kSqliteSignature, sizeof kSqliteSignature) == 0) {
    return DatabaseFileKind::Sqlite;
  }
  // Only the bytes read are passed on, so a file shorter than the 20-byte Jet signature ends as
  // Other.
  if (hasJetSignature(std::span(header).first(read.value))) return DatabaseFileKind::Jet;
  return DatabaseFileKind::Other;
}

}  // namespace vantrel::database
