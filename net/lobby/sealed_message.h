// Sealed lobby messages. Every lobby message crosses a public MQTT broker, so
// each is enciphered and authenticated with keys that only the holders of the
// invite code can derive, built from SHA-256 alone:
//
//   key      = SHA-256 stretched 20,000 times over the invite code
//   MAC key  = SHA-256(MAC label || key)
//   topic id = first 12 bytes of SHA-256(topic label || key)
//
// A sealed message (the whole MQTT PUBLISH payload) is
//   nonce (12) | ciphertext of kind byte + n data bytes (1 + n) | tag (16)
// with the ciphertext made by XOR with SHA-256(key || nonce || counter) blocks
// and the tag the first 16 bytes of SHA-256(MAC key || nonce || ciphertext).
// Both players must speak exactly this, so none of it may change.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  SEALED_NONCE_SIZE = 12,
  SEALED_TAG_SIZE = 16,
  SEALED_MAX_DATA = 2304,                                        // n
  SEALED_MIN_PAYLOAD = SEALED_NONCE_SIZE + 1 + SEALED_TAG_SIZE,  // 29
  SEALED_MAX_PAYLOAD = SEALED_MIN_PAYLOAD + SEALED_MAX_DATA,     // 2,333
  SEALED_KEY_ROUNDS = 20000,
  SEALED_TOPIC_ID_SIZE = 12,
  SEALED_CODE_MAX = 128,  // longest invite code the derivation takes
};

// The material derived from one invite code, kept for a whole session.
struct SealedKeys {
  uint8_t key[32];
  uint8_t mac_key[32];
  uint8_t topic_id[SEALED_TOPIC_ID_SIZE];
};

// Derives key, MAC key and topic id from the code's bytes (no terminator).
// False for an empty code or one longer than SEALED_CODE_MAX bytes.
bool sealed_derive_keys(const char *code, size_t len, SealedKeys *out);

// The topic id as 24 lower-case hexadecimal digits and a terminator.
void sealed_topic_hex(const SealedKeys *keys, char out[2 * SEALED_TOPIC_ID_SIZE + 1]);

// XORs `len` bytes in place with the keystream of this key and nonce: block j
// is SHA-256(key || nonce || j big-endian), byte i takes byte i mod 32 of
// block i div 32. The same call seals and opens.
void sealed_keystream_xor(const uint8_t key[32], const uint8_t nonce[SEALED_NONCE_SIZE], uint8_t *buf, size_t len);

// Seals kind + data into `out` (room for SEALED_MAX_PAYLOAD bytes) with a
// fresh nonce from the secure random source. Returns the payload length
// (29 + n), -1 when n exceeds SEALED_MAX_DATA and -2 when no secure nonce
// could be had (the message is never sent with a weak one).
int sealed_seal(const SealedKeys *keys, uint8_t kind, const uint8_t *data, size_t n, uint8_t *out);

// Verifies and opens a payload of `len` bytes. On success writes the kind and
// the len - 29 data bytes (at most SEALED_MAX_DATA) and returns their count;
// -1 for an impossible length, -2 for a tag that does not verify. The tag is
// compared in constant time.
int sealed_open(const SealedKeys *keys, const uint8_t *payload, size_t len, uint8_t *kind, uint8_t *data);

// Nonces seen in one session, so that a message captured from the broker and
// sent again is dropped. The oldest entry makes way once the cache is full,
// far beyond what one lobby session exchanges.
enum { SEALED_NONCE_CACHE = 1024 };
struct SealedNonceCache {
  uint8_t nonce[SEALED_NONCE_CACHE][SEALED_NONCE_SIZE];
  int count;
  int next;
};
void sealed_nonce_cache_clear(SealedNonceCache *cache);
// True when the nonce was already in the cache (a replay); otherwise adds it.
bool sealed_nonce_cache_check_add(SealedNonceCache *cache, const uint8_t nonce[SEALED_NONCE_SIZE]);
