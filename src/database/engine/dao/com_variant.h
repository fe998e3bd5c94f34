/*
 * Keeps one VARIANT initialised from construction on, so that clearing it is valid at any time,
 * whatever it holds.
 */
#pragma once

#include <string_view>
#include <utility>

#include "database/engine/dao/com_api.h"

namespace vantrel::database::dao {

// A VARIANT, cleared with the holder.
class ComVariant {
 public:
  ComVariant() { VariantInit(&value_); }
  ComVariant(const ComVariant&) = delete;
  ComVariant& operator=(const ComVariant&) = delete;
  // The plain copy takes over any string or object reference; emptying the source keeps it from
  // being freed twice.
  ComVariant(ComVariant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
  ComVariant& operator=(ComVariant&& other) noexcept {
    // The old value is freed when the source is destroyed.
    std::swap(value_, other.value_);
    return *this;
  }
  ~ComVariant() { VariantClear(&value_); }

  static ComVariant text(std::string_view text);
  static ComVariant integer(long value);
  static ComVariant boolean(bool value);

  [[nodiscard]] const VARIANT& get() const { return value_; }
  // Cleared, for a function that fills it.
  VARIANT* put() {
    // Without this, the filling function would overwrite a held string and leak it.
    VariantClear(&value_);
    return &value_;
  }

 private:
  VARIANT value_;
};

}  // namespace vantrel::database::dao
