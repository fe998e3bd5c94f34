/*
 * Serves Count and Item from a list of names fetched anew at each call. Members are known by their
 * position in the table, so the enum must keep the table's order.
 */
#include "collection_object.h"

namespace fake_dao {
namespace {

enum : std::size_t { kItem, kCount };

}  // namespace

std::span<const Member> CollectionObject::members() const {
  static const Member table[] = {
      {L"Item", Kind::Property, {L"Index"}, true},
      {L"Count", Kind::Property},
  };
  return table;
}

void CollectionObject::call(std::size_t index, bool, const Args& args, VARIANT& result) {
  const std::vector<std::wstring> names = itemNames();
  if (index == kCount) return returnLong(result, static_cast<long>(names.size()));
  returnObject(result, item(args, names));
}

}  // namespace fake_dao
