/*
 * Puts DAO's objects behind the library's row set, stored query and connection interfaces and
 * keeps their lifetimes in order. Each row set and stored query enters its database's list when
 * built and leaves it when closed, so the database can close what is still open before itself. A
 * stored query's execution runs inside a workspace transaction.
 */
#include "database/engine/dao/dao_backend.h"

#include <optional>
#include <utility>

#include "database/engine/dao/engine_variant.h"
#include "database/engine/engine_faults.h"

namespace vantrel::database::dao {
namespace {

// An object that cannot close has nothing left to report; it is released all the same.
template <typename Object>
void closeAndRelease(std::optional<Object>& object) noexcept {
  if (!object) return;
  try {
    object->close();
  } catch (...) {
  }
  object.reset();
}

}  // namespace

DaoChild::DaoChild(IntrusiveList<DaoChild>& siblings) : siblings_(&siblings) {
  siblings.add(*this);
}

DaoChild::~DaoChild() { leave(); }

// A second call finds siblings_ null and does nothing, which the destructor relies on after
// closeQuietly.
void DaoChild::leave() noexcept {
  if (siblings_ == nullptr) return;
  siblings_->remove(*this);
  siblings_ = nullptr;
}

DaoJetRecordset::DaoJetRecordset(IntrusiveList<DaoChild>& siblings, DaoRecordset rows)
    : DaoChild(siblings), rows_(std::move(rows)) {}

DaoJetRecordset::~DaoJetRecordset() { closeQuietly(); }

Variant DaoJetRecordset::fieldValue(const std::string& name) const {
  return toEngineVariant(rows_->fieldValue(name).get());
}

void DaoJetRecordset::closeQuietly() noexcept {
  leave();
  closeAndRelease(rows_);
}

DaoJetQueryDef::DaoJetQueryDef(IntrusiveList<DaoChild>& siblings, const DaoWorkspace& workspace,
                               DaoQueryDef query, std::string sql)
    : DaoChild(siblings), workspace_(workspace), query_(std::move(query)), sql_(std::move(sql)) {}

void DaoJetQueryDef::execute() {
  workspace_.beginTrans();
  try {
    query_->execute();
    // Inside the try, so that a commit that fails is rolled back too and its own error reaches the
    // caller.
    workspace_.commitTrans();
  } catch (...) {
    workspace_.rollbackQuietly();
    throw;
  }
}

DaoJetQueryDef::~DaoJetQueryDef() { closeQuietly(); }

std::unique_ptr<RowSet> DaoJetQueryDef::openRowSet() {
  currentEngineFaults().beforePrepare(sql_);
  // The rows join the database's list, not one of the query's own, so closing this query leaves
  // them listed.
  return std::make_unique<DaoJetRecordset>(siblings(), query_->openRecordset());
}

void DaoJetQueryDef::closeQuietly() noexcept {
  leave();
  closeAndRelease(query_);
}

DaoJetDatabase::~DaoJetDatabase() {
  closeChildren();
  closeAndRelease(database_);
}

std::unique_ptr<RowSet> DaoJetDatabase::openRowSet(const std::string& sql) {
  currentEngineFaults().beforePrepare(sql);
  return std::make_unique<DaoJetRecordset>(children_, database_->openRecordset(sql));
}

std::unique_ptr<StoredQuery> DaoJetDatabase::openStoredQuery(const std::string& name) {
  DaoQueryDef query = database_->openQueryDef(name);
  std::string sql = query.sql();
  currentEngineFaults().beforePrepare(sql);
  return std::make_unique<DaoJetQueryDef>(children_, workspace_, std::move(query), std::move(sql));
}

void DaoJetDatabase::close() {
  closeChildren();
  // Moved out first: if the engine's close raises, database_ is already empty and the destructor
  // does not close it a second time.
  DaoDatabase database = std::move(*database_);
  database_.reset();
  database.close();
}

// Ends because each closeQuietly takes its child off the list; a child that stayed would be first
// again forever.
void DaoJetDatabase::closeChildren() noexcept {
  while (DaoChild* child = children_.first()) child->closeQuietly();
}

}  // namespace vantrel::database::dao
