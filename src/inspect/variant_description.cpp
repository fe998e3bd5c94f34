/*
 * Words a field value by its variant type, so that a finding shows how the value is stored as well
 * as what it holds.
 */
#include "inspect/variant_description.h"

#include "database/variant_to_text.h"

namespace vantrel::inspect {

std::string describeValue(const database::Variant& value) {
  using namespace database;
  if (value.type == vt::kNull) return "null";
  if (value.type == vt::kBstr) return "the text \"" + value.text + "\"";
  if (value.type == vt::kI2) return "the 16-bit integer " + VariantToText(value);
  if (value.type == vt::kR4 || value.type == vt::kR8) return "the number " + VariantToText(value);
  // Other types are given by number. A kI4 would land here too, but the schema checks pass only
  // other types.
  return "a value of variant type " + std::to_string(value.type) + ": " + VariantToText(value);
}

}  // namespace vantrel::inspect
