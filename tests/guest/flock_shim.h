#pragma once

namespace vantrel::test {

// Makes every flock call of the process fail with the given errno, as a file system that
// cannot take the lock does; 0 gives the system's flock back.
void failFlockWith(int errnoValue);

}  // namespace vantrel::test
