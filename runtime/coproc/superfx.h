// SuperFX (GSU): the record shared by the board side (S-CPU window, buses,
// clock, replay) and the core (instruction set, pixel unit). The cartridge
// sees only coproc.h.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/coproc/coproc.h"

constexpr uint32_t kSfxMaxStepsPerCatchUp = 2000000;
constexpr uint32_t kSfxReplayGuard = 20000000;
constexpr uint32_t kSfxWideWidth = 446;
constexpr uint32_t kSfxWideBufferSize = 446 * 192;

// SFR bits.
enum : uint16_t {
  kSfrZ = 1 << 1,
  kSfrCy = 1 << 2,
  kSfrS = 1 << 3,
  kSfrOv = 1 << 4,
  kSfrGo = 1 << 5,
  kSfrR = 1 << 6,
  kSfrAlt1 = 1 << 8,
  kSfrAlt2 = 1 << 9,
  kSfrB = 1 << 12,
  kSfrIrq = 1 << 15,
};

struct SfxPixelCache {
  uint16_t tag;  // ((y << 5) & $1FFF) | (x >> 3); $FFFF = empty
  uint8_t pending;
  uint8_t colour[8];  // colour[7 - (x & 7)]
};

struct SuperFx {
  uint8_t *rom;
  uint32_t rom_size, rom_mask;
  uint8_t *ram;
  uint32_t ram_size, ram_mask;
  // Cleared by reset from here on.
  uint16_t r[16];
  uint8_t r_written[16];
  uint16_t sfr;
  uint8_t pbr, rombr, rambr;
  uint16_t cbr;
  uint8_t scbr, scmr, colr, por;
  uint8_t bramr, vcr, cfgr, clsr;
  uint8_t pipe;
  uint16_t last_ram_address;
  uint8_t src, dst;
  uint32_t rom_delay;
  uint8_t rom_buffer;
  uint32_t ram_delay;
  uint16_t ram_write_address;
  uint8_t ram_write_byte;
  uint8_t ram_write_pending;
  uint8_t cache[512];
  uint8_t line_valid[32];
  SfxPixelCache pixel[2];  // primary, secondary
  uint64_t last_sync;
  int64_t debt;
  uint8_t irq_latch;
  uint8_t jumped;
  // Widescreen replay.
  uint32_t replay_enabled;               // kept by reset
  uint8_t *wide_colour, *wide_coverage;  // kept by reset
  uint8_t *replay_spare[2];              // kept by reset
  SuperFx *state_snapshot;               // kept by reset
  uint8_t *ram_snapshot;                 // kept by reset
  uint16_t stride;
  uint8_t rows;
  uint8_t extra_columns;  // b, kept by reset
  uint8_t snapshot_taken, replay_due, replay_mode, replay_valid;
  uint8_t zero_count;
  uint16_t zero_list[16];
  uint16_t left_value, right_value;
  uint16_t entry_r15;
  uint8_t entry_pbr;
  uint16_t left_offset, right_offset;
};

// The GSU's own bus.
uint8_t superfx_bus_read(SuperFx *fx, uint32_t addr24);
void superfx_bus_write(SuperFx *fx, uint32_t addr24, uint8_t value);
// Spends cycles: the debt and the two buffer delays.
void superfx_spend(SuperFx *fx, uint32_t n);
void superfx_wait_rom(SuperFx *fx);
void superfx_wait_ram(SuperFx *fx);
// One buffered RAM byte write (bank $70 + RAMBR).
void superfx_ram_write_buffered(SuperFx *fx, uint16_t addr, uint8_t value);
uint8_t superfx_ram_read_byte(SuperFx *fx, uint16_t addr);
// 0 when CLSR bit 0 is set, else 1.
inline uint32_t superfx_slow(const SuperFx *fx) { return (fx->clsr & 1) ? 0 : 1; }

// Core.
void superfx_step(SuperFx *fx);
void superfx_invalidate_cache(SuperFx *fx);
// Runs a started program until STOP, at most `max_steps` steps; true when stopped.
bool superfx_run_to_stop(SuperFx *fx, uint32_t max_steps);
bool superfx_running(SuperFx *fx);
bool superfx_irq_pending(SuperFx *fx);

// Pixel unit.
uint32_t superfx_tile_address(SuperFx *fx, uint8_t x, uint8_t y);
void superfx_plot(SuperFx *fx, uint8_t x, uint8_t y);
uint8_t superfx_rpix(SuperFx *fx, uint8_t x, uint8_t y);
void superfx_flush_pixel_cache(SuperFx *fx, int which);
void superfx_wide_plot(SuperFx *fx, uint16_t x, uint8_t y);
// The colour at (x, y) of the screen in RAM, as RPIX reads it (no cycles).
uint8_t superfx_screen_pixel(SuperFx *fx, uint8_t x, uint8_t y);

// Widescreen replay (runs inside the catch-up after the run's STOP).
void superfx_replay_snapshot(SuperFx *fx);
void superfx_replay(SuperFx *fx);
