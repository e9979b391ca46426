// Compressed blocks for test cartridges, in the game's format: a 16-bit
// header (bits 0-14 the block's length counted from the header, bit 15 a
// layout flag) followed by the decompressor's commands.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

// The block of `commands`: the header with their length (plus 2) and `flags`.
std::vector<uint8_t> block_of(const std::vector<uint8_t> &commands, uint16_t flags = 0);

// Commands that produce `bytes` as they stand: literal runs of up to 31 bytes.
std::vector<uint8_t> literal_commands(const std::vector<uint8_t> &bytes);

// Commands that produce `n` zero bytes (n >= 2): runs of up to 257.
std::vector<uint8_t> zero_commands(size_t n);

// A random well-formed command stream of 1 to `max_commands` commands of
// every kind (history copies, literals, pairs, fills, short and long zero
// runs); a history copy reads the ring, which the set-up clears.
std::vector<uint8_t> random_commands(std::mt19937 &rng, int max_commands);

// The decompressor's state table as the cartridge holds it at $80:BBD8:
// the addresses of its six state routines, which it reads at run time.
constexpr uint32_t kDecompressorStateTable = 0x80BBD8;
std::vector<uint8_t> decompressor_state_table();
