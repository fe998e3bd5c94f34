/*
 * Ties a VARIANT to a C++ lifetime, so that strings and objects inside it are released exactly
 * once, also when it sits in a vector that grows.
 */
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <utility>

namespace fake_dao {

// A VARIANT that clears itself.
class OwnedVariant {
 public:
  OwnedVariant() { VariantInit(&value_); }
  OwnedVariant(const OwnedVariant&) = delete;
  OwnedVariant& operator=(const OwnedVariant&) = delete;
  // The bits are taken over without VariantCopy; resetting the source to VT_EMPTY keeps its
  // destructor from freeing them too.
  OwnedVariant(OwnedVariant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  OwnedVariant& operator=(OwnedVariant&& other) noexcept {
    std::swap(value_, other.value_);
    return *this;
  }
  ~OwnedVariant() { VariantClear(&value_); }

  VARIANT& get() { return value_; }
  [[nodiscard]] const VARIANT& get() const { return value_; }

 private:
  VARIANT value_;
};

}  // namespace fake_dao
