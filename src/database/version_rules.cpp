#include "database/version_rules.h"

#include <charconv>
#include <cstddef>
#include <cstdio>

#include "frame/assertion.h"
#include "vantrel.h"

namespace vantrel::database {

std::int32_t versionNumberOf(const Variant& value) {
  switch (value.type) {
    case vt::kI1:
      return value.i1;
    case vt::kUi1:
      return value.ui1;
    case vt::kI2:
      return value.i2;
    case vt::kUi2:
      return value.ui2;
    default:
      return value.i4;
  }
}

bool isIntegerVersion(const Variant& value) {
  switch (value.type) {
    case vt::kI1:
    case vt::kUi1:
    case vt::kI2:
    case vt::kUi2:
    case vt::kI4:
      return true;
    default:
      return false;
  }
}

// Each number is tested by itself: 9.0 is below the threshold, as is 8.128.
bool meetsBuildThreshold(int major, int minor) { return major >= 8 && minor >= 129; }

// Read without the process's locale, which may have a decimal comma.
double schemaVersionNumber(int major, int minor) {
  // Two ints of at most 11 characters each, the point and the zero: 24 bytes at most.
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%d.%d", major, minor);
  VANTREL_ASSERT(length > 0 && static_cast<std::size_t>(length) < sizeof text);
  double number = 0;
  std::from_chars(text, text + length, number);
  return number;
}

double versionGate(int family) {
  return family == VANTREL_FAMILY_MZ ? kMzVersionGate : kVersionGate;
}

bool passesVersionGate(int major, int minor, int family) {
  return schemaVersionNumber(major, minor) >= versionGate(family);
}

}  // namespace vantrel::database
