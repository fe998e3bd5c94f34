/*
 * Pins the sentence that each file error code turns into, both through the exception object and
 * through the describing function alone.
 */
#include "frame/exceptions.h"

#include <gtest/gtest.h>

namespace vantrel::frame {
namespace {

namespace error = platform::error;

TEST(FileException, DescribesEachCauseWithTheFileName) {
  const struct {
    platform::ErrorCode cause;
    const char* expected;
  } cases[] = {
      {error::kFileNotFound, "C:\\db.mdb was not found."},
      {error::kPathNotFound, "C:\\db.mdb contains an invalid path."},
      {error::kTooManyOpenFiles,
       "C:\\db.mdb could not be opened because there are too many open files."},
      {error::kAccessDenied, "Access to C:\\db.mdb was denied."},
      {error::kSharingViolation, "A sharing violation occurred while accessing C:\\db.mdb."},
      {error::kLockViolation, "A locking violation occurred while accessing C:\\db.mdb."},
      {error::kGeneralFailure, "An unknown error occurred while accessing C:\\db.mdb."},
      {1234, "An unknown error occurred while accessing C:\\db.mdb."},
  };
  // The last code, 1234, has no sentence of its own and must fall back to the one for a general
  // failure, while cause() still returns 1234 unchanged.
  for (const auto& c : cases) {
    const FileException failure(c.cause, "C:\\db.mdb");
    EXPECT_EQ(failure.description(), c.expected);
    EXPECT_EQ(failure.cause(), c.cause);
  }
}

// The name itself holds the placeholder, so a second round of substitution would spoil it.
TEST(FileException, NameWithPercentOneIsInsertedOnce) {
  EXPECT_EQ(describeFileError(error::kFileNotFound, "%1.db"), "%1.db was not found.");
}

}  // namespace
}  // namespace vantrel::frame
