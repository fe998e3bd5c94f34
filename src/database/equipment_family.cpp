/*
 * Turns an equipment family number into its stored query names by using it as an index into a
 * fixed table.
 */
#include "database/equipment_family.h"

#include <array>

namespace vantrel::database {

FamilyQueries equipmentFamilyQueries(int family) {
  static constexpr std::array<FamilyQueries, 3> kFamilies = {{
      {"KVQ_HighestSysVerHX", "ClrAllAlgInstalledFlagsQry", "SetAlgInstalledFlagQry"},
      {"KVQ_HighestSysVerMZ", "ClrAllAlgInstalledFlagsMZQry", "SetAlgInstalledFlagMZQry"},
      {"KVQ_HighestSysVerWQ", "ClrAllAlgInstalledFlagsWQQry", "SetAlgInstalledFlagWQQry"},
  }};
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (family < 0 || family >= static_cast<int>(kFamilies.size())) return {};
  return kFamilies[static_cast<std::size_t>(family)];
}

}  // namespace vantrel::database
