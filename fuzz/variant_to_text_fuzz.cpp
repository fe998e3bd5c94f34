// Any type code and value bits: VariantToText must give a text by the table's rules and
// never fail. Input: the type code (two bytes), eight value bytes, then the text's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "database/variant_to_text.h"
#include "support/check.h"
#include "support/input_fields.h"

namespace {

using vantrel::database::Variant;
namespace vt = vantrel::database::vt;

using vantrel::fuzz::check;

// Every value member gets the same bits, so each type code sees a value of its own.
Variant variantFrom(vantrel::fuzz::InputFields& fields) {
  Variant value;
  value.type =
      static_cast<vantrel::database::VarType>(fields.nextByte() | (fields.nextByte() << 8U));
  unsigned char bits[8];
  for (unsigned char& byte : bits) byte = fields.nextByte();
  std::memcpy(&value.i2, bits, sizeof value.i2);
  std::memcpy(&value.i4, bits, sizeof value.i4);
  std::memcpy(&value.r4, bits, sizeof value.r4);
  std::memcpy(&value.r8, bits, sizeof value.r8);
  std::memcpy(&value.currency, bits, sizeof value.currency);
  std::memcpy(&value.date, bits, sizeof value.date);
  std::memcpy(&value.boolean, bits, sizeof value.boolean);
  value.ui1 = bits[0];
  value.text = fields.rest();
  value.bytes.assign(value.text.begin(), value.text.end());
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vantrel::fuzz::InputFields fields(data, size);
  const Variant value = variantFrom(fields);
  const std::string text = vantrel::database::VariantToText(value);

  const unsigned code = value.type;
  if ((code & vt::kArray) != 0) {
    check(text.starts_with("Array of "));
  } else if ((code & vt::kByRef) != 0) {
    check(text.starts_with("Pointer to "));
  } else if (code > vt::kClsid) {
    check(text == "Fish");
  } else if (code == vt::kBool) {
    check(text == (value.boolean != 0 ? "TRUE" : "FALSE"));
  } else if (code == vt::kBstr) {
    check(text == value.text.substr(0, value.text.find('\0')));
  }
  return 0;
}
