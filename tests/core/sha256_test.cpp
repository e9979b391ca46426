/*
 * Compares the one-call SHA-256 function with fixed digests, for short messages at the padding
 * edges and for one long message. Each raw digest is turned into hex text first, so a failure
 * shows both values in readable form.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/core/sha256.h"

// The high half of each byte comes first and the letters are lower case, as in the expected
// strings.
static std::string hex(const uint8_t d[32]) {
  static const char *digits = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; i++) {
    s += digits[d[i] >> 4];
    s += digits[d[i] & 15];
  }
  return s;
}

TEST(Sha256, KnownDigests) {
  // Padding needs one marker byte and eight length bytes: 55 + 9 = 64 fills one block exactly,
  // while 56 + 9 = 65 spills into a second.
  struct Case {
    std::string msg;
    const char *digest;
  };
  // The FIPS examples, and messages around the one/two padding block edge
  // (55/56 bytes) and the block edge (63/64/65 bytes).
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
      {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
  };
  for (const Case &c : cases) {
    uint8_t d[32];
    sha256(c.msg.data(), c.msg.size(), d);
    EXPECT_EQ(hex(d), c.digest) << "length " << c.msg.size();
  }
}

TEST(Sha256, MillionA) {
  // 1,000,000 is 15,625 * 64, so the message ends on a block edge and the padding takes a block of
  // its own.
  std::string m(1000000, 'a');
  uint8_t d[32];
  sha256(m.data(), m.size(), d);
  EXPECT_EQ(hex(d), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}
