#pragma once

#include <span>
#include <string>
#include <vector>

#include "dispatch_object.h"

namespace fake_dao {

// A collection: Item, its default member, by number from 0 or by name, and Count.
class CollectionObject : public DispatchObject {
 protected:
  // The names of the items in their order; raises when the collection's owner is closed.
  [[nodiscard]] virtual std::vector<std::wstring> itemNames() const = 0;
  // A new object for the item that the arguments of Item choose among the names.
  [[nodiscard]] virtual IDispatch* item(const Args& args,
                                        const std::vector<std::wstring>& names) = 0;

  [[nodiscard]] std::span<const Member> members() const final;
  void call(std::size_t index, bool put, const Args& args, VARIANT& result) final;
};

}  // namespace fake_dao
