// Cartridge, ROM loader and the per-board address decode.
#include "runtime/machine/cart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/coproc/coproc.h"
#include "runtime/coproc/sdd1.h"
#include "runtime/core/cpu.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/machine.h"

// Declared sizes above this are header garbage; battery RAM never gets more.
static constexpr uint32_t kMaxSramSize = 1u << 20;
// The largest image the 32-bit ROM size can describe after mirroring.

Cart *cart_new(Snes *machine) {
  Cart *cart = (Cart *)calloc(1, sizeof(Cart));
  if (!cart) return nullptr;
  cart->machine = machine;
  cart->clock = machine ? &machine->time : nullptr;
  return cart;
}

void cart_set_clock(Cart *cart, const uint64_t *clock) {
  if (cart) cart->clock = clock;
}

static void cart_free_coprocessors(Cart *cart) {
  if (cart->superfx) superfx_free(cart->superfx);
  if (cart->sa1) sa1_free(cart->sa1);
  if (cart->sdd1) sdd1_free(cart->sdd1);
  free(cart->cx4);
  free(cart->dsp1);
  cart->superfx = nullptr;
  cart->cx4 = nullptr;
  cart->dsp1 = nullptr;
  cart->sa1 = nullptr;
  cart->sdd1 = nullptr;
}

bool cart_load(Cart *cart, uint8_t board, const uint8_t *rom, uint32_t size, uint32_t sram_size) {
  bus_map_changed();
  cart->alt_rom = nullptr;
  cart_free_coprocessors(cart);
  cart->board = board;
  free(cart->rom);
  free(cart->sram);
  cart->rom = nullptr;
  cart->sram = nullptr;
  cart->rom_size = 0;
  cart->sram_size = 0;

  cart->rom = (uint8_t *)malloc(size);
  if (sram_size > 0) cart->sram = (uint8_t *)calloc(1, sram_size);
  if (!cart->rom || (sram_size > 0 && !cart->sram)) {
    fprintf(stderr, "[cart] out of memory for a %u-byte ROM\n", size);
    free(cart->rom);
    free(cart->sram);
    cart->rom = nullptr;
    cart->sram = nullptr;
    cart->board = kCartNone;
    return false;
  }
  memcpy(cart->rom, rom, size);
  cart->rom_size = size;
  cart->sram_size = sram_size;

  switch (board) {
    case kCartCx4:
      cart->cx4 = cx4_new(cart->rom, size, cart->sram, sram_size);
      cx4_load_firmware(cart->cx4, nullptr);
      break;
    case kCartSuperFx: cart->superfx = superfx_new(cart->rom, size, cart->sram, sram_size); break;
    case kCartDsp1LoRom:
    case kCartDsp1HiRom:
      cart->dsp1 = dsp1_new();
      dsp1_load_firmware(cart->dsp1);
      break;
    case kCartSa1: cart->sa1 = sa1_new(cart->rom, size, cart->sram, sram_size); break;
    case kCartSdd1: cart->sdd1 = sdd1_new(cart->rom, size, cart->sram, sram_size); break;
    default: break;
  }
  return true;
}

void cart_reset(Cart *cart) {
  bus_map_changed();
  cart->alt_rom = nullptr;
  if (cart->superfx) superfx_reset(cart->superfx);
  if (cart->cx4) cx4_reset(cart->cx4);
  if (cart->dsp1) dsp1_reset(cart->dsp1);
  if (cart->sa1) sa1_reset(cart->sa1);
  if (cart->sdd1) sdd1_reset(cart->sdd1);
}

void cart_catch_up(Cart *cart, uint64_t t) {
  if (cart->superfx) superfx_catch_up(cart->superfx, t);
  if (cart->cx4) cx4_catch_up(cart->cx4, t);
  if (cart->dsp1) dsp1_catch_up(cart->dsp1, t);
  if (cart->sa1) {
    sa1_set_cpu_address(cart->sa1, cart->last_address);
    sa1_catch_up(cart->sa1, t);
  }
}

void cart_note_address(Cart *cart, uint8_t bank, uint16_t offset) {
  cart->last_address = ((uint32_t)bank << 16) | offset;
}

// A state loaded while a decompressing DMA was part-way through: the SDD-1
// keeps no decoded bytes in the state, so it decodes the block again and
// skips what the transfer had taken. The DMA unit's A-bus address moved one
// step per byte from the block's start, which tells how many that was (a
// fixed-address transfer cannot tell, and restarts at the block's start).
static void sdd1_resume_after_load(Cart *cart) {
  Dma *dma = cart->machine ? cart->machine->dma : nullptr;
  for (int n = 0; n < 8; n++) {
    if (!sdd1_channel_needs_resume(cart->sdd1, n)) continue;
    uint32_t delivered = 0;
    if (dma) {
      const DmaChannel &c = dma->ch[n];
      uint16_t start = (uint16_t)cart->sdd1->dma[n].start;
      if (!c.fixed) delivered = (uint16_t)(c.decrement ? start - c.a_addr : c.a_addr - start);
    }
    sdd1_resume_channel(cart->sdd1, n, delivered);
  }
}

void cart_serialize(Cart *cart, void *visitor) {
  if (cart->sram && cart->sram_size) state_visit(visitor, cart->sram, cart->sram_size);
  if (cart->cx4) cx4_serialize(cart->cx4, visitor);
  if (cart->dsp1) dsp1_serialize(cart->dsp1, visitor);
  if (cart->sdd1) {
    sdd1_serialize(cart->sdd1, visitor);
    sdd1_resume_after_load(cart);
  }
  if (cart->sa1) {
    uint8_t addr[4] = {(uint8_t)cart->last_address, (uint8_t)(cart->last_address >> 8),
                       (uint8_t)(cart->last_address >> 16), (uint8_t)(cart->last_address >> 24)};
    state_visit(visitor, addr, 4);
    cart->last_address = (uint32_t)addr[0] | (uint32_t)addr[1] << 8 | (uint32_t)addr[2] << 16 | (uint32_t)addr[3] << 24;
    sa1_serialize(cart->sa1, visitor);
  }
}

bool cart_state_check(const Cart *cart, char *msg, size_t cap) {
  if (cart->sa1 && cart->last_address > 0xFFFFFF) {
    snprintf(msg, cap, "cartridge bus address out of range ($%X)", cart->last_address);
    return false;
  }
  return true;
}

bool cart_set_alt_rom(Cart *cart, const uint8_t *buffer, uint32_t size) {
  if (!cart || cart->board != kCartLoRom || !cart->rom || !buffer || cart->rom_size == 0 || size != cart->rom_size)
    return false;
  cart->alt_rom = buffer;
  bus_map_changed();
  return true;
}

void cart_clear_alt_rom(Cart *cart) {
  if (cart) cart->alt_rom = nullptr;
  bus_map_changed();
}

// ---- Decode helpers ---------------------------------------------------------

static inline bool system_bank(uint8_t bank) { return !(bank & 0x40); }
static inline bool in_range(uint16_t v, uint16_t lo, uint16_t hi) { return v >= lo && v <= hi; }

static inline uint32_t lorom_offset(const Cart *cart, uint8_t bank, uint16_t offset) {
  return ((((uint32_t)bank & 0x7F) << 15) | (offset & 0x7FFF)) & (cart->rom_size - 1);
}
static inline uint32_t hirom_offset(const Cart *cart, uint8_t bank, uint16_t offset) {
  return ((((uint32_t)bank & 0x3F) << 16) | offset) & (cart->rom_size - 1);
}

// $6000-$7FFF of banks $00-$1F / $80-$9F: the DSP-1's two ports.
static inline bool dsp1_window(uint8_t bank, uint16_t offset) {
  return (bank & 0x60) == 0x00 && in_range(offset, 0x6000, 0x7FFF);
}
// $6000-$7FFF of banks $20-$3F / $A0-$BF: battery RAM on DSP-1 boards.
static inline bool dsp1_sram_window(uint8_t bank, uint16_t offset) {
  return (bank & 0x60) == 0x20 && in_range(offset, 0x6000, 0x7FFF);
}
static inline bool superfx_ram_bank(uint8_t bank) {
  return bank == 0x70 || bank == 0x71 || bank == 0xF0 || bank == 0xF1;
}

// Battery RAM in the LoROM place: low half of banks $70-$7D and $F0-$FF.
static inline int32_t lorom_sram_index(const Cart *cart, uint8_t bank, uint16_t offset) {
  uint8_t b = bank & 0x7F;
  if (offset >= 0x8000) return -1;
  if ((b >= 0x70 && b <= 0x7D) || bank >= 0xF0)
    return (int32_t)(((((uint32_t)bank & 0x0F) << 15) | offset) & (cart->sram_size - 1));
  return -1;
}

int32_t cart_sram_index(const Cart *cart, uint8_t bank, uint16_t offset) {
  if (!cart || !cart->sram || cart->sram_size == 0) return -1;
  uint32_t mask = cart->sram_size - 1;
  switch (cart->board) {
    case kCartLoRom:
    case kCartCx4:
    case kCartSdd1: return lorom_sram_index(cart, bank, offset);
    case kCartHiRom:
      if (system_bank(bank) && in_range(offset, 0x6000, 0x7FFF))
        return (int32_t)(((((uint32_t)bank & 0x3F) << 13) | (offset & 0x1FFF)) & mask);
      return -1;
    case kCartDsp1LoRom:
      if (dsp1_sram_window(bank, offset)) return (int32_t)(offset & 0x1FFF & mask);
      return lorom_sram_index(cart, bank, offset);
    case kCartDsp1HiRom:
      if (dsp1_sram_window(bank, offset)) return (int32_t)(offset & 0x1FFF & mask);
      return -1;
    default: return -1;
  }
}

// LoROM rule shared by boards 1, 4, 5 and the SDD-1's lower banks: the low
// half of the system banks holds no ROM.
static inline const uint8_t *lorom_map(const Cart *cart, const uint8_t *base, uint8_t bank, uint16_t offset) {
  if (system_bank(bank) && offset < 0x8000) return nullptr;
  return base + lorom_offset(cart, bank, offset);
}
static inline const uint8_t *hirom_map(const Cart *cart, uint8_t bank, uint16_t offset) {
  if (system_bank(bank) && offset < 0x8000) return nullptr;
  return cart->rom + hirom_offset(cart, bank, offset);
}

const uint8_t *cart_map(Cart *cart, uint8_t bank, uint16_t offset) {
  if (!cart || !cart->rom || cart->rom_size == 0) return nullptr;
  if (bank == 0x7E || bank == 0x7F) return nullptr;
  switch (cart->board) {
    case kCartLoRom: return lorom_map(cart, cart->alt_rom ? cart->alt_rom : cart->rom, bank, offset);
    case kCartCx4:
    case kCartDsp1LoRom: return lorom_map(cart, cart->rom, bank, offset);
    case kCartHiRom:
    case kCartDsp1HiRom: return hirom_map(cart, bank, offset);
    case kCartSa1: return cart->sa1 ? sa1_cpu_pointer(cart->sa1, bank, offset) : nullptr;
    case kCartSdd1: {
      uint32_t a = ((uint32_t)bank << 16) | offset;
      if (bank >= 0xC0) {
        int32_t off = cart->sdd1 ? sdd1_map_address(cart->sdd1, a) : -1;
        return off >= 0 ? cart->rom + ((uint32_t)off & (cart->rom_size - 1)) : nullptr;
      }
      int32_t off = cart->sdd1 ? sdd1_map_cpu(cart->sdd1, bank, offset) : -1;
      if (off >= 0) return cart->rom + ((uint32_t)off & (cart->rom_size - 1));
      return lorom_map(cart, cart->rom, bank, offset);
    }
    default:  // SuperFX: the chip owns the ROM bus
      return nullptr;
  }
}

static inline uint64_t cart_now(const Cart *cart) { return cart->clock ? *cart->clock : 0; }

// What a read of an absent chip's window sees: nothing drives the bus.
static inline uint8_t open_bus(void) { return g_cpu.open_bus; }

static inline uint8_t rom_or_sram(Cart *cart, uint8_t bank, uint16_t offset) {
  int32_t idx = cart_sram_index(cart, bank, offset);
  if (idx >= 0) return cart->sram[idx];
  const uint8_t *p = cart_map(cart, bank, offset);
  return p ? *p : 0;
}

uint8_t cart_read(Cart *cart, uint8_t bank, uint16_t offset) {
  if (!cart || !cart->rom) return 0;
  uint8_t board = cart->board;
  if (board >= kCartCx4) cart_catch_up(cart, cart_now(cart));
  switch (board) {
    case kCartLoRom:
    case kCartHiRom: return rom_or_sram(cart, bank, offset);
    case kCartSuperFx: {
      SuperFx *fx = cart->superfx;
      if (!fx) return open_bus();
      if (system_bank(bank) && in_range(offset, 0x3000, 0x32FF)) return superfx_read_reg(fx, offset);
      if (superfx_ram_bank(bank)) return superfx_cpu_ram_read(fx, (((uint32_t)bank & 1) << 16) | offset, 0);
      if (system_bank(bank)) {
        if (offset < 0x8000) return 0;
        return superfx_cpu_rom_read(fx, lorom_offset(cart, bank, offset), 0);
      }
      uint32_t off = ((((uint32_t)bank & 0x7F) - 0x40) << 16) | offset;
      return superfx_cpu_rom_read(fx, off & (cart->rom_size - 1), 0);
    }
    case kCartCx4:
      if (cart->cx4) {
        if (system_bank(bank) && in_range(offset, 0x6000, 0x7FFF)) return cx4_read(cart->cx4, offset);
        if ((bank == 0x00 || bank == 0x80) && offset >= 0xFFC0 && cx4_busy(cart->cx4))
          return cx4_vector_read(cart->cx4, offset);
      }
      return rom_or_sram(cart, bank, offset);
    case kCartDsp1LoRom:
    case kCartDsp1HiRom:
      if (dsp1_window(bank, offset)) return cart->dsp1 ? dsp1_read(cart->dsp1, (offset >> 12) & 1) : open_bus();
      return rom_or_sram(cart, bank, offset);
    case kCartSa1: return cart->sa1 ? sa1_cpu_read(cart->sa1, bank, offset, 0xFF) : open_bus();
    case kCartSdd1: {
      if (system_bank(bank) && in_range(offset, 0x4800, 0x4807))
        return cart->sdd1 ? sdd1_read_reg(cart->sdd1, offset) : open_bus();
      int32_t idx = cart_sram_index(cart, bank, offset);
      if (idx >= 0) return cart->sram[idx];
      if (bank >= 0xC0 && cart->sdd1) {
        uint32_t a = ((uint32_t)bank << 16) | offset;
        uint8_t out = 0;
        if (offset >= 0x8000 && sdd1_cpu_decomp_read(cart->sdd1, a, &out)) return out;
        return sdd1_rom_read(cart->sdd1, a);
      }
      const uint8_t *p = cart_map(cart, bank, offset);
      return p ? *p : 0;
    }
    default: return 0;
  }
}

void cart_write(Cart *cart, uint8_t bank, uint16_t offset, uint8_t value) {
  if (!cart || !cart->rom) return;
  uint8_t board = cart->board;
  if (board >= kCartCx4) cart_catch_up(cart, cart_now(cart));
  switch (board) {
    case kCartSuperFx:
      if (!cart->superfx) return;
      if (system_bank(bank) && in_range(offset, 0x3000, 0x32FF)) {
        superfx_write_reg(cart->superfx, offset, value);
      } else if (superfx_ram_bank(bank)) {
        superfx_cpu_ram_write(cart->superfx, (((uint32_t)bank & 1) << 16) | offset, value);
      }
      return;
    case kCartCx4:
      if (system_bank(bank) && in_range(offset, 0x6000, 0x7FFF)) {
        if (cart->cx4) cx4_write(cart->cx4, offset, value);
        return;
      }
      break;
    case kCartDsp1LoRom:
    case kCartDsp1HiRom:
      if (dsp1_window(bank, offset)) {
        if (cart->dsp1) dsp1_write(cart->dsp1, (offset >> 12) & 1, value);
        return;
      }
      break;
    case kCartSa1:
      if (cart->sa1) sa1_cpu_write(cart->sa1, bank, offset, value);
      return;
    case kCartSdd1:
      if (system_bank(bank) && in_range(offset, 0x4800, 0x4807)) {
        if (cart->sdd1) sdd1_write_reg(cart->sdd1, offset, value);
        return;
      }
      break;
    default: break;
  }
  int32_t idx = cart_sram_index(cart, bank, offset);
  if (idx >= 0) cart->sram[idx] = value;  // ROM is never written
}

// ---- Header scoring -----------------------------------------------------------

static uint32_t size_from_byte(uint8_t b) {
  uint64_t v = (uint64_t)1024 << (b & 31);
  return v > 0x80000000ull ? 0x80000000u : (uint32_t)v;
}

static void filter_text(char *out, const uint8_t *in, int n) {
  for (int i = 0; i < n; i++) out[i] = (in[i] >= 32 && in[i] <= 126) ? (char)in[i] : '.';
  out[n] = 0;
}

void snes_score_header(const uint8_t *image, size_t length, size_t offset, HeaderCandidate *c) {
  memset(c, 0, sizeof(*c));
  c->score = -50;
  if (!image || offset < 16 || offset + 64 > length) return;
  const uint8_t *h = image + offset;

  filter_text(c->title, h, 21);
  c->map_hi = h[21] >> 4;
  c->map_lo = h[21] & 15;
  c->coproc = h[22] >> 4;
  c->chips = h[22] & 15;
  c->rom_size = size_from_byte(h[23]);
  c->ram_size = size_from_byte(h[24]);
  c->region = h[25];
  c->maker = h[26];
  c->version = h[27];
  c->checksum_complement = (uint16_t)(h[28] | h[29] << 8);
  c->checksum = (uint16_t)(h[30] | h[31] << 8);
  if (c->maker == 0x33) {
    c->kind = 3;
    filter_text(c->maker_code, h - 16, 2);
    filter_text(c->game_code, h - 14, 4);
    c->flash_size = size_from_byte(h[-4]);
    c->expansion_ram_size = size_from_byte(h[-3]);
    c->special_version = h[-2];
    c->subtype = h[-1];
  } else if (h[20] == 0) {
    c->kind = 2;
    c->subtype = h[-1];
  } else {
    c->kind = 1;
  }
  c->pal = (c->region >= 2 && c->region <= 12) || c->region == 17;
  c->map_kind = offset < 0x9000 ? 1 : 2;

  int score = 0;
  score += (c->map_lo < 4 || c->map_lo == 5) ? 5 : -2;
  score += ((h[21] & 0xE0) == 0x20) ? 5 : -4;
  score += (h[22] < 0x60 || h[22] >= 0xE0) ? 5 : -2;
  score += (c->chips < 7 || c->chips == 9 || c->chips == 10) ? 5 : -2;
  score += (c->region < 0x15) ? 5 : -2;
  score += ((uint16_t)(c->checksum + c->checksum_complement) == 0xFFFF) ? 8 : -6;
  uint16_t reset = (uint16_t)(h[60] | h[61] << 8);
  score += (reset >= 0x8000) ? 8 : -20;
  // The reset vector's first opcode, looked up from the candidate's bank start.
  size_t at = (offset - 0x7FC0) + (reset & 0x7FFF);
  if (offset >= 0x7FC0 && at < length) {
    uint8_t op = image[at];
    if (op == 0x78 || op == 0x18) score += 6;                     // SEI, CLC
    else if (op == 0x4C || op == 0x5C || op == 0x9C) score += 3;  // JMP, JML, STZ abs
    else if (op == 0x00 || op == 0xFF || op == 0xDB) score -= 6;  // BRK, $FF, STP
  }
  c->score = (int16_t)score;
}

// ---- Loader -----------------------------------------------------------------

static bool title_starts(const HeaderCandidate *c, const char *prefix) {
  return strncmp(c->title, prefix, strlen(prefix)) == 0;
}

bool snes_load(Snes *machine, const uint8_t *image, size_t length) {
  if (!machine || !machine->cart || !image) return false;
  if (length < kCartImageMin) {
    fprintf(stderr, "Failed to load rom: rom to small (%d bytes)\n", (int)length);
    return false;
  }
  if (length > kCartImageMax) {
    fprintf(stderr, "Failed to load rom: rom too large (%zu bytes)\n", length);
    return false;
  }

  static const size_t kPositions[4] = {0x7FC0, 0x81C0, 0xFFC0, 0x101C0};
  HeaderCandidate cand[4];
  for (int i = 0; i < 4; i++) {
    size_t pos = kPositions[i];
    if (length >= pos + 0x40) {
      snes_score_header(image, length, pos, &cand[i]);
    } else {
      memset(&cand[i], 0, sizeof(cand[i]));
      cand[i].score = -50;
    }
  }
  int chosen = 0;
  int best = cand[0].score < 0 ? 0 : cand[0].score;
  for (int i = 1; i < 4; i++) {
    if (cand[i].score > best) {
      best = cand[i].score;
      chosen = i;
    }
  }
  const HeaderCandidate *h = &cand[chosen];
  if (chosen == 1 || chosen == 3) {  // 512-byte copier header in front
    image += 512;
    length -= 512;
  }

  int c = h->coproc, k = h->chips;
  uint8_t map_mode = (uint8_t)(h->map_hi << 4 | h->map_lo);
  uint8_t board;
  bool dsp_case = (c == 0 && (k == 3 || k == 5));
  if (dsp_case) {
    bool flag = (h->map_hi == 2 && h->map_lo == 0 && k == 3);
    bool failed;
    if (strcmp(h->title, "SUPER MARIO KART     ") == 0 && map_mode == 0x31) {
      failed = (k != 5);
      board = kCartDsp1HiRom;
    } else {
      failed = !flag;
      board = kCartDsp1LoRom;
    }
    if (failed) {
      fprintf(stderr, "Failed to load rom: unsupported NEC DSP board (map=%x, cartridge type=%02x)\n", map_mode, k);
      return false;
    }
  } else if (c == 1) {
    board = kCartSuperFx;
  } else if (c == 3) {
    board = kCartSa1;
  } else if (c == 15) {
    if (h->subtype == 0x10) {
      board = kCartCx4;
    } else {
      printf(
          "Warning! Unmodelled custom coprocessor ($FFBF sub-type %02x) \xE2\x80\x94 its register window is "
          "unbacked; expect off-rails reads.\n",
          h->subtype);
      board = h->map_kind;
    }
  } else {
    board = h->map_kind;
  }
  if ((!dsp_case && c == 4 && (k == 3 || k == 5) && h->maker == 0x33) || title_starts(h, "STAR OCEAN") ||
      title_starts(h, "STREET FIGHTER ALPHA2") || title_starts(h, "STREET FIGHTER ZERO2"))
    board = kCartSdd1;

  printf("[snes_load] name=%s coproc=%d chips=%d maker=%02x -> cartType=%d\n", h->title, c, k, h->maker, board);

  // Mirror up to a power of two: each set bit of the filled length repeats
  // the block that ends there (1.5 MB -> 2 MB with the last 512 KB twice).
  uint32_t size = 32768;
  while (size < length) size <<= 1;
  uint8_t *buf = (uint8_t *)malloc(size);
  if (!buf) {
    fprintf(stderr, "Failed to load rom: out of memory\n");
    return false;
  }
  memcpy(buf, image, length);
  uint32_t filled = (uint32_t)length;
  for (uint32_t n = 1; filled < size; n <<= 1) {
    if (filled & n) {
      memcpy(buf + filled, buf + filled - n, n);
      filled += n;
    }
  }

  uint32_t ram = h->ram_size;
  uint32_t sram_size;
  switch (board) {
    case kCartLoRom:
    case kCartHiRom: sram_size = k != 0 ? ram : 0; break;
    case kCartSuperFx: sram_size = ram > 1024 ? ram : 65536; break;
    case kCartCx4: sram_size = 0; break;
    default: sram_size = ram > 1024 ? ram : 0; break;
  }
  if (sram_size > kMaxSramSize) sram_size = kMaxSramSize;

  bool ok = cart_load(machine->cart, board, buf, size, sram_size);
  free(buf);
  machine_bus_refresh(machine);
  return ok;
}
