/*
 * Opening a Jet file where its engine is not available must fail with a message that names the
 * file and the reason, and must leave the Database closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "database/engine/database.h"
#include "support/engine_fixture.h"

namespace vantrel::database {
namespace {

class JetUnavailable : public test::EngineTest {};

TEST_F(JetUnavailable, JetFileFailsSayingItsEngineIsOnWindowsOnly) {
  const std::string path = jetExample();
  Database db;
  EXPECT_EQ(test::failureOf([&] { db.open(path, OpenMode::ReadOnly); }),
            "Cannot open the database '" + path +
                "': it is a Jet database, and the engine for those is available on Windows "
                "only.");
  EXPECT_FALSE(db.isOpen());
}

}  // namespace
}  // namespace vantrel::database
