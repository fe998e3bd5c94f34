#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/engine/query_kind.h"
#include "database/engine/variant.h"

namespace vantrel::database {

// The objects of the engine that opens Jet and ACE files, behind Database, Recordset and
// QueryDef. Only Windows has that engine (DAO); elsewhere opening such a file fails.
// Failures raise DatabaseException with the engine's own description, or std::bad_alloc.

// Rows of a query, the first one current after open. Destroying it closes it.
class JetRecordset {
 public:
  JetRecordset() = default;
  JetRecordset(const JetRecordset&) = delete;
  JetRecordset& operator=(const JetRecordset&) = delete;
  virtual ~JetRecordset() = default;

  // False once its database closed it.
  [[nodiscard]] virtual bool isOpen() const = 0;
  [[nodiscard]] virtual bool isEOF() const = 0;
  virtual void moveFirst() = 0;
  virtual void moveNext() = 0;
  [[nodiscard]] virtual Variant fieldValue(const std::string& name) const = 0;
  [[nodiscard]] virtual std::vector<std::string> fieldNames() const = 0;
};

// A stored query. Destroying it closes it.
class JetQueryDef {
 public:
  JetQueryDef() = default;
  JetQueryDef(const JetQueryDef&) = delete;
  JetQueryDef& operator=(const JetQueryDef&) = delete;
  virtual ~JetQueryDef() = default;

  [[nodiscard]] virtual bool isOpen() const = 0;
  virtual void setParamValue(int index, const std::string& text) = 0;
  // Fails on any error; the engine takes back the failing execution's own changes.
  virtual void execute() = 0;
  [[nodiscard]] virtual std::unique_ptr<JetRecordset> openRecordset() = 0;
  [[nodiscard]] virtual int parameterCount() const = 0;
  [[nodiscard]] virtual QueryKind kind() const = 0;
};

// An open database, never exclusive. Destroying it closes it and whatever it opened.
class JetDatabase {
 public:
  JetDatabase() = default;
  JetDatabase(const JetDatabase&) = delete;
  JetDatabase& operator=(const JetDatabase&) = delete;
  virtual ~JetDatabase() = default;

  [[nodiscard]] virtual std::unique_ptr<JetRecordset> openRecordset(const std::string& sql) = 0;
  [[nodiscard]] virtual std::unique_ptr<JetQueryDef> openQueryDef(const std::string& name) = 0;
  // Closes its row sets and stored queries, then itself.
  virtual void close() = 0;
};

std::unique_ptr<JetDatabase> openJetDatabase(const std::string& path, bool readOnly);

// From engine start to shutdown: on Windows, COM on the calling thread and, once a Jet file
// was opened, the engine object.
void startJetEngine();
void stopJetEngine() noexcept;

}  // namespace vantrel::database
