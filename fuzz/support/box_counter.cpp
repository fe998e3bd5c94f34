/*
 * Counts the library's message boxes and keeps the last text in one process-wide counter,
 * answering each with 0.
 */
#include "support/box_counter.h"

#include "vantrel.h"

namespace vantrel::fuzz {
namespace {

BoxCounter counter;

int countBox(void* /*owner*/, const char* text, const char* /*title*/, unsigned /*style*/) {
  ++counter.count;
  counter.lastText = text;
  return 0;
}

}  // namespace

BoxCounter& installBoxCounter() {
  VantrelSetMessageBoxFn(countBox);
  return counter;
}

}  // namespace vantrel::fuzz
