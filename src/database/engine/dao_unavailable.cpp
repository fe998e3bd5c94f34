/*
 * Answers for the DAO engine where there is none: opening a Jet database raises an error that
 * names the path, and starting, stopping and forgetting the engine do nothing, so shared code can
 * call them anywhere.
 */
#include "database/engine/backend.h"
#include "database/engine/database_exception.h"

namespace vantrel::database {

std::unique_ptr<Connection> openDaoConnection(const std::string& path, OpenMode /*mode*/) {
  throw DatabaseException("Cannot open the database " + quoted(path) +
                          ": it is a Jet database, and the engine for those is available on "
                          "Windows only.");
}

void startDaoEngine() {}

void stopDaoEngine() noexcept {}

void forgetDaoEngine() noexcept {}

}  // namespace vantrel::database
