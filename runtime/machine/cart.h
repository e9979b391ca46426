// The cartridge: ROM image, battery RAM and the coprocessor of the board,
// the ROM loader that finds the internal header and decides the board type,
// and each board's address decode for reads, writes and host pointers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/core/bus.h"  // CartType

struct Snes;
struct Cx4;
struct Dsp1;
struct SuperFx;
struct Sa1;
struct Sdd1;

// Largest image the loader takes: the CPU addresses 16 MiB in all, so no
// board maps more; a 512-byte copier header may come in front.
constexpr size_t kCartImageMax = 16u * 1024 * 1024 + 512;
// Smallest image the loader takes: one 32 KB bank.
constexpr size_t kCartImageMin = 32768;

struct Cart {
  Snes *machine;
  uint8_t board;           // CartType; 0 until a ROM is loaded
  uint8_t *rom;            // the cartridge's own copy
  uint32_t rom_size;       // a power of two, at least 32 KB
  const uint8_t *alt_rom;  // caller-owned view of exactly rom_size bytes, or null
  uint8_t *sram;           // battery RAM, or null
  uint32_t sram_size;
  const uint64_t *clock;  // master-cycle time the coprocessors run up to
  uint32_t last_address;  // last 24-bit address the CPU put on the bus
  SuperFx *superfx;
  Cx4 *cx4;
  Dsp1 *dsp1;
  Sa1 *sa1;
  Sdd1 *sdd1;
};

// One scored header position.
struct HeaderCandidate {
  uint8_t kind;    // 1 plain, 2 with chip sub-type, 3 extended header
  char title[22];  // 21 characters, bytes outside 32..126 shown as '.'
  uint8_t map_hi, map_lo;
  uint8_t coproc;     // chipset high nibble
  uint8_t chips;      // chipset low nibble
  uint32_t rom_size;  // 1024 << (byte & 31), 0 when that overflows
  uint32_t ram_size;
  uint8_t region, maker, version;
  uint16_t checksum_complement, checksum;
  char maker_code[3];
  char game_code[5];
  uint32_t flash_size, expansion_ram_size;
  uint8_t special_version;
  uint8_t subtype;
  int16_t score;  // -50 until scored
  uint8_t pal;
  uint8_t map_kind;  // 1 below $9000, 2 above
};

Cart *cart_new(Snes *machine);
void cart_set_clock(Cart *cart, const uint64_t *clock);
// Installs a prepared image (size a power of two); false when memory runs out.
bool cart_load(Cart *cart, uint8_t board, const uint8_t *rom, uint32_t size, uint32_t sram_size);
void cart_reset(Cart *cart);
void cart_catch_up(Cart *cart, uint64_t t);
void cart_note_address(Cart *cart, uint8_t bank, uint16_t offset);
// Battery RAM, then the CX4, DSP-1 and SDD-1 blocks when present, then with
// an SA-1 its 4-byte last bus address and its block (visitor: state_visit).
void cart_serialize(Cart *cart, void *visitor);
// After a save-state load: false, with a message, when a loaded field lies
// outside its range (the SA-1 board's last bus address above 24 bits).
bool cart_state_check(const Cart *cart, char *msg, size_t cap);
bool cart_set_alt_rom(Cart *cart, const uint8_t *buffer, uint32_t size);
void cart_clear_alt_rom(Cart *cart);
const uint8_t *cart_map(Cart *cart, uint8_t bank, uint16_t offset);
uint8_t cart_read(Cart *cart, uint8_t bank, uint16_t offset);
void cart_write(Cart *cart, uint8_t bank, uint16_t offset, uint8_t value);
// Battery-RAM index of an address on this board, or -1 (boards 1, 2, 4, 5,
// 6, 8; the SuperFX and SA-1 keep theirs behind the chip).
int32_t cart_sram_index(const Cart *cart, uint8_t bank, uint16_t offset);

void snes_score_header(const uint8_t *image, size_t length, size_t offset, HeaderCandidate *out);
// Loads a raw image (optionally with a 512-byte copier header) into the
// machine's cartridge and refreshes the bus; false (nothing installed) when
// the image is refused.
bool snes_load(Snes *machine, const uint8_t *image, size_t length);
