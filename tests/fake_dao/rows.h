#pragma once

#include <memory>
#include <string>
#include <vector>

#include "connection.h"
#include "owned_variant.h"

namespace fake_dao {

// The rows of an open record set, read in full at open; the position runs from -1 (before
// the first row) to the row count (after the last).
struct Rows {
  std::shared_ptr<Connection> connection;
  std::vector<std::wstring> names;
  std::vector<std::vector<OwnedVariant>> values;
  long position = 0;
  bool closed = false;

  // Runs the statement to its end.
  static std::shared_ptr<Rows> read(std::shared_ptr<Connection> connection,
                                    const Statement& statement);

  void checkOpen() const;
  [[nodiscard]] bool bof() const;
  [[nodiscard]] bool eof() const;
  [[nodiscard]] long count() const { return static_cast<long>(values.size()); }
  // The value of a column of the current row; raises when no row is current.
  [[nodiscard]] const VARIANT& value(std::size_t column) const;
};

}  // namespace fake_dao
