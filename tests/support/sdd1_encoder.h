// SDD-1 compressor for tests: the stream (header nibble first) that the
// chip's decompressor turns back into `data`. `header` is the bit-plane type
// ($00/$40/$80/$C0) ORed with the context-bits type ($00/$10/$20/$30).
#pragma once
#include <cstdint>
#include <vector>

std::vector<uint8_t> sdd1_encode(const std::vector<uint8_t> &data, uint8_t header);
