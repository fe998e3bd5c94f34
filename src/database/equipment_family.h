#pragma once

namespace vantrel::database {

// The stored queries that one family of programming equipment names.
struct FamilyQueries {
  const char* highestSysVer = "";
  const char* clearAll = "";
  const char* setFlag = "";
};

// The queries of families 0, 1 and 2; empty names for any other value, which the engine
// then fails to find.
FamilyQueries equipmentFamilyQueries(int family);

}  // namespace vantrel::database
