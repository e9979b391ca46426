// Fuzz target for the sealed-message opener. A sealed payload is outside
// input (any PUBLISH on our topic), so opening must never read or write out
// of bounds, whatever the length, and must accept exactly what verifies.
//
// Input: odd first byte: the rest is opened as it stands (and must not open:
// nobody forges a tag by chance); even first byte: the rest gets a correct
// tag first, so the deciphering behind the check runs on every length, and
// what opens must seal back to the same bytes under the same nonce.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/lobby/sealed_message.h"
#include "net/lobby/secure_random.h"
#include "runtime/core/sha256.h"

static const char kCode[] = "ASIA-WOLF-000001";
static SealedKeys g_keys;
static uint8_t g_nonce[SEALED_NONCE_SIZE];

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  sealed_derive_keys(kCode, strlen(kCode), &g_keys);
  return 0;
}

// Hands out the nonce under test to the next seal.
static bool fixed_nonce(void *out, size_t len) {
  if (len != SEALED_NONCE_SIZE) return false;
  memcpy(out, g_nonce, len);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> payload(data + 1, data + size);
  uint8_t kind = 0;
  static uint8_t out[SEALED_MAX_DATA];
  if (data[0] & 1) {
    if (sealed_open(&g_keys, payload.data(), payload.size(), &kind, out) >= 0) abort();
    return 0;
  }
  if (payload.size() >= SEALED_TAG_SIZE) {
    std::vector<uint8_t> mac(g_keys.mac_key, g_keys.mac_key + 32);
    mac.insert(mac.end(), payload.begin(), payload.end() - SEALED_TAG_SIZE);
    uint8_t tag[32];
    sha256(mac.data(), mac.size(), tag);
    memcpy(payload.data() + payload.size() - SEALED_TAG_SIZE, tag, SEALED_TAG_SIZE);
  }
  const int n = sealed_open(&g_keys, payload.data(), payload.size(), &kind, out);
  const bool possible = payload.size() >= SEALED_MIN_PAYLOAD && payload.size() <= SEALED_MAX_PAYLOAD;
  if ((n >= 0) != possible) abort();
  if (n < 0) return 0;
  if ((size_t)n != payload.size() - SEALED_MIN_PAYLOAD) abort();
  memcpy(g_nonce, payload.data(), SEALED_NONCE_SIZE);
  secure_random_set_source(fixed_nonce);
  static uint8_t again[SEALED_MAX_PAYLOAD];
  const int len = sealed_seal(&g_keys, kind, out, (size_t)n, again);
  secure_random_set_source(nullptr);
  if (len != (int)payload.size() || memcmp(again, payload.data(), payload.size()) != 0) abort();
  return 0;
}
