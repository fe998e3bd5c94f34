#include "inspect/family_queries_check.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "database/engine/database_exception.h"
#include "database/engine/query_def.h"
#include "database/engine/recordset.h"
#include "database/equipment_family.h"
#include "database/variant_to_text.h"
#include "inspect/engine_terms.h"

namespace vantrel::inspect {
namespace {

using database::QueryDef;
using database::QueryKind;

const char* kindText(QueryKind kind) {
  switch (kind) {
    case QueryKind::ReadsRows:
      return "only reads rows";
    case QueryKind::ChangesRows:
      return "changes rows";
    case QueryKind::ChangesSchema:
      return "changes the schema";
    case QueryKind::ReachesOutside:
      return "reaches outside the database";
    default:
      return "neither reads nor changes rows";
  }
}

std::string parameters(int count) {
  return std::to_string(count) + (count == 1 ? " parameter" : " parameters");
}

// Equal apart from case, so "MINSYSVER" matches "MinSysVer". The four-iterator std::equal also
// gives false when the lengths differ, so a mere prefix does not match.
bool sameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can be; hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  // The separator is left out while text is still empty, so A and B give "A, B".
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

// What GetAlgMinSysVer reads of the highest-version query's rows.
void checkMinSysVerRows(database::Database& db, const QueryDef& query, const std::string& where,
                        Findings& findings) {
  database::Recordset rows(db);
  rows.open(query);
  const std::vector<std::string> fields = rows.fieldNames();
  const bool hasField = std::any_of(fields.begin(), fields.end(), [](const std::string& name) {
    return sameName(name, "MinSysVer");
  });
  // The field is looked for before the rows, so a wrongly named column is found even in a query
  // that gives no rows now. The finding then says that the failure comes once there is a row.
  if (!hasField) {
    findings.error(where,
                   "has no field MinSysVer (its fields: " + joined(fields) +
                       "): GetAlgMinSysVer fails" + (rows.isEOF() ? " once it gives a row" : ""),
                   "name the column that gives the minimum system version MinSysVer");
    return;
  }
  // Must come before moveFirst and getFieldValue, which need a row. An empty result is a note,
  // because the export still answers.
  if (rows.isEOF()) {
    findings.note(where, "gives no rows now: GetAlgMinSysVer gives the empty text");
    return;
  }
  rows.moveFirst();
  findings.note(where, "GetAlgMinSysVer gives \"" +
                           database::VariantToText(rows.getFieldValue("MinSysVer")) + "\" now");
}

void checkHighestSysVer(database::Database& db, const QueryDef& query, QueryKind kind,
                        const std::string& where, const EngineTerms& terms, Findings& findings) {
  if (kind != QueryKind::ReadsRows) {
    findings.error(
        where,
        std::string("is not a row source (it ") + kindText(kind) + "): GetAlgMinSysVer fails",
        "make it a SELECT whose first row has the field MinSysVer");
    return;
  }
  if (const int count = query.parameterCount(); count != 0) {
    findings.error(where, "takes " + parameters(count) + ", which GetAlgMinSysVer does not set",
                   terms.removeParameters);
    return;
  }
  checkMinSysVerRows(db, query, where, findings);
}

// Reports a wrong kind but does not stop the caller, which goes on to the parameter count. A
// SELECT that takes one parameter in the place of the clearing query therefore gets two errors,
// and both can be mended at once.
void checkChangesRows(QueryKind kind, const std::string& where, const char* command,
                      const char* fix, Findings& findings) {
  if (kind == QueryKind::ChangesRows) return;
  findings.error(where, std::string("does not change rows (it ") + kindText(kind) + "): " + command,
                 fix);
}

void checkClearAll(const QueryDef& query, QueryKind kind, const std::string& where,
                   const EngineTerms& terms, Findings& findings) {
  const char* fix = "make it an UPDATE that clears the family's installed flags";
  checkChangesRows(kind, where, "update-algs --clear does not clear the flags", fix, findings);
  if (const int count = query.parameterCount(); count != 0) {
    findings.error(where, "takes " + parameters(count) + ", which update-algs --clear does not set",
                   terms.removeParameters);
  }
}

void checkSetFlag(const QueryDef& query, QueryKind kind, const std::string& where,
                  const EngineTerms& terms, Findings& findings) {
  checkChangesRows(kind, where, "update-algs does not set the flags", terms.setFlagQuery, findings);
  if (const int count = query.parameterCount(); count != 1) {
    findings.error(where,
                   "takes " + parameters(count) +
                       ", but update-algs sets exactly one, the upper-cased file name",
                   terms.oneParameter);
  }
}

enum class Role { HighestSysVer, ClearAll, SetFlag };

// Where the engine cannot tell a missing query from one that does not prepare, both fixes.
std::string openFix(const QueryPlace& place, const char* name) {
  if (!place.hasQuery) {
    return std::string(place.terms.missingQuery) + "; if it is there, " + place.terms.mendQuery;
  }
  return place.hasQuery(name) ? place.terms.mendQuery : place.terms.missingQuery;
}

// Whether the query passed its checks.
bool checkQuery(const QueryPlace& place, Role role, const char* name, Findings& findings) {
  const std::string where = storedQueryPlace(place.family, name);
  const int errorsBefore = findings.count(Severity::Error);
  try {
    QueryDef query(place.db);
    query.open(name);
    const QueryKind kind = query.kind();
    if (kind == QueryKind::ReachesOutside) {
      findings.error(where,
                     "reaches outside the database (it attaches or detaches a database, or passes "
                     "its text to another engine)",
                     "work on this database's own tables alone");
      return false;
    }
    switch (role) {
      case Role::HighestSysVer:
        checkHighestSysVer(place.db, query, kind, where, place.terms, findings);
        break;
      case Role::ClearAll:
        checkClearAll(query, kind, where, place.terms, findings);
        break;
      default:
        checkSetFlag(query, kind, where, place.terms, findings);
        break;
    }
  } catch (const database::DatabaseException& failure) {
    findings.error(where, "fails: " + failure.description(), openFix(place, name));
  }
  return findings.count(Severity::Error) == errorsBefore;
}

}  // namespace

std::string storedQueryPlace(int family, const char* name) {
  return "family " + std::to_string(family) + ", stored query \"" + std::string(name) + "\"";
}

UpdateQueries checkFamilyQueries(const QueryPlace& place) {
  const database::FamilyQueries names = database::equipmentFamilyQueries(place.family);
  checkQuery(place, Role::HighestSysVer, names.highestSysVer, place.findings);
  UpdateQueries passed;
  if (checkQuery(place, Role::ClearAll, names.clearAll, place.findings)) {
    passed.clearAll = names.clearAll;
  }
  if (checkQuery(place, Role::SetFlag, names.setFlag, place.findings)) {
    passed.setFlag = names.setFlag;
  }
  return passed;
}

}  // namespace vantrel::inspect
