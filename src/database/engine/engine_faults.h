#pragma once

#include <string>

#include "frame/seam.h"

namespace vantrel::database {

// Faults that tests make the engines meet, installed as the platform is. The engines call
// the hooks of whatever is installed; without a guard they do nothing.
class EngineFaults {
 public:
  EngineFaults() = default;
  EngineFaults(const EngineFaults&) = delete;
  EngineFaults& operator=(const EngineFaults&) = delete;
  virtual ~EngineFaults() = default;

  // Before every statement is prepared, with its text; it may throw to stand for an
  // engine fault of any class.
  virtual void beforePrepare(const std::string& /*sql*/) {}
};

EngineFaults& currentEngineFaults();

// Installs faults for the guard's lifetime.
using ScopedEngineFaults = frame::Seam<EngineFaults>::Guard;

}  // namespace vantrel::database
