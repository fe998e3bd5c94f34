#pragma once

namespace vantrel::database {

class Database;

// The engine's own record of the databases open, which shutdown closes; Database keeps it.
void startEngine();
void registerDatabase(Database& database);
void unregisterDatabase(Database& database);

}  // namespace vantrel::database
