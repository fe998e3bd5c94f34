#pragma once

#include <initializer_list>

#include "database/engine/dao/com_ptr.h"
#include "database/engine/dao/com_variant.h"

namespace vantrel::database::dao {

// An automation object called late-bound, by member name, as a script would. Every
// failure raises (see raiseComFailure); the arguments are given in their declared order.
class Dispatch {
 public:
  Dispatch() = default;
  explicit Dispatch(ComPtr<IDispatch> object) : object_(std::move(object)) {}

  // A method; its result, empty for a method that gives none.
  ComVariant call(const wchar_t* name, std::initializer_list<const ComVariant*> args = {}) const;
  ComVariant get(const wchar_t* name, std::initializer_list<const ComVariant*> args = {}) const;
  void put(const wchar_t* name, const ComVariant& value,
           std::initializer_list<const ComVariant*> args = {}) const;

  // A method or a property that gives an object; anything else fails.
  Dispatch callObject(const wchar_t* name,
                      std::initializer_list<const ComVariant*> args = {}) const;
  Dispatch getObject(const wchar_t* name, std::initializer_list<const ComVariant*> args = {}) const;

  [[nodiscard]] bool isSet() const { return static_cast<bool>(object_); }
  void reset() noexcept { object_.reset(); }

 private:
  ComVariant invoke(const wchar_t* name, WORD flags, std::initializer_list<const ComVariant*> args,
                    const ComVariant* putValue) const;
  static Dispatch toObject(ComVariant&& value, const wchar_t* name);

  ComPtr<IDispatch> object_;
};

}  // namespace vantrel::database::dao
