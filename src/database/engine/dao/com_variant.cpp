/*
 * Builds VARIANT values by setting the type tag together with the union member it selects.
 */
#include "database/engine/dao/com_variant.h"

#include "database/engine/dao/bstr.h"

namespace vantrel::database::dao {

ComVariant ComVariant::text(std::string_view text) {
  Bstr owned(text);
  ComVariant result;
  result.value_.vt = VT_BSTR;
  // VariantClear in the result's destructor frees the string from here on, so the Bstr must give
  // it up.
  result.value_.bstrVal = owned.release();
  return result;
}

ComVariant ComVariant::integer(long value) {
  ComVariant result;
  result.value_.vt = VT_I4;
  result.value_.lVal = value;
  return result;
}

ComVariant ComVariant::boolean(bool value) {
  ComVariant result;
  result.value_.vt = VT_BOOL;
  result.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return result;
}

}  // namespace vantrel::database::dao
