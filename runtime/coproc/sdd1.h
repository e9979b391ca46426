// SDD-1: the bit-plane decompressor and the record the memory controller
// keeps. The cartridge sees only the operations declared in coproc.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/coproc/coproc.h"

constexpr size_t kSdd1StateSize = 118;

typedef uint8_t (*Sdd1ByteReader)(void *context, uint32_t addr24);

// Decoder state for one block (created fresh for every block).
struct Sdd1Decoder {
  Sdd1ByteReader read;
  void *context;
  uint32_t byte_address;
  uint8_t bit_position;
  uint8_t plane_type;    // header & $C0
  uint8_t context_type;  // header & $30
  uint8_t mps_count[8];
  uint8_t lps_flag[8];
  uint8_t context_state[32];
  uint8_t context_mps[32];
  uint8_t plane;
  uint16_t previous[8];
  uint16_t bit_number;
  uint16_t length;  // bytes to produce; 0 means 65,536
};

// Reads the header at `start` and prepares the decoder.
void sdd1_decoder_start(Sdd1Decoder *dec, Sdd1ByteReader read, void *context, uint32_t start, uint16_t length);
// Fills `out` with the block's bytes (65,536 for a length of 0).
void sdd1_decode_block(Sdd1Decoder *dec, uint8_t *out);
// Run-count table entry for a codeword.
uint8_t sdd1_run_count(uint8_t codeword);

struct Sdd1DmaChannel {
  uint8_t active;
  uint32_t start;
  uint32_t current;
  uint32_t remaining;
  uint8_t decoded;
  uint8_t *buffer;
  uint32_t length;
  uint32_t position;
  uint8_t resume_pending;  // loaded from a state; bytes not rebuilt yet
};

struct Sdd1CpuChannel {
  uint32_t start;
  uint16_t count;
  uint8_t armed;
  uint8_t *buffer;
  uint32_t length;
  uint32_t position;
};

struct Sdd1 {
  uint8_t dma_enable;     // $4800
  uint8_t decomp_enable;  // $4801
  uint8_t bank[4];        // $4804-$4807
  uint8_t *rom;
  uint32_t rom_size;
  Sdd1DmaChannel dma[8];
  Sdd1CpuChannel cpu[8];
};

// ROM byte through the bank registers (banks $C0-$FF); 0 beyond the ROM.
uint8_t sdd1_mmc_read(Sdd1 *sdd1, uint32_t addr24);
// After a state load, a channel that was part-way through a decompressed
// transfer gets its block decoded again and `delivered` bytes skipped.
void sdd1_resume_channel(Sdd1 *sdd1, int channel, uint32_t delivered);
// True when the channel holds loaded transfer state whose bytes must be rebuilt.
bool sdd1_channel_needs_resume(const Sdd1 *sdd1, int channel);
