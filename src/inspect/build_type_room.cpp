#include "inspect/build_type_room.h"

#include <algorithm>
#include <new>

#include "database/engine/database_exception.h"
#include "database/engine/recordset.h"
#include "database/variant_to_text.h"
#include "database/version_rules.h"
#include "inspect/engine_session.h"

namespace vantrel::inspect {

std::optional<std::size_t> buildTypeRoom(const std::string& path) {
  try {
    EngineSession session;
    session.db.open(path, database::OpenMode::ReadOnly);
    database::Recordset rows(session.db);
    rows.open(database::kBuildQuery);
    // The export copies the first row's; every row counts, whichever the engine gives first.
    std::size_t longest = 0;
    for (; !rows.isEOF(); rows.moveNext()) {
      longest = std::max(longest, database::VariantToText(rows.getFieldValue("BuildType")).size());
    }
    return longest + 1;
  } catch (const database::DatabaseException&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace vantrel::inspect
