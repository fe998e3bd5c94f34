/*
 * Fills a string with uniform picks from the alphabet, which must not be empty, as size() - 1
 * would wrap.
 */
#include "utilities/random_text.h"

namespace vantrel::test {

std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t size) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text(size, '\0');
  for (char& c : text) c = alphabet[pick(random)];
  return text;
}

}  // namespace vantrel::test
