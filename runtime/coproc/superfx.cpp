// SuperFX board side: the S-CPU register window ($3000-$32FF), the S-CPU's
// ROM and RAM access while the GSU owns the buses, the GSU's own bus with
// its buffered ROM reader and RAM writer, the master-clock catch-up and the
// widescreen replay of a drawn frame.
#include "runtime/coproc/superfx.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// What the S-CPU reads from ROM while the GSU owns the ROM bus.
const uint8_t kRomBusPattern[16] = {0, 1, 0, 1, 4, 1, 0, 1, 0, 1, 8, 1, 0, 1, 12, 1};

// Shared by creation and reset. Everything from r to the end of the record is zeroed, so a new
// field placed after r is lost on reset unless it is saved and restored here as well.
void clear_from_registers(SuperFx *fx) {
  // Keep the memories, the replay's enable word, buffers and extra columns.
  uint32_t enabled = fx->replay_enabled;
  uint8_t *colour = fx->wide_colour, *coverage = fx->wide_coverage;
  uint8_t *spare0 = fx->replay_spare[0], *spare1 = fx->replay_spare[1];
  SuperFx *snapshot = fx->state_snapshot;
  uint8_t *ram_snapshot = fx->ram_snapshot;
  uint8_t b = fx->extra_columns;
  size_t from = offsetof(SuperFx, r);
  memset((uint8_t *)fx + from, 0, sizeof(SuperFx) - from);
  fx->replay_enabled = enabled;
  fx->wide_colour = colour;
  fx->wide_coverage = coverage;
  fx->replay_spare[0] = spare0;
  fx->replay_spare[1] = spare1;
  fx->state_snapshot = snapshot;
  fx->ram_snapshot = ram_snapshot;
  fx->extra_columns = b;
  fx->vcr = 4;
  fx->pipe = 1;
  // Real tags do not exceed $1FFF, so $FFFF cannot match one. A tag left at zero would stand for
  // the tile column at x = 0, y = 0.
  fx->pixel[0].tag = fx->pixel[1].tag = 0xFFFF;
}

// Calling this again before the fetch is complete simply restarts the delay, which is 5 cycles, or
// 6 when CLSR bit 0 is clear.
void start_rom_fetch(SuperFx *fx) {
  fx->sfr |= kSfrR;
  fx->rom_delay = 5 + superfx_slow(fx);
}

void complete_rom_fetch(SuperFx *fx) {
  // The address is formed now, not when the fetch began, so it uses the values ROMBR and R14 hold
  // at this moment.
  fx->rom_buffer = superfx_bus_read(fx, (uint32_t)fx->rombr << 16 | fx->r[14]);
  fx->sfr &= (uint16_t)~kSfrR;
  fx->rom_delay = 0;
}

// The bank is taken from RAMBR at completion. With a bank above 1 or no RAM the byte is dropped,
// yet the buffer is still released.
void complete_ram_write(SuperFx *fx) {
  if (fx->rambr <= 1 && fx->ram && fx->ram_size)
    fx->ram[((uint32_t)fx->rambr << 16 | fx->ram_write_address) & fx->ram_mask] = fx->ram_write_byte;
  fx->ram_write_pending = 0;
  fx->ram_delay = 0;
}

}  // namespace

SuperFx *superfx_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size) {
  // Zeroed memory matters here: clear_from_registers carries the buffer pointers over, and they
  // must be null until someone sets them.
  SuperFx *fx = (SuperFx *)calloc(1, sizeof(SuperFx));
  if (!fx) return nullptr;
  fx->rom = rom;
  fx->rom_size = rom_size;
  // Masking keeps an index below the size whatever that size is, but it mirrors the memory evenly
  // only when the size is a power of two.
  fx->rom_mask = rom_size ? rom_size - 1 : 0;
  fx->ram = ram;
  fx->ram_size = ram_size;
  fx->ram_mask = ram_size ? ram_size - 1 : 0;
  clear_from_registers(fx);
  return fx;
}

// Releases the replay buffers and the record. The ROM and RAM passed to superfx_new stay with the
// caller.
void superfx_free(SuperFx *fx) {
  if (!fx) return;
  free(fx->wide_colour);
  free(fx->wide_coverage);
  free(fx->replay_spare[0]);
  free(fx->replay_spare[1]);
  free(fx->state_snapshot);
  free(fx->ram_snapshot);
  free(fx);
}

void superfx_reset(SuperFx *fx) {
  if (fx) clear_from_registers(fx);
}

bool superfx_running(SuperFx *fx) { return fx && (fx->sfr & kSfrGo); }
bool superfx_irq_pending(SuperFx *fx) { return fx && fx->irq_latch; }

// ---- GSU bus -----------------------------------------------------------------------

uint8_t superfx_bus_read(SuperFx *fx, uint32_t addr) {
  uint8_t bank = (uint8_t)(addr >> 16);
  if (bank <= 0x3F) {
    if (!fx->rom || !fx->rom_size) return 0;
    // Each of these banks shows 32 KB, and address bit 15 is ignored: $01:0000 and $01:8000 both
    // give ROM offset $8000.
    return fx->rom[(((uint32_t)addr & 0x7FFF) | (uint32_t)bank << 15) & fx->rom_mask];
  }
  // These banks are linear, 64 KB each; bank $41 starts 64 KB after bank $40.
  if (bank <= 0x5F) return (fx->rom && fx->rom_size) ? fx->rom[addr & fx->rom_mask] : 0;
  if (bank == 0x70 || bank == 0x71) return (fx->ram && fx->ram_size) ? fx->ram[addr & fx->ram_mask] : 0;
  return 0;
}

void superfx_bus_write(SuperFx *fx, uint32_t addr, uint8_t value) {
  uint8_t bank = (uint8_t)(addr >> 16);
  if ((bank == 0x70 || bank == 0x71) && fx->ram && fx->ram_size) fx->ram[addr & fx->ram_mask] = value;
}

// Central place where time passes: the debt falls and pending ROM and RAM accesses move on by the
// same amount. With 6 cycles left on a fetch, spending 4 leaves 2, and spending 2 more delivers
// the byte. The debt may go below zero, which later catch-ups pay back.
void superfx_spend(SuperFx *fx, uint32_t n) {
  fx->debt -= n;
  if (fx->rom_delay) {
    if (n >= fx->rom_delay) complete_rom_fetch(fx);
    else fx->rom_delay -= n;
  }
  if (fx->ram_write_pending) {
    if (n >= fx->ram_delay) complete_ram_write(fx);
    else fx->ram_delay -= n;
  }
}

void superfx_wait_rom(SuperFx *fx) {
  if (fx->rom_delay) superfx_spend(fx, fx->rom_delay);
}

void superfx_wait_ram(SuperFx *fx) {
  if (fx->ram_write_pending) superfx_spend(fx, fx->ram_delay ? fx->ram_delay : 1);
}

void superfx_ram_write_buffered(SuperFx *fx, uint16_t addr, uint8_t value) {
  // The buffer holds one byte, so a second write first pays the remaining delay of the one before
  // it.
  superfx_wait_ram(fx);
  fx->ram_write_pending = 1;
  fx->ram_write_address = addr;
  fx->ram_write_byte = value;
  fx->ram_delay = 5 + superfx_slow(fx);
}

// Reads RAM directly and does not look at the write buffer; a byte still pending there is seen
// only after superfx_wait_ram.
uint8_t superfx_ram_read_byte(SuperFx *fx, uint16_t addr) {
  return superfx_bus_read(fx, (uint32_t)(0x70 + fx->rambr) << 16 | addr);
}

// ---- S-CPU side --------------------------------------------------------------------

uint8_t superfx_read_reg(SuperFx *fx, uint16_t addr) {
  if (!fx) return 0;
  uint16_t reg = addr & 0x3FF;
  if (reg < 0x20) return (uint8_t)(fx->r[reg >> 1] >> ((reg & 1) * 8));
  // The window is rotated by CBR: with CBR = $8010, $3100 reads cache byte $10.
  if (reg >= 0x100 && reg <= 0x2FF) return fx->cache[((reg - 0x100) + fx->cbr) & 0x1FF];
  switch (reg) {
    case 0x30: return (uint8_t)fx->sfr;
    case 0x31: {
      // The value is taken before the interrupt bit and latch are cleared, so the reader still
      // sees the interrupt it is acknowledging.
      uint8_t v = (uint8_t)(fx->sfr >> 8);
      fx->sfr &= (uint16_t)~kSfrIrq;
      fx->irq_latch = 0;
      return v;
    }
    case 0x34: return fx->pbr;
    case 0x36: return fx->rombr;
    case 0x3B: return fx->vcr;
    case 0x3C: return fx->rambr;
    case 0x3E: return (uint8_t)fx->cbr;
    case 0x3F: return (uint8_t)(fx->cbr >> 8);
    default: return 0;
  }
}

void superfx_write_reg(SuperFx *fx, uint16_t addr, uint8_t value) {
  if (!fx) return;
  uint16_t reg = addr & 0x3FF;
  if (reg < 0x20) {
    int n = reg >> 1;
    fx->r[n] = (reg & 1) ? (uint16_t)((fx->r[n] & 0x00FF) | value << 8) : (uint16_t)((fx->r[n] & 0xFF00) | value);
    fx->r_written[n] = 1;
    // Either half of R14 restarts the fetch. Since the address is formed at completion, writing
    // both halves in quick succession fetches from the full new address.
    if (n == 14) start_rom_fetch(fx);
    // The high byte of R15 starts the program, so the low byte has to be written before it. Go is
    // set before the snapshot so that the saved copy is already in the running state.
    if (reg == 0x1F) {
      fx->sfr |= kSfrGo;
      superfx_replay_snapshot(fx);
    }
    return;
  }
  if (reg >= 0x100 && reg <= 0x2FF) {
    uint32_t i = ((reg - 0x100) + fx->cbr) & 0x1FF;
    fx->cache[i] = value;
    // A 16-byte line becomes valid when its last byte is written, so a line has to be uploaded
    // with that byte last.
    if ((i & 15) == 15) fx->line_valid[i >> 4] = 1;
    return;
  }
  switch (reg) {
    case 0x30: {
      bool was_running = fx->sfr & kSfrGo;
      fx->sfr = (uint16_t)((fx->sfr & 0xFF00) | value);
      // Applies only to a change from running to stopped; writing 0 to a stopped GSU leaves CBR
      // and the cache alone.
      if (was_running && !(fx->sfr & kSfrGo)) {
        fx->cbr = 0;
        superfx_invalidate_cache(fx);
      }
      break;
    }
    case 0x31: fx->sfr = (uint16_t)((fx->sfr & 0x00FF) | value << 8); break;
    case 0x33: fx->bramr = value & 1; break;
    case 0x34:
      fx->pbr = value & 0x7F;
      // Cached code came from the old program bank and must not be run as if it belonged to the
      // new one.
      superfx_invalidate_cache(fx);
      break;
    case 0x37: fx->cfgr = value & 0xA0; break;
    case 0x38: fx->scbr = value; break;
    case 0x39: fx->clsr = value & 1; break;
    case 0x3A: fx->scmr = value & 0x3F; break;
    default: break;
  }
}

uint8_t superfx_cpu_rom_read(SuperFx *fx, uint32_t rom_offset, int) {
  if (!fx || !fx->rom || !fx->rom_size) return 0;
  // SCMR bit 4 gives the ROM to the GSU, but this counts only while Go is set; a stopped GSU
  // leaves the ROM readable.
  if ((fx->sfr & kSfrGo) && (fx->scmr & 0x10)) return kRomBusPattern[rom_offset & 15];
  return fx->rom[rom_offset & fx->rom_mask];
}

uint8_t superfx_cpu_ram_read(SuperFx *fx, uint32_t ram_offset, int open_bus) {
  if (!fx || !fx->ram || !fx->ram_size) return 0;
  if ((fx->sfr & kSfrGo) && (fx->scmr & 0x08)) return (uint8_t)open_bus;
  return fx->ram[ram_offset & fx->ram_mask];
}

void superfx_cpu_ram_write(SuperFx *fx, uint32_t ram_offset, uint8_t value) {
  if (!fx || !fx->ram || !fx->ram_size) return;
  fx->ram[ram_offset & fx->ram_mask] = value;
}

// ---- Clock ---------------------------------------------------------------------------

void superfx_catch_up(SuperFx *fx, uint64_t t) {
  if (!fx) return;
  if (t <= fx->last_sync) {
    fx->last_sync = t;
    fx->debt = 0;  // time went back (a state load): start afresh
    return;
  }
  fx->debt += (int64_t)(t - fx->last_sync);
  fx->last_sync = t;
  uint32_t steps = 0;
  while (fx->debt >= 6 && steps < kSfxMaxStepsPerCatchUp) {
    if (!(fx->sfr & kSfrGo)) {
      // Stopped: every step only burns six cycles; take them all at once.
      uint64_t idle = (uint64_t)fx->debt / 6;
      if (idle > kSfxMaxStepsPerCatchUp - steps) idle = kSfxMaxStepsPerCatchUp - steps;
      uint64_t cycles = idle * 6;
      superfx_spend(fx, cycles > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)cycles);
      steps += (uint32_t)idle;
      break;
    }
    superfx_step(fx);
    steps++;
    // Checked after each step, before the GSU can go further. The replay works on a copy, so it
    // takes nothing from this debt.
    if (fx->replay_due) superfx_replay(fx);
  }
}

bool superfx_run_to_stop(SuperFx *fx, uint32_t max_steps) {
  if (!fx) return true;
  for (uint32_t i = 0; i < max_steps && (fx->sfr & kSfrGo); i++) superfx_step(fx);
  // These steps were not paid for by elapsed time. Without the reset, the negative debt would hold
  // the GSU back in later catch-ups.
  fx->debt = 0;
  return !(fx->sfr & kSfrGo);
}

// ---- Widescreen replay ----------------------------------------------------------------

static uint16_t ram_word(const SuperFx *fx, uint32_t off) {
  if (!fx->ram || off + 1 >= fx->ram_size) return 0;
  return (uint16_t)(fx->ram[off] | fx->ram[off + 1] << 8);
}

// Saves the record and RAM at the moment a program starts, but only when PBR and R15 match the
// configured entry point and every buffer exists. ram_snapshot must hold at least ram_size bytes.
void superfx_replay_snapshot(SuperFx *fx) {
  if (!fx->replay_enabled || !fx->extra_columns || fx->pbr != fx->entry_pbr || fx->r[15] != fx->entry_r15 ||
      !fx->wide_colour || !fx->wide_coverage || !fx->state_snapshot || !fx->ram_snapshot)
    return;
  uint16_t left = ram_word(fx, fx->left_offset), right = ram_word(fx, fx->right_offset);
  uint32_t b = fx->extra_columns;
  // The widened row must fit the buffer. With right = 223 and b = 16 the last column is 255 and
  // the stride 256; the largest stride accepted is 446.
  if (right + 2 * b > kSfxWideWidth - 1 || right < left) return;
  fx->left_value = left;
  fx->right_value = right;
  fx->stride = (uint16_t)(right + 2 * b + 1);
  memcpy(fx->state_snapshot, fx, sizeof(SuperFx));
  memcpy(fx->ram_snapshot, fx->ram, fx->ram_size);
  fx->snapshot_taken = 1;
}

// Runs the saved program again on a private record and RAM copy with widened bounds. The live
// registers and RAM are untouched; the results are the two wide buffers and replay_valid.
void superfx_replay(SuperFx *fx) {
  fx->replay_due = 0;
  if (fx->wide_colour) memset(fx->wide_colour, 0, kSfxWideBufferSize);
  if (fx->wide_coverage) memset(fx->wide_coverage, 0, kSfxWideBufferSize);
  if (!fx->replay_enabled || !fx->state_snapshot || !fx->ram_snapshot) return;
  uint8_t *ram = (uint8_t *)malloc(fx->ram_size ? fx->ram_size : 1);
  if (!ram) {
    fx->replay_valid = 0;
    return;
  }
  memcpy(ram, fx->ram_snapshot, fx->ram_size);
  SuperFx copy;
  memcpy(&copy, fx->state_snapshot, sizeof copy);
  // The saved record still points at the live RAM, so this must be redirected before anything
  // runs.
  copy.ram = ram;
  copy.wide_colour = fx->wide_colour;
  copy.wide_coverage = fx->wide_coverage;
  copy.stride = fx->stride;
  copy.rows = fx->rows;
  copy.extra_columns = fx->extra_columns;
  copy.left_value = fx->left_value;
  copy.right_value = fx->right_value;
  copy.snapshot_taken = copy.replay_due = 0;
  copy.replay_mode = 1;
  // With null snapshot pointers, the copy can neither take a snapshot nor start a replay of its
  // own.
  copy.state_snapshot = nullptr;
  copy.ram_snapshot = nullptr;
  for (int i = 0; i < copy.zero_count && i < 16; i++) {
    uint32_t off = copy.zero_list[i];
    if (off + 1 < copy.ram_size) ram[off] = ram[off + 1] = 0;
  }
  // Pixels still waiting in the caches are flushed before the loop below reads the screen from
  // RAM.
  superfx_flush_pixel_cache(&copy, 1);
  superfx_flush_pixel_cache(&copy, 0);
  uint32_t b = copy.extra_columns;
  if (copy.rows && copy.wide_colour) {
    for (uint32_t y = 0; y < copy.rows; y++)
      for (uint32_t x = 0; x <= copy.right_value; x++) {
        // Shifts the picture right by b, leaving b columns free on each side. With right = 223 and
        // b = 16, x = 0 lands in column 16 and x = 223 in column 239 of 256.
        uint32_t at = x + y * copy.stride + b;
        if (at < kSfxWideBufferSize) copy.wide_colour[at] = superfx_screen_pixel(&copy, (uint8_t)x, (uint8_t)y);
      }
  }
  auto put_word = [&](uint32_t off, uint16_t v) {
    if (off + 1 < copy.ram_size) {
      ram[off] = (uint8_t)v;
      ram[off + 1] = (uint8_t)(v >> 8);
    }
  };
  // Done last, just before the run, so that the program finds the wider bounds in its RAM: with b
  // = 16, a right value of 223 becomes 255.
  put_word(copy.left_offset, (uint16_t)(copy.left_value + b));
  put_word(copy.right_offset, (uint16_t)(copy.right_value + 2 * b));
  bool stopped = true;
  if (copy.sfr & kSfrGo) {
    uint32_t steps = 0;
    // The step limit keeps a program that does not stop from hanging the caller; the replay is
    // then marked invalid.
    while ((copy.sfr & kSfrGo) && steps < kSfxReplayGuard) {
      superfx_step(&copy);
      steps++;
    }
    if (copy.sfr & kSfrGo) {
      fprintf(stderr, "[superfx] widescreen replay exceeded guard\n");
      stopped = false;
    }
  }
  free(ram);
  fx->replay_valid = stopped ? 1 : 0;
}
