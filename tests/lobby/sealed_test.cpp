// Sealed lobby messages: the key schedule, the keystream, sealing and
// opening, and the replay cache.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/lobby/sealed_message.h"
#include "net/lobby/secure_random.h"
#include "runtime/core/sha256.h"

namespace {

std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}
std::vector<uint8_t> bytes(const std::string &s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::vector<uint8_t> digest(const std::vector<uint8_t> &in) {
  std::vector<uint8_t> out(32);
  sha256(in.data(), in.size(), out.data());
  return out;
}

SealedKeys keys_for(const char *code) {
  SealedKeys k;
  EXPECT_TRUE(sealed_derive_keys(code, strlen(code), &k));
  return k;
}

// The derivation written out once more from its description: both players
// must arrive at the same bytes, so any change here breaks every peer.
TEST(SealedKeys, DerivationFollowsTheProtocol) {
  const std::string code = "EU-GOAL-123456";
  std::vector<uint8_t> d = digest(cat({bytes("zoltx-key1"), bytes(code)}));
  // Each round hashes the previous digest followed by the code again. The result is the encryption
  // key, and the MAC key and topic id are hashed from it under labels of their own, so all three
  // depend on every round.
  for (int i = 0; i < 20000; i++) d = digest(cat({d, bytes(code)}));
  const std::vector<uint8_t> mac = digest(cat({bytes("zoltx-mac1"), d}));
  const std::vector<uint8_t> topic = digest(cat({bytes("zoltx-topic1"), d}));

  const SealedKeys k = keys_for(code.c_str());
  EXPECT_EQ(0, memcmp(k.key, d.data(), 32));
  EXPECT_EQ(0, memcmp(k.mac_key, mac.data(), 32));
  // Only the first 12 of the 32 digest bytes name the topic, which gives 24 hex digits and a
  // terminator: the 25 characters below.
  EXPECT_EQ(0, memcmp(k.topic_id, topic.data(), 12));
  char hex[25];
  sealed_topic_hex(&k, hex);
  char expect[25];
  // Each call writes two digits and a terminator, which the next call overwrites; the last one
  // ends the string.
  for (int i = 0; i < 12; i++) snprintf(expect + 2 * i, 3, "%02x", topic[i]);
  EXPECT_STREQ(hex, expect);
}

TEST(SealedKeys, CaseMattersAndEmptyOrOverlongCodesAreRefused) {
  const SealedKeys upper = keys_for("EU-GOAL-123456"), lower = keys_for("eu-goal-123456");
  EXPECT_NE(0, memcmp(upper.key, lower.key, 32));
  EXPECT_NE(0, memcmp(upper.topic_id, lower.topic_id, 12));
  SealedKeys k;
  EXPECT_FALSE(sealed_derive_keys("", 0, &k));
  const std::string long_code(SEALED_CODE_MAX + 1, 'A');
  EXPECT_FALSE(sealed_derive_keys(long_code.c_str(), long_code.size(), &k));
}

// A 33-byte message takes block 0 whole and the first byte of block 1, whose
// counter is 00 00 00 01.
TEST(SealedKeystream, CounterBlocksBigEndian) {
  const SealedKeys k = keys_for("ASIA-WOLF-000001");
  const std::vector<uint8_t> nonce = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<uint8_t> buf(33, 0);
  // XOR over zeros leaves the bare keystream in the buffer, so it can be compared with the digests
  // directly.
  sealed_keystream_xor(k.key, nonce.data(), buf.data(), buf.size());
  const std::vector<uint8_t> key(k.key, k.key + 32);
  const std::vector<uint8_t> b0 = digest(cat({key, nonce, {0, 0, 0, 0}}));
  const std::vector<uint8_t> b1 = digest(cat({key, nonce, {0, 0, 0, 1}}));
  EXPECT_EQ(std::vector<uint8_t>(buf.begin(), buf.begin() + 32), b0);
  EXPECT_EQ(buf[32], b1[0]);
  sealed_keystream_xor(k.key, nonce.data(), buf.data(), buf.size());  // the same call opens
  EXPECT_EQ(buf, std::vector<uint8_t>(33, 0));
}

TEST(SealedMessage, SealsAndOpensEverySize) {
  // A payload is a 12-byte nonce, the sealed kind byte and data, and a 16-byte tag: 29 bytes more
  // than the data. With 19 bytes of data the tag's hash input is 32 + 12 + 1 + 19 = 64 bytes,
  // exactly one SHA-256 block, and 20 goes one past it.
  const SealedKeys k = keys_for("EU-GOAL-123456");
  uint8_t payload[SEALED_MAX_PAYLOAD], data[SEALED_MAX_DATA], got[SEALED_MAX_DATA];
  for (size_t i = 0; i < sizeof data; i++) data[i] = (uint8_t)(i * 7 + 3);
  for (size_t n : {0, 1, 13, 19, 20, 51, 2303, 2304}) {
    const int len = sealed_seal(&k, 'S', data, n, payload);
    ASSERT_EQ(len, (int)(29 + n));
    // The tag is the first 16 bytes of SHA-256(MAC key || nonce || ciphertext).
    const std::vector<uint8_t> mac(k.mac_key, k.mac_key + 32);
    // The hash covers everything before the tag, nonce included, so changing the nonce breaks the
    // tag as surely as changing the ciphertext.
    const std::vector<uint8_t> tag = digest(cat({mac, std::vector<uint8_t>(payload, payload + len - 16)}));
    EXPECT_EQ(0, memcmp(payload + len - 16, tag.data(), 16)) << n;
    uint8_t kind = 0;
    ASSERT_EQ(sealed_open(&k, payload, (size_t)len, &kind, got), (int)n);
    EXPECT_EQ(kind, 'S');
    EXPECT_EQ(0, memcmp(got, data, n));
  }
  EXPECT_EQ(sealed_seal(&k, 'S', data, SEALED_MAX_DATA + 1, payload), -1);
}

TEST(SealedMessage, EveryFlippedBitAndEveryImpossibleLengthIsDropped) {
  const SealedKeys k = keys_for("EU-GOAL-123456");
  uint8_t payload[SEALED_MAX_PAYLOAD], got[SEALED_MAX_DATA], kind = 0;
  const int len = sealed_seal(&k, 'H', (const uint8_t *)"1.0.0-54344cb", 13, payload);
  ASSERT_EQ(len, 42);
  // All 42 bytes are tried, 336 bits across nonce, ciphertext and tag. Each flip is undone before
  // the next, so every refusal is owed to a single bit, and the open after the loop proves the
  // payload is whole again.
  for (int bit = 0; bit < len * 8; bit++) {
    payload[bit / 8] ^= (uint8_t)(1 << (bit % 8));
    EXPECT_EQ(sealed_open(&k, payload, (size_t)len, &kind, got), -2) << "bit " << bit;
    payload[bit / 8] ^= (uint8_t)(1 << (bit % 8));
  }
  EXPECT_EQ(sealed_open(&k, payload, (size_t)len, &kind, got), 13);
  // Another code's keys do not open it either.
  const SealedKeys other = keys_for("EU-GOAL-123457");
  EXPECT_EQ(sealed_open(&other, payload, (size_t)len, &kind, got), -2);
  static uint8_t big[SEALED_MAX_PAYLOAD + 1];
  // 28 bytes hold a nonce and a tag but no kind, one less than the smallest message. Impossible
  // lengths answer -1, which keeps them apart from the -2 of a tag that does not match.
  EXPECT_EQ(sealed_open(&k, payload, 28, &kind, got), -1);
  EXPECT_EQ(sealed_open(&k, big, sizeof big, &kind, got), -1);
}

TEST(SealedMessage, TwoSealsOfTheSameMessageDiffer) {
  const SealedKeys k = keys_for("EU-GOAL-123456");
  uint8_t a[SEALED_MAX_PAYLOAD], b[SEALED_MAX_PAYLOAD];
  // A message may consist of its kind alone: null data is accepted with a length of 0.
  ASSERT_EQ(sealed_seal(&k, 'W', nullptr, 0, a), 29);
  ASSERT_EQ(sealed_seal(&k, 'W', nullptr, 0, b), 29);
  // The nonce is drawn anew for each seal. If it repeated under one key, both messages would be
  // XORed with the same keystream.
  EXPECT_NE(0, memcmp(a, b, SEALED_NONCE_SIZE));
  EXPECT_NE(0, memcmp(a, b, 29));
}

// Without the secure source there is no nonce, and without a nonce no seal:
// never a guessable one.
TEST(SealedMessage, NoSecureRandomNoSeal) {
  const SealedKeys k = keys_for("EU-GOAL-123456");
  // The source is replaced for the whole program, so it has to be put back before anything else
  // seals. The check in between is an EXPECT, which lets the test reach that line even when it
  // fails.
  secure_random_set_source([](void *, size_t) { return false; });
  uint8_t payload[SEALED_MAX_PAYLOAD];
  EXPECT_EQ(sealed_seal(&k, 'H', (const uint8_t *)"x", 1, payload), -2);
  secure_random_set_source(nullptr);
  EXPECT_EQ(sealed_seal(&k, 'H', (const uint8_t *)"x", 1, payload), 30);
}

TEST(SealedNonceCache, SeesReplaysAndForgetsTheOldestWhenFull) {
  static SealedNonceCache cache;
  sealed_nonce_cache_clear(&cache);
  uint8_t nonce[SEALED_NONCE_SIZE] = {};
  // Every nonce is built in the same buffer, so the cache must keep the bytes and not the pointer;
  // otherwise all its entries would change together.
  auto nonce_of = [&](uint32_t i) {
    memcpy(nonce, &i, sizeof i);
    return nonce;
  };
  EXPECT_FALSE(sealed_nonce_cache_check_add(&cache, nonce_of(0)));
  EXPECT_TRUE(sealed_nonce_cache_check_add(&cache, nonce_of(0)));
  for (uint32_t i = 1; i < SEALED_NONCE_CACHE; i++) EXPECT_FALSE(sealed_nonce_cache_check_add(&cache, nonce_of(i)));
  // Nonce 0 and the loop's nonces fill every place. Finding 0 here does not renew it: it stays the
  // oldest and is the one to go when the next new nonce comes in.
  EXPECT_TRUE(sealed_nonce_cache_check_add(&cache, nonce_of(0)));                    // still held: exactly full
  EXPECT_FALSE(sealed_nonce_cache_check_add(&cache, nonce_of(SEALED_NONCE_CACHE)));  // pushes 0 out
  // This check misses and thereby adds 0 again, which pushes out the next oldest; the newest nonce
  // must survive that.
  EXPECT_FALSE(sealed_nonce_cache_check_add(&cache, nonce_of(0)));
  EXPECT_TRUE(sealed_nonce_cache_check_add(&cache, nonce_of(SEALED_NONCE_CACHE)));
}

}  // namespace
