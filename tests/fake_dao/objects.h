#pragma once

#include <windows.h>

#include <oaidl.h>

#include <memory>

namespace fake_dao {

class Connection;
struct Query;
struct Rows;
class Workspace;

// Each gives a new object with one reference, the caller's.
IDispatch* newDbEngine();
IDispatch* newDatabase(std::shared_ptr<Connection> connection);
IDispatch* newRecordset(std::shared_ptr<Rows> rows);
IDispatch* newQueryDefs(std::shared_ptr<Connection> connection);
IDispatch* newQueryDef(std::shared_ptr<Query> query);
IDispatch* newWorkspaces(std::shared_ptr<Workspace> workspace);

}  // namespace fake_dao
