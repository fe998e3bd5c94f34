#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace vantrel::test {

// Checks after each test that the engine left nothing behind: no open database, no
// memory of SQLite's still held (a connection or statement holds some), no descriptor.
// Then shuts the engine down, so that every test starts without it.
class EngineTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The example schema database in the test's folder.
  std::string example();

  TempDir dir;

 private:
  std::int64_t memoryBefore_ = 0;
  std::optional<std::size_t> descriptorsBefore_;
};

}  // namespace vantrel::test
