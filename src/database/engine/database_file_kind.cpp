/*
 * Tells the kind of a database file by reading its first 20 bytes through the platform layer and
 * comparing them with known signatures. Failures to open or read come back as kinds of their own,
 * which leaves the wording to the caller.
 */
#include "database/engine/database_file_kind.h"

#include <array>
#include <cstring>

#include "platform/platform.h"

namespace vantrel::database {
namespace {

constexpr char kSqliteSignature[] = "SQLite format 3";  // with its zero byte
// Bytes 0 to 19: a four-byte page mark, then the format's name with its zero byte.
constexpr std::array<unsigned char, 4> kJetPageMark{0x00, 0x01, 0x00, 0x00};
constexpr char kJetSignature[] = "Standard Jet DB";
constexpr char kAceSignature[] = "Standard ACE DB";
// 4 + 16 = 20 bytes. The ACE name is as long as the Jet one, and SQLite's 16 bytes fit as well.
constexpr std::size_t kHeaderSize = kJetPageMark.size() + sizeof kJetSignature;

// May look at all 20 header bytes, so the caller checks first that the read was full.
bool isJet(const unsigned char* header) {
  const unsigned char* name = header + kJetPageMark.size();
  return std::memcmp(header, kJetPageMark.data(), kJetPageMark.size()) == 0 &&
         (std::memcmp(name, kJetSignature, sizeof kJetSignature) == 0 ||
          std::memcmp(name, kAceSignature, sizeof kAceSignature) == 0);
}

}  // namespace

DatabaseFileKind databaseFileKind(const std::string& path) {
  platform::Platform& system = platform::currentPlatform();
  const platform::Outcome<platform::UniqueFile> opened =
      system.openFile(path.c_str(), platform::FileShare::Any);
  if (!opened) {
    // This one error is taken to mean that the path is no regular file; other errors count as
    // missing or refused.
    return opened.error == platform::error::kOpenFailed ? DatabaseFileKind::NotAFile
                                                        : DatabaseFileKind::Unreadable;
  }
  const platform::UniqueFile& file = opened.value;
  std::array<unsigned char, kHeaderSize> header{};
  const platform::Outcome<std::size_t> read =
      system.readFile(file.get(), header.data(), header.size());
  if (!read) return DatabaseFileKind::Unreadable;
  // Only 16 bytes are needed here, so a file too short for a Jet header can still be SQLite. An
  // empty file matches neither and gives Other.
  if (read.value >= sizeof kSqliteSignature &&
      std::memcmp(header.data(), kSqliteSignature, sizeof kSqliteSignature) == 0) {
    return DatabaseFileKind::Sqlite;
  }
  if (read.value == kHeaderSize && isJet(header.data())) return DatabaseFileKind::Jet;
  return DatabaseFileKind::Other;
}

}  // namespace vantrel::database
