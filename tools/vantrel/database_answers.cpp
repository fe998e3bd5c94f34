#include "database_answers.h"

#include <cstring>

#include <limits>
#include <vector>

#include "inspect/build_type_room.h"
#include "vantrel.h"

namespace vantrel::tool {

SchemaVersions readSchemaVersions(const std::string& db, bool build) {
  SchemaVersions out;
  if (!build) {
    out.result = GetDbVersionNumbers(db.c_str(), &out.major, &out.minor, &out.minHostMajor,
                                     &out.minHostMinor, nullptr);
    return out;
  }
  // The export takes no size for the build type, so its room comes from the data. Without
  // a room the export gets no buffer to write past.
  const std::optional<std::size_t> room = inspect::buildTypeRoom(db);
  std::vector<char> buildType(room.value_or(1), '\0');
  out.result = GetDbVersionNumbersV2(db.c_str(), &out.major, &out.minor, &out.buildVersion,
                                     room ? buildType.data() : nullptr, &out.minHostMajor,
                                     &out.minHostMinor, nullptr);
  if (room) out.buildType = std::string(buildType.data());
  return out;
}

MinSysVer readMinSysVer(const std::string& db, int family) {
  constexpr std::size_t kLargestRoom = std::numeric_limits<unsigned>::max() / 2;
  std::vector<char> text(256);
  for (;;) {
    const int result = GetAlgMinSysVer(db.c_str(), text.data(), static_cast<unsigned>(text.size()),
                                       family, nullptr);
    const std::size_t length = std::strlen(text.data());
    // A text that fills the room may have been cut.
    if (result != VANTREL_OK || length + 1 < text.size() || text.size() > kLargestRoom) {
      return {result, std::string(text.data(), length)};
    }
    text.assign(2 * text.size(), '\0');
  }
}

}  // namespace vantrel::tool
