/*
 * Runs fixed texts and keys through EncryptString and DecryptString and compares the results with
 * recorded hexadecimal forms. The keys are shorter than, as long as and longer than the texts, and
 * some hold bytes above 0x7F. Both directions write into guarded buffers, so the comparison also
 * covers the terminating zero and the bytes after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/guarded_output.h"
#include "vantrel.h"

namespace vantrel {
namespace {

using test::GuardedOutput;

// Frozen scrambled forms: stored texts must unscramble the same in every later version and
// on every platform. A change here breaks every text scrambled before it.
TEST(GoldenVectorsTest, ScrambledFormsNeverChange) {
  // The literal is split after \xE4 because a hex escape takes in as many hex digits as follow,
  // and the "fe" of "fer" would join it. \xF6 needs no split, since 'h' is not a hex digit.
  const std::string text64 =
      "Serial 4711-ABCD; owner K\xE4"
      "fer & S\xF6hne; valid until 2031-12-31 \xFF~";
  const struct {
    std::string text;
    std::string key;
    std::string scrambled;
  } cases[] = {
      {"Q", "k", "E5"},
      {"Q", "Key!", "A1"},
      {"Ok", "k", "28A3"},
      {"Ok", "Kv", "93F9"},
      {"Ok", "longer", "F627"},
      {"SN-0042", "abc", "4F22B40823B985"},
      {"SN-0042", "Vantrel", "CDAD72B00B0A14"},
      {"SN-0042", "\x01\x80\xFE key text", "FA7AB323DFB48F"},
      {text64, "short",
       "F917D6B581379D0B5E5FCC638D778E7FF1CA0E6F9B805FECDB782983C066047C"
       "8929D3D5FB0C696B497A7E450B366EC18E3DF6E7088BC426E40A0C23C74D0F73"},
      {text64, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/",
       "8B20C6F2FB3BEB4D526EEB416D96533542938578904455BF1FB074F0F11EB32E"
       "E157697FABF5546F5A8977FD05604524A0483E7C7EB3970543AD6354F4CA56CF"},
      {text64,
       "The caller's key, longer than the text it scrambles: "
       "\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0 and so on",
       "7135DD24B1D201770AF24A88C1896E1F93092AAD3F73DEDB8D8DC044CC258992"
       "62BE8FAEAFA44B9E8D0E05CF9287731F87D214631423012F43450BBC564D7B60"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scrambled);
    ASSERT_EQ(c.scrambled.size(), 2 * c.text.size());
    GuardedOutput scrambled(c.scrambled.size() + 1);
    EXPECT_EQ(EncryptString(c.text.c_str(), c.key.c_str(), scrambled.data()), 0);
    EXPECT_EQ(scrambled.contents(), scrambled.holding(c.scrambled));
    GuardedOutput restored(c.text.size() + 1);
    // Decrypts the recorded form rather than the output above, so this direction is tested even
    // when encryption has changed.
    EXPECT_EQ(DecryptString(c.scrambled.c_str(), c.key.c_str(), restored.data()), 0);
    EXPECT_EQ(restored.contents(), restored.holding(c.text));
  }
}

}  // namespace
}  // namespace vantrel
