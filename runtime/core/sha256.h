// SHA-256 in one call per buffer.
#pragma once
#include <cstddef>
#include <cstdint>

// Hashes `len` bytes at `data` (len 0 is the empty message) into out[32].
void sha256(const void *data, size_t len, uint8_t out[32]);
// The compression function over one 64-byte block.
void sha256_block(uint32_t state[8], const uint8_t block[64]);
