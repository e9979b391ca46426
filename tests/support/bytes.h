// Little-endian byte writers shared by the tests: words into work RAM
// scenes and images, words, long addresses and calls appended to 65816
// code being assembled by hand, and words put at SNES addresses through a
// cartridge writer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

inline void put16(uint8_t *mem, size_t at, uint16_t v) {
  mem[at] = (uint8_t)v;
  mem[at + 1] = (uint8_t)(v >> 8);
}
inline void put16(std::vector<uint8_t> &mem, size_t at, uint16_t v) { put16(mem.data(), at, v); }
inline uint16_t get16(const uint8_t *mem, size_t at) { return (uint16_t)(mem[at] | mem[at + 1] << 8); }
inline uint16_t get16(const std::vector<uint8_t> &mem, size_t at) { return get16(mem.data(), at); }
inline void put32(uint8_t *mem, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++) mem[at + i] = (uint8_t)(v >> (8 * i));
}
inline void put32(std::vector<uint8_t> &mem, size_t at, uint32_t v) { put32(mem.data(), at, v); }

// The bytes of a word and of a long (24-bit) address.
inline std::vector<uint8_t> le16(uint16_t v) { return {(uint8_t)v, (uint8_t)(v >> 8)}; }
inline std::vector<uint8_t> le24(uint32_t v) { return {(uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16)}; }

// Byte by byte, not one insert of the list: GCC 12 at -O3 takes a list
// inserted at the end of a short vector of known size for a copy past its
// end (-Warray-bounds, -Wstringop-overflow), which would fail a Release build
// that treats warnings as errors.
inline void append(std::vector<uint8_t> &code, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) code.push_back(b);
}
inline void append(std::vector<uint8_t> &code, const std::vector<uint8_t> &bytes) {
  code.insert(code.end(), bytes.begin(), bytes.end());
}
inline void append16(std::vector<uint8_t> &code, uint16_t v) { append(code, {(uint8_t)v, (uint8_t)(v >> 8)}); }
inline void append32(std::vector<uint8_t> &code, uint32_t v) {
  append16(code, (uint16_t)v);
  append16(code, (uint16_t)(v >> 16));
}
// JSL target
inline void append_jsl(std::vector<uint8_t> &code, uint32_t target) {
  append(code, {0x22, (uint8_t)target, (uint8_t)(target >> 8), (uint8_t)(target >> 16)});
}

// Writes bytes at a SNES address: into a cartridge being built, or into a
// machine's ROM or memory; the cartridge tables of a test are laid out
// through one, so that a cartridge image and a live machine get the same.
using Put = std::function<void(uint32_t at, const std::vector<uint8_t> &bytes)>;
// A word at `at` through `put`.
inline void word(const Put &put, uint32_t at, uint16_t v) { put(at, le16(v)); }
