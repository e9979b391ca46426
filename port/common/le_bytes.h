// Little-endian values in byte images (files, snapshots, work RAM): the
// port's one reader and writer of them.
#pragma once
#include <cstdint>

inline void le_put16(uint8_t *p, uint16_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}
inline void le_put32(uint8_t *p, uint32_t v) {
  le_put16(p, (uint16_t)v);
  le_put16(p + 2, (uint16_t)(v >> 16));
}
inline uint16_t le_get16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
inline uint32_t le_get32(const uint8_t *p) { return (uint32_t)le_get16(p) | (uint32_t)le_get16(p + 2) << 16; }
