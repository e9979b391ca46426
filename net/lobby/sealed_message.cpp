/*
 * Derives a session's keys from the invite code and uses them to seal and open single messages,
 * with SHA-256 as the only primitive. It keeps no state of its own: keys and seen nonces live in
 * structures the caller owns, so the keys must be derived and the nonce cache cleared before
 * messages flow. Sealing enciphers first and then tags the ciphertext; opening checks the tag
 * before it deciphers anything. The signalling code asks the nonce cache only after a message has
 * opened, so a forged one never takes up an entry.
 */
#include "net/lobby/sealed_message.h"

#include <cstring>

#include "net/lobby/secure_random.h"
#include "runtime/core/sha256.h"

namespace {

// The three labels mixed into the derivation; fixed bytes of the protocol.
const uint8_t kKeyLabel[10] = {'z', 'o', 'l', 't', 'x', '-', 'k', 'e', 'y', '1'};
const uint8_t kMacLabel[10] = {'z', 'o', 'l', 't', 'x', '-', 'm', 'a', 'c', '1'};
const uint8_t kTopicLabel[12] = {'z', 'o', 'l', 't', 'x', '-', 't', 'o', 'p', 'i', 'c', '1'};

// SHA-256 of a || b.
void sha256_pair(const uint8_t *a, size_t a_len, const uint8_t *b, size_t b_len, uint8_t out[32]) {
  // Lengths are not checked here: callers pass at most 32 bytes as `a` and at most
  // SEALED_MAX_PAYLOAD as `b`.
  uint8_t buf[32 + SEALED_MAX_PAYLOAD];
  memcpy(buf, a, a_len);
  memcpy(buf + a_len, b, b_len);
  sha256(buf, a_len + b_len, out);
}

// The tag over nonce || ciphertext (the payload without its tag).
void seal_tag(const SealedKeys *keys, const uint8_t *body, size_t len, uint8_t out[32]) {
  sha256_pair(keys->mac_key, sizeof keys->mac_key, body, len, out);
}

}  // namespace

bool sealed_derive_keys(const char *code, size_t len, SealedKeys *out) {
  if (!code || !out || len == 0 || len > SEALED_CODE_MAX) return false;
  const uint8_t *c = (const uint8_t *)code;
  uint8_t d[32];
  sha256_pair(kKeyLabel, sizeof kKeyLabel, c, len, d);
  uint8_t buf[32 + SEALED_CODE_MAX];
  // The code stays behind the digest for all rounds; each round replaces only the first 32 bytes.
  memcpy(buf + 32, c, len);
  for (int i = 0; i < SEALED_KEY_ROUNDS; i++) {
    memcpy(buf, d, 32);
    sha256(buf, 32 + len, d);
  }
  memcpy(out->key, d, 32);
  sha256_pair(kMacLabel, sizeof kMacLabel, out->key, 32, out->mac_key);
  uint8_t t[32];
  sha256_pair(kTopicLabel, sizeof kTopicLabel, out->key, 32, t);
  memcpy(out->topic_id, t, SEALED_TOPIC_ID_SIZE);
  return true;
}

void sealed_topic_hex(const SealedKeys *keys, char out[2 * SEALED_TOPIC_ID_SIZE + 1]) {
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < SEALED_TOPIC_ID_SIZE; i++) {
    out[2 * i] = kHex[keys->topic_id[i] >> 4];
    out[2 * i + 1] = kHex[keys->topic_id[i] & 15];
  }
  out[2 * SEALED_TOPIC_ID_SIZE] = '\0';
}

void sealed_keystream_xor(const uint8_t key[32], const uint8_t nonce[SEALED_NONCE_SIZE], uint8_t *buf, size_t len) {
  uint8_t in[48], block[32];
  memcpy(in, key, 32);
  memcpy(in + 32, nonce, SEALED_NONCE_SIZE);
  // With len 40, block 0 covers bytes 0 to 31 and block 1 the last 8, so n is 8 there.
  for (size_t at = 0, j = 0; at < len; at += 32, j++) {
    in[44] = (uint8_t)(j >> 24);
    in[45] = (uint8_t)(j >> 16);
    in[46] = (uint8_t)(j >> 8);
    in[47] = (uint8_t)j;
    sha256(in, sizeof in, block);
    const size_t n = len - at < 32 ? len - at : 32;
    for (size_t i = 0; i < n; i++) buf[at + i] ^= block[i];
  }
}

int sealed_seal(const SealedKeys *keys, uint8_t kind, const uint8_t *data, size_t n, uint8_t *out) {
  if (n > SEALED_MAX_DATA || (n && !data)) return -1;
  if (!secure_random(out, SEALED_NONCE_SIZE)) return -2;
  uint8_t *text = out + SEALED_NONCE_SIZE;
  text[0] = kind;
  if (n) memcpy(text + 1, data, n);
  sealed_keystream_xor(keys->key, out, text, n + 1);
  const size_t body = SEALED_NONCE_SIZE + 1 + n;
  uint8_t tag[32];
  // Must follow the encryption, since the tag covers the ciphertext. For n = 100, body is 113 and
  // the result 129.
  seal_tag(keys, out, body, tag);
  memcpy(out + body, tag, SEALED_TAG_SIZE);
  return (int)(body + SEALED_TAG_SIZE);
}

int sealed_open(const SealedKeys *keys, const uint8_t *payload, size_t len, uint8_t *kind, uint8_t *data) {
  // The lower bound leaves at least the kind byte to read; the upper one keeps n within `text`
  // (2,333 - 16 - 12 = 2,305).
  if (!payload || len < SEALED_MIN_PAYLOAD || len > SEALED_MAX_PAYLOAD) return -1;
  const size_t body = len - SEALED_TAG_SIZE;
  uint8_t tag[32];
  seal_tag(keys, payload, body, tag);
  // Every byte is compared whatever the earlier ones gave, so the time taken
  // says nothing about how much of a forged tag was right.
  uint8_t diff = 0;
  for (int i = 0; i < SEALED_TAG_SIZE; i++) diff |= (uint8_t)(tag[i] ^ payload[body + i]);
  // Returns before `kind` and `data` are written, so both keep their old values on failure.
  if (diff != 0) return -2;
  uint8_t text[1 + SEALED_MAX_DATA];
  const size_t n = body - SEALED_NONCE_SIZE;
  memcpy(text, payload + SEALED_NONCE_SIZE, n);
  sealed_keystream_xor(keys->key, payload, text, n);
  *kind = text[0];
  if (n > 1) memcpy(data, text + 1, n - 1);
  return (int)(n - 1);
}

// Old nonce bytes may stay, as lookups read only the first `count` entries.
void sealed_nonce_cache_clear(SealedNonceCache *cache) {
  cache->count = 0;
  cache->next = 0;
}

bool sealed_nonce_cache_check_add(SealedNonceCache *cache, const uint8_t nonce[SEALED_NONCE_SIZE]) {
  for (int i = 0; i < cache->count; i++)
    if (memcmp(cache->nonce[i], nonce, SEALED_NONCE_SIZE) == 0) return true;
  memcpy(cache->nonce[cache->next], nonce, SEALED_NONCE_SIZE);
  // While the cache fills, `next` equals `count`; after entry 1,023 it wraps to 0, where the
  // oldest nonce lies, and `count` stays at 1,024.
  cache->next = (cache->next + 1) % SEALED_NONCE_CACHE;
  if (cache->count < SEALED_NONCE_CACHE) cache->count++;
  return false;
}
