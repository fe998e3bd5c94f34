#include "utilities/find_byte.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace vantrel::utilities {
namespace {

// Every size around the scan's steps of 16 and 64 bytes, every start alignment, the byte
// wanted at every place or nowhere, and a second one after it: the first one is the answer.
TEST(FindByte, AgreesWithMemchrAtEveryPlaceAndAlignment) {
  for (const unsigned char wanted :
       {static_cast<unsigned char>('Q'), static_cast<unsigned char>(0xFF)}) {
    std::vector<unsigned char> storage(16 + 200, 'a');
    for (std::size_t align = 0; align < 16; ++align) {
      for (std::size_t size = 0; size <= 200; ++size) {
        unsigned char* text = storage.data() + align;
        for (std::size_t at = 0; at <= size; ++at) {
          std::memset(storage.data(), 'a', storage.size());
          if (at < size) text[at] = wanted;
          if (at + 7 < size) text[at + 7] = wanted;
          // A byte just past the end must not count.
          text[size] = wanted;
          const void* expected = std::memchr(text, wanted, size);
          ASSERT_EQ(findByte(text, wanted, size), expected)
              << "size " << size << " at " << at << " alignment " << align;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::utilities
