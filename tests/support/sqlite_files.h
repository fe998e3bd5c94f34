#pragma once

#include <cstddef>
#include <optional>
#include <string>

struct sqlite3;

namespace vantrel::test {

// Fixture databases are made and inspected with SQLite directly, not through the engine
// under test.

// The engine the fixture databases are made for: SQLite, or, with VANTREL_FIXTURE_ENGINE=jet
// in the environment, the Jet engine. A Jet fixture is an SQLite image behind a Jet header,
// which Windows opens through the DAO engine; the helpers here read and change it all the
// same.
enum class FixtureEngine { Sqlite, Jet };
FixtureEngine fixtureEngine();

// Creates the database file, or opens the existing one, and runs the script in it.
void createDatabase(const std::string& path, const std::string& script);

// The same for a Jet fixture, whatever the fixture engine: a new file gets its Jet header
// once the script has run, an existing one is only changed.
void createJetDatabase(const std::string& path, const std::string& script);

// Creates the example schema database and gives its path.
std::string createExampleDatabase(const std::string& path);

// Copies the database as a process leaves it that dies while it writes its transaction into
// the file, and gives the copy's path: changed pages in the file (the Schema's DB_VERSION
// row's major version among them), the pages of before in its journal.
std::string leftByADeadWriter(const std::string& database, const std::string& copy,
                              int halfWrittenMajorVersion);

// The first column of the first row as text; "<null>" for null, "<none>" without rows.
std::string queryText(const std::string& path, const std::string& sql);

// A connection of its own, e.g. to hold a lock against the engine.
class RawConnection {
 public:
  explicit RawConnection(const std::string& path);
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection();
  void exec(const std::string& sql);

 private:
  sqlite3* connection_ = nullptr;
};

// The file descriptors the process holds, where the system tells; none elsewhere.
std::optional<std::size_t> openDescriptorCount();

}  // namespace vantrel::test
