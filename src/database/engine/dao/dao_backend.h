/*
 * Declares the Jet side of the backend interfaces, each class holding its DAO object in an
 * optional that is empty once closed. A database hands row sets and stored queries to the caller,
 * who owns them, and keeps only a list of them. Either side may end first: a child that ends takes
 * itself off the list, and a database that ends closes the listed children, which then live on
 * with isOpen false. A child's calls that reach the engine need isOpen to be true.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/engine/backend.h"
#include "database/engine/dao/dao_database.h"
#include "database/engine/intrusive_list.h"

namespace vantrel::database::dao {

// A row set or stored query of a database, listed with it so that the database closes it
// before itself and so that nothing of the engine outlives engine shutdown.
class DaoChild : public Listed<DaoChild> {
 public:
  DaoChild(const DaoChild&) = delete;
  DaoChild& operator=(const DaoChild&) = delete;

  // Closes the engine's object, releases it and leaves the list.
  virtual void closeQuietly() noexcept = 0;

 protected:
  explicit DaoChild(IntrusiveList<DaoChild>& siblings);
  // Protected and not virtual: nothing is deleted through the list's pointers, which own nothing.
  // By now the derived part is gone, so this can only leave the list, not close the engine's
  // object.
  ~DaoChild();
  void leave() noexcept;
  // Needs a child still listed, since leave sets the pointer to null.
  [[nodiscard]] IntrusiveList<DaoChild>& siblings() const { return *siblings_; }

 private:
  IntrusiveList<DaoChild>* siblings_;
};

class DaoJetRecordset final : public RowSet, private DaoChild {
 public:
  DaoJetRecordset(IntrusiveList<DaoChild>& siblings, DaoRecordset rows);
  DaoJetRecordset(const DaoJetRecordset&) = delete;
  DaoJetRecordset& operator=(const DaoJetRecordset&) = delete;
  ~DaoJetRecordset() override;

  [[nodiscard]] bool isOpen() const override { return rows_.has_value(); }
  [[nodiscard]] bool isEOF() const override { return rows_->isEOF(); }
  void moveFirst() override { rows_->moveFirst(); }
  void moveNext() override { rows_->moveNext(); }
  [[nodiscard]] Variant fieldValue(const std::string& name) const override;
  [[nodiscard]] std::vector<std::string> fieldNames() const override { return rows_->fieldNames(); }
  void closeQuietly() noexcept override;

 private:
  std::optional<DaoRecordset> rows_;
};

class DaoJetQueryDef final : public StoredQuery, private DaoChild {
 public:
  DaoJetQueryDef(IntrusiveList<DaoChild>& siblings, const DaoWorkspace& workspace,
                 DaoQueryDef query, std::string sql);
  DaoJetQueryDef(const DaoJetQueryDef&) = delete;
  DaoJetQueryDef& operator=(const DaoJetQueryDef&) = delete;
  ~DaoJetQueryDef() override;

  [[nodiscard]] bool isOpen() const override { return query_.has_value(); }
  // A copy taken at opening, so it stays readable after the query is closed.
  [[nodiscard]] const std::string& sql() const override { return sql_; }
  void setParamValue(int index, const std::string& text) override {
    query_->setParamValue(index, text);
  }
  // In a transaction of its own, so that a failing execution leaves none of its changes.
  void execute() override;
  [[nodiscard]] std::unique_ptr<RowSet> openRowSet() override;
  [[nodiscard]] int parameterCount() const override { return query_->parameterCount(); }
  [[nodiscard]] QueryKind kind() const override { return query_->kind(); }
  void closeQuietly() noexcept override;

 private:
  // Owned by the database; used by execute alone, which needs an open query, and closing the
  // database closes the query first.
  const DaoWorkspace& workspace_;
  std::optional<DaoQueryDef> query_;
  std::string sql_;
};

class DaoJetDatabase final : public Connection {
 public:
  DaoJetDatabase(const Dispatch& engine, const std::string& path, bool readOnly)
      : workspace_(engine), database_(DaoDatabase(engine, path, readOnly)) {}
  DaoJetDatabase(const DaoJetDatabase&) = delete;
  DaoJetDatabase& operator=(const DaoJetDatabase&) = delete;
  ~DaoJetDatabase() override;

  [[nodiscard]] std::unique_ptr<RowSet> openRowSet(const std::string& sql) override;
  [[nodiscard]] std::unique_ptr<StoredQuery> openStoredQuery(const std::string& name) override;
  void close() override;

 private:
  void closeChildren() noexcept;

  // Declared first, so it is obtained before the database is opened and released after it.
  DaoWorkspace workspace_;
  std::optional<DaoDatabase> database_;
  IntrusiveList<DaoChild> children_;
};

}  // namespace vantrel::database::dao
