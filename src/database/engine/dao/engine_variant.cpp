/*
 * Copies a DAO field value into the library's Variant, so the result does not depend on the
 * VARIANT's strings or arrays. The type code is copied first and then picks the one member to
 * fill; binary fields go through bytesOf, which copies the array's contents while it is locked.
 */
#include "database/engine/dao/engine_variant.h"

#include <cstdint>
#include <vector>

#include "database/engine/dao/bstr.h"
#include "database/engine/database_exception.h"

namespace vantrel::database::dao {
namespace {

std::vector<unsigned char> bytesOf(SAFEARRAY* array) {
  if (array == nullptr) return {};
  LONG lower = 0;
  // Starts one below lower so that unset bounds give a length of 0; for bounds 0 and 4 the length
  // is 4 - 0 + 1 = 5.
  LONG upper = -1;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    throw DatabaseException("The bytes of a binary field cannot be read.");
  }
  const auto* first = static_cast<const unsigned char*>(data);
  std::vector<unsigned char> bytes(first, first + (upper - lower + 1));
  SafeArrayUnaccessData(array);
  return bytes;
}

}  // namespace

Variant toEngineVariant(const VARIANT& value) {
  Variant result;
  result.type = value.vt;
  switch (value.vt) {
    case VT_I2:
      result.i2 = value.iVal;
      break;
    case VT_I4:
      result.i4 = value.lVal;
      break;
    case VT_R4:
      result.r4 = value.fltVal;
      break;
    case VT_R8:
      result.r8 = value.dblVal;
      break;
    case VT_CY:
      // The integer counts ten-thousandths, so 1.5 arrives as 15000.
      result.currency = value.cyVal.int64;
      break;
    case VT_DATE:
      result.date = value.date;
      break;
    case VT_BSTR:
      result.text = Bstr::toText(value.bstrVal);
      break;
    case VT_BOOL:
      result.boolean = value.boolVal;
      break;
    case VT_I1:
      result.i1 = static_cast<std::int8_t>(value.cVal);
      break;
    case VT_UI1:
      result.ui1 = value.bVal;
      break;
    case VT_UI2:
      result.ui2 = value.uiVal;
      break;
    case VT_ARRAY | VT_UI1:
      result.bytes = bytesOf(value.parray);
      break;
    // Null and empty values end here too, with only their type set.
    default:
      break;
  }
  return result;
}

}  // namespace vantrel::database::dao
