#include "inspect/check_database.h"

#include <sqlite3.h>

#include <optional>

#include "database/engine/database_exception.h"
#include "database/engine/database_file_kind.h"
#include "database/version_rules.h"
#include "inspect/engine_session.h"
#include "inspect/engine_terms.h"
#include "inspect/family_queries_check.h"
#include "inspect/private_copy.h"
#include "inspect/schema_table_check.h"
#include "inspect/update_trial.h"
#include "inspect/version_gate_check.h"
#include "inspect/write_access.h"
#include "platform/platform.h"

namespace vantrel::inspect {
namespace {

using database::DatabaseFileKind;

constexpr const char* kDoesNotOpen = "does not open read-only as a database: ";

// Why a file of no engine's kind did not open, by what the system says of the path.
const char* openFix(const std::string& path, DatabaseFileKind kind) {
  const auto status = platform::currentPlatform().fileStatus(path.c_str());
  if (!status) return "check the path: no file has that name";
  if (status->isDirectory) return "name the database file, not a folder";
  switch (kind) {
    case DatabaseFileKind::Other:
      return "check the path: the file is neither an SQLite database nor a Jet database";
    case DatabaseFileKind::NotAFile:
      return "name a regular file, not a device or a pipe";
    case DatabaseFileKind::Jet:
#ifdef _WIN32
      return "see that no program holds the file open exclusively, and that the Jet engine "
             "can repair it if it is damaged";
#else
      return "check it where the host runs, on Windows, which has the Jet engine";
#endif
    default:
      return "let this user read the file";
  }
}

const char* sqliteOpenFix(int code) {
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds the file locked: let it finish, or close it, and check "
             "again";
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return "the file is damaged: restore it from a copy";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
      return "let this user read the file, and the journal beside it if there is one";
    default:
      return "check the disk that holds the file";
  }
}

// The update opens the file for writing and has the engine make a file beside it.
bool checkWriteAccess(const std::string& path, const EngineTerms& terms, Findings& findings) {
  bool writable = true;
  if (!canWriteFile(path)) {
    findings.error(path,
                   "is read-only for this user: update-algs fails when it opens it for writing",
                   "let the host's user write the file (clear its read-only attribute)");
    writable = false;
  }
  const std::string folder = folderOf(path);
  if (!canAddFiles(folder)) {
    findings.error(folder,
                   std::string("lets this user make no file in it: update-algs fails, for the "
                               "engine makes ") +
                       terms.folderFile + " there while it writes",
                   "let the host's user make files in the folder");
    writable = false;
  }
  return writable;
}

void reportHotJournal(const std::string& path, bool writable, Findings& findings) {
  const std::string where = path + "-journal";
  const std::string what =
      "is the journal of a commit that did not finish (the program that wrote the file stopped "
      "half-way), so the file holds part of that transaction's changes";
  if (writable) {
    findings.warning(where,
                     what +
                         ". The host's next database call rolls it back, and the file is as "
                         "before that transaction again; the findings here are of the file "
                         "as it will be then",
                     "keep the journal beside the file until a program that may write it rolls "
                     "it back; deleting it leaves the file damaged");
    return;
  }
  findings.error(where,
                 what +
                     ". Only a program that may write the file can roll it back: until then "
                     "every database call of the host fails; the findings here are of the "
                     "file as it will be then",
                 "let the host's user write the file and its folder; its next call rolls the "
                 "journal back");
}

}  // namespace

DatabaseCheck checkDatabase(const std::string& path, const std::vector<int>& families) {
  DatabaseCheck check;
  Findings& findings = check.findings;
  EngineSession session;
  const DatabaseFileKind kind = database::databaseFileKind(path);
  PrivateCopy copy;
  try {
    // Opening the file itself would roll a hot journal back: the copy has it applied instead.
    if (kind == DatabaseFileKind::Sqlite) {
      copy = openPrivateCopy(path, session.db);
    } else {
      session.db.open(path, database::OpenMode::ReadOnly);
    }
  } catch (const CopyFailure& failure) {
    findings.error(path, kDoesNotOpen + failure.description(), sqliteOpenFix(failure.code()));
    return check;
  } catch (const database::DatabaseException& failure) {
    findings.error(path, kDoesNotOpen + failure.description(), openFix(path, kind));
    return check;
  }
  check.opened = true;
  const bool onCopy = copy.handle != nullptr;
  const EngineTerms& terms = onCopy ? sqliteTerms() : jetTerms();
  const bool writable = checkWriteAccess(path, terms, findings);
  if (copy.hotJournal) reportHotJournal(path, writable, findings);
  const SchemaVersion version = checkSchemaTable(session.db, findings);
  std::optional<TrialNames> names;
  if (onCopy) names = trialNames(copy.handle);
  for (const int family : families) {
    checkVersionGate(version, family, findings);
    QueryPlace place{session.db, family, terms, {}, findings};
    if (onCopy)
      place.hasQuery = [&copy](const char* name) { return holdsQuery(copy.handle, name); };
    const UpdateQueries passed = checkFamilyQueries(place);
    if (!version.read || !database::passesVersionGate(version.major, version.minor, family)) {
      continue;
    }
    if (onCopy) {
      tryUpdate(copy.handle, family, passed, *names, findings);
    } else {
      findings.note("family " + std::to_string(family),
                    "update-algs is not tried on a Jet file: what fails only when its queries "
                    "run shows when the host runs them");
    }
  }
  return check;
}

}  // namespace vantrel::inspect
