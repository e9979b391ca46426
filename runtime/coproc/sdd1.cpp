// SDD-1: memory controller ($4804-$4807 map 1 MB blocks of ROM into banks
// $C0-$FF), the decompression registers ($4800/$4801) and the two paths that
// deliver decompressed bytes: a DMA channel reading from banks $C0-$FF, and
// the CPU reading a channel's start address repeatedly.
#include "runtime/coproc/sdd1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

typedef void (*VisitFn)(void *visitor, void *bytes, size_t length);
// A visitor is a pointer to data that begins with its callback; the callback gets the same pointer
// back and so can reach its own fields.
inline void visit(void *visitor, void *bytes, size_t length) { (*(VisitFn *)visitor)(visitor, bytes, length); }

bool debug_on() {
  static int cached = -1;
  // Looked up once, so a later change of the environment has no effect. Presence is enough here,
  // while mmc_map_trace_on treats a value beginning with 0 as off.
  if (cached < 0) cached = plat_env("ORVIK_SDD1_DEBUG") ? 1 : 0;
  return cached == 1;
}

bool mmc_map_trace_on() {
  static int cached = -1;
  if (cached < 0) {
    const char *v = plat_env("ORVIK_MMC_MAP");
    cached = (v && v[0] != '0') ? 1 : 0;
  }
  return cached == 1;
}

// The decoder fetches compressed bytes through the bank registers as they stand while the block is
// decoded.
uint8_t decoder_reader(void *context, uint32_t addr24) { return sdd1_mmc_read((Sdd1 *)context, addr24); }

void print_first_bytes(const uint8_t *buf, uint32_t length) {
  for (uint32_t i = 0; i < length && i < 16; i++) fprintf(stderr, "%02X ", buf[i]);
  fprintf(stderr, "\n");
}

// Drops the decoded block but keeps start, count and armed, so the mirrored DMA registers outlive
// it.
void release_cpu_channel(Sdd1CpuChannel &c) {
  free(c.buffer);
  c.buffer = nullptr;
  c.length = 0;
  c.position = 0;
}

// Decodes `length` bytes (1..65,536) from `start` into a new buffer, or null.
uint8_t *decode_new(Sdd1 *s, uint32_t start, uint32_t length, uint32_t *final_address) {
  // The buffer is filled with zeros first and belongs to the caller, who releases it with free.
  uint8_t *buf = (uint8_t *)calloc(1, length);
  if (!buf) return nullptr;
  Sdd1Decoder dec;
  sdd1_decoder_start(&dec, decoder_reader, s, start, (uint16_t)length);
  sdd1_decode_block(&dec, buf);
  if (final_address) *final_address = dec.byte_address;
  return buf;
}

}  // namespace

// The ROM is borrowed: sdd1_free does not free it. The bank registers begin as 0-3, which maps
// banks $C0-$FF straight onto the first 4 MB.
Sdd1 *sdd1_new(uint8_t *rom, uint32_t rom_size, uint8_t *, uint32_t) {
  Sdd1 *s = (Sdd1 *)calloc(1, sizeof(Sdd1));
  if (!s) return nullptr;
  s->rom = rom;
  s->rom_size = rom_size;
  s->bank[0] = 0;
  s->bank[1] = 1;
  s->bank[2] = 2;
  s->bank[3] = 3;
  return s;
}

void sdd1_reset(Sdd1 *s) {
  if (!s) return;
  s->dma_enable = 0;
  s->decomp_enable = 0;
  for (int i = 0; i < 4; i++) s->bank[i] = (uint8_t)i;
  for (Sdd1DmaChannel &c : s->dma) {
    // Freed before the assignment below, which overwrites the pointer.
    free(c.buffer);
    c = Sdd1DmaChannel{};
  }
  for (Sdd1CpuChannel &c : s->cpu) {
    release_cpu_channel(c);
    c = Sdd1CpuChannel{};
  }
}

void sdd1_free(Sdd1 *s) {
  if (!s) return;
  for (Sdd1DmaChannel &c : s->dma) free(c.buffer);
  for (Sdd1CpuChannel &c : s->cpu) free(c.buffer);
  free(s);
}

uint8_t sdd1_read_reg(Sdd1 *s, uint16_t addr) {
  if (!s || (addr & 0x8)) return 0;
  switch (addr & 0xF) {
    case 0x0: return s->dma_enable;
    case 0x1: return s->decomp_enable;
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7: return s->bank[(addr & 0xF) - 4];
    default: return 0;
  }
}

void sdd1_write_reg(Sdd1 *s, uint16_t addr, uint8_t value) {
  if (!s || (addr & 0x8)) return;
  int reg = addr & 0xF;
  static int write_lines = 0;
  if ((reg == 0 || reg == 1) && debug_on() && write_lines < 30) {
    write_lines++;
    fprintf(stderr, "[SDD1_WRITE] $480%d=$%02X (raw=$%04X)\n", reg, value, addr);
  }
  switch (reg) {
    case 0x0: {
      s->dma_enable = value;
      // A channel that loses its enable drops a half-read block at once.
      uint8_t e = (uint8_t)(s->decomp_enable & s->dma_enable);
      // A channel counts as enabled only when its bit is set in both masks: $4800 = $03 with $4801
      // = $02 leaves channel 1 alone. DMA transfers already begun are not touched here.
      for (int n = 0; n < 8; n++) {
        Sdd1CpuChannel &c = s->cpu[n];
        if (!((e >> n) & 1) && c.armed) {
          release_cpu_channel(c);
          c.armed = 0;
        }
      }
      break;
    }
    case 0x1: {
      s->decomp_enable = value;
      uint8_t e = (uint8_t)(s->decomp_enable & s->dma_enable);
      for (int n = 0; n < 8; n++) {
        Sdd1CpuChannel &c = s->cpu[n];
        if ((e >> n) & 1) {
          c.armed = 1;
        } else if (c.armed) {
          release_cpu_channel(c);
          c.armed = 0;
        }
      }
      break;
    }
    case 0x4:
    case 0x5:
    case 0x6:
    // Bits 0-3 pick the 1 MB block; bit 7 is kept for the folding in sdd1_map_cpu.
    case 0x7: s->bank[reg - 4] = value & 0x8F; break;
    default: break;
  }
}

// ---- Memory controller ---------------------------------------------------------

static int32_t mmc_offset(const Sdd1 *s, uint32_t addr24) {
  // Address bits 20-21 choose the register: with bank[1] = 5, $D12345 becomes offset $512345. The
  // 24-bit mask drops the register's bit 7, so $85 maps the same block.
  uint32_t reg = s->bank[(addr24 >> 20) & 3];
  return (int32_t)(((reg << 20) & 0xFFFFFF) | (addr24 & 0xFFFFF));
}

uint8_t sdd1_mmc_read(Sdd1 *s, uint32_t addr24) {
  if (!s) return 0;
  uint32_t off = (uint32_t)mmc_offset(s, addr24 & 0xFFFFFF);
  bool inside = s->rom && off < s->rom_size;
  uint8_t byte = inside ? s->rom[off] : 0;
  static int read_lines = 0;
  if (debug_on() && read_lines < 50) {
    read_lines++;
    fprintf(stderr,
            "[SDD1_MMC_READ] addr24=%06X -> linear_off=%06X rom_size=%u byte=%02X (r4804=%02X r4805=%02X "
            "r4806=%02X r4807=%02X)\n",
            addr24 & 0xFFFFFF, off, s->rom_size, inside ? byte : 0xFF, s->bank[0], s->bank[1], s->bank[2], s->bank[3]);
  }
  return byte;
}

uint8_t sdd1_rom_read(Sdd1 *s, uint32_t addr24) { return sdd1_mmc_read(s, addr24); }

int32_t sdd1_map_address(Sdd1 *s, uint32_t addr24) {
  if (!s) return -1;
  addr24 &= 0xFFFFFF;
  int32_t off = mmc_offset(s, addr24);
  if (mmc_map_trace_on() && ((addr24 >= 0xC20000 && addr24 <= 0xC20FFF) || (addr24 >= 0xC2D000 && addr24 <= 0xC2DFFF) ||
                             (addr24 >= 0xCA6000 && addr24 <= 0xCA6FFF)))
    fprintf(stderr, "[MMC_MAP] addr24=%06X off=%06X p4=%02X p5=%02X p6=%02X p7=%02X\n", addr24, (uint32_t)off,
            s->bank[0], s->bank[1], s->bank[2], s->bank[3]);
  return (uint32_t)off < s->rom_size ? off : -1;
}

int32_t sdd1_map_cpu(Sdd1 *s, uint8_t bank, uint16_t offset) {
  if (!s || offset < 0x8000) return -1;
  uint32_t b = bank & 0x7F;
  if (b >= 0x20) {
    // Banks $20-$7F look at bit 7 of $4805 and $A0-$FF at that of $4807. Bank $25 at $9000 is
    // offset $129000 plainly, but $29000 when folded to bank 5.
    bool fold = (bank & 0x80) ? (s->bank[3] & 0x80) : (s->bank[1] & 0x80);
    if (fold) b = bank & 0x1F;
  }
  uint32_t off = (offset & 0x7FFFu) | (b << 15);
  return off < s->rom_size ? (int32_t)off : -1;
}

// ---- DMA path ------------------------------------------------------------------

void sdd1_dma_begin(Sdd1 *s, int channel, uint32_t source24, uint16_t size) {
  if (!s || channel < 0 || channel > 7 || !s->rom) return;
  if (!((s->dma_enable >> channel) & 1) || !((s->decomp_enable >> channel) & 1)) return;
  Sdd1DmaChannel &c = s->dma[channel];
  free(c.buffer);
  c.buffer = nullptr;
  c.length = 0;
  c.position = 0;
  c.active = 1;
  // start remains at the block's beginning so that sdd1_resume_channel can decode it again;
  // current moves to the decoder's end address.
  c.start = c.current = source24 & 0xFFFFFF;
  c.remaining = size ? size : 65536;
  c.decoded = 0;
  s->dma[channel].resume_pending = 0;
}

bool sdd1_channel_active(Sdd1 *s, int channel) {
  if (!s || channel < 0 || channel > 7) return false;
  return s->dma[channel].active && s->dma[channel].remaining > 0;
}

uint8_t sdd1_dma_read(Sdd1 *s, int channel) {
  if (!sdd1_channel_active(s, channel)) return 0;
  Sdd1DmaChannel &c = s->dma[channel];
  if (s->dma[channel].resume_pending) sdd1_resume_channel(s, channel, 0);
  // Decoding waits for the first byte read and then covers the whole block, so later reads just
  // step through the buffer.
  if (!c.decoded) {
    uint32_t length = c.remaining > 65536 ? 65536 : c.remaining;
    uint32_t final_address = c.current;
    uint8_t *buf = decode_new(s, c.current, length, &final_address);
    if (!buf) {
      // Without memory the transfer ends here, and the enable bit is cleared as after a finished
      // one.
      c.active = 0;
      s->decomp_enable &= (uint8_t) ~(1u << channel);
      return 0;
    }
    c.buffer = buf;
    c.length = length;
    c.position = 0;
    c.decoded = 1;
    c.current = final_address;
    static int block_lines = 0;
    if (debug_on() && block_lines < 10) {
      block_lines++;
      fprintf(stderr, "[SDD1_DECOMP] ch%d src=%06X size=%u decomp=%u first16: ", channel, c.start, c.remaining, length);
      print_first_bytes(buf, length);
    }
  }
  uint8_t byte = c.position < c.length ? c.buffer[c.position] : 0;
  c.position++;
  // The last byte ends the transfer and clears the channel's $4801 bit, so a new block needs that
  // bit set again. The buffer stays until the next sdd1_dma_begin, reset, load or free.
  if (--c.remaining == 0) {
    c.active = 0;
    s->decomp_enable &= (uint8_t) ~(1u << channel);
  }
  return byte;
}

// True from loading a partly delivered transfer until sdd1_resume_channel runs. A state does not
// hold the delivered count, so the caller has to supply it there.
bool sdd1_channel_needs_resume(const Sdd1 *s, int channel) {
  return s && channel >= 0 && channel < 8 && s->dma[channel].resume_pending;
}

void sdd1_resume_channel(Sdd1 *s, int channel, uint32_t delivered) {
  if (!s || channel < 0 || channel > 7) return;
  s->dma[channel].resume_pending = 0;
  Sdd1DmaChannel &c = s->dma[channel];
  free(c.buffer);
  c.buffer = nullptr;
  c.length = 0;
  c.position = 0;
  if (!c.active || !c.decoded || c.remaining == 0) return;
  // The block was decoded whole at its first byte: decode it again from its
  // start and skip what the transfer had already taken. A prefix decodes the
  // same whatever the block's total length.
  uint64_t total = (uint64_t)delivered + c.remaining;
  // With 100 bytes delivered and 400 remaining, 500 are decoded and reading goes on at position
  // 100. The clamps keep the position within the buffer whatever count is passed.
  if (total > 65536) total = 65536;
  if (delivered > total) delivered = (uint32_t)total;
  uint32_t final_address = c.current;
  uint8_t *buf = decode_new(s, c.start, (uint32_t)total, &final_address);
  if (!buf) {
    c.active = 0;
    s->decomp_enable &= (uint8_t) ~(1u << channel);
    return;
  }
  c.buffer = buf;
  c.length = (uint32_t)total;
  c.position = delivered;
}

// ---- CPU-read path ---------------------------------------------------------------

void sdd1_dma_reg_mirror(Sdd1 *s, uint16_t addr, uint8_t value) {
  if (!s) return;
  // The channel is bits 4-6 of the address: $4325 sets the low count byte of channel 2.
  int n = (addr >> 4) & 7;
  Sdd1CpuChannel &c = s->cpu[n];
  static int mirror_lines = 0;
  if (debug_on() && mirror_lines < 30) {
    mirror_lines++;
    fprintf(stderr, "[SDD1_CH_WRITE] ch%d $%04X=$%02X\n", n, addr, value);
  }
  switch (addr & 0xF) {
    case 0x2: c.start = (c.start & 0xFFFF00) | value; break;
    case 0x3: c.start = (c.start & 0xFF00FF) | (uint32_t)value << 8; break;
    case 0x4: c.start = (c.start & 0x00FFFF) | (uint32_t)value << 16; break;
    case 0x5: c.count = (uint16_t)((c.count & 0xFF00) | value); break;
    case 0x6: c.count = (uint16_t)((c.count & 0x00FF) | value << 8); break;
    default: break;
  }
}

bool sdd1_cpu_decomp_read(Sdd1 *s, uint32_t addr24, uint8_t *out) {
  if (!s) return false;
  addr24 &= 0xFFFFFF;
  uint8_t e = (uint8_t)(s->dma_enable & s->decomp_enable);
  static int read_lines = 0;
  if (debug_on() && read_lines < 20) {
    read_lines++;
    fprintf(stderr, "[SDD1_CPU_READ] addr=%06X en=$%02X r4800=$%02X r4801=$%02X\n", addr24, e, s->dma_enable,
            s->decomp_enable);
  }
  // False leaves *out alone and tells the caller that no decompressed byte was delivered.
  if (!e) return false;
  for (int n = 0; n < 8; n++) {
    Sdd1CpuChannel &c = s->cpu[n];
    // Reads that stream a block repeat the start address; the address stays the same and the
    // position moves. If two enabled channels share a start, the lower number is served.
    if (!((e >> n) & 1) || c.start != addr24) continue;
    if (!c.buffer) {
      // As for DMA, a count of 0 stands for 65,536.
      uint32_t length = c.count ? c.count : 65536;
      uint8_t *buf = decode_new(s, addr24, length, nullptr);
      if (!buf) return false;
      c.buffer = buf;
      c.length = length;
      c.position = 0;
      static int block_lines = 0;
      if (debug_on() && block_lines < 10) {
        block_lines++;
        fprintf(stderr, "[SDD1_CPU_DECOMP] ch%d addr=%06X size=%u first16: ", n, addr24, length);
        print_first_bytes(buf, length);
      }
    }
    *out = c.buffer[c.position++];
    // After the last byte the channel turns itself off: a count of 3 serves three reads, and a
    // fourth at that address no longer matches this channel.
    if (c.position >= c.length) {
      release_cpu_channel(c);
      s->decomp_enable &= (uint8_t) ~(1u << n);
      c.armed = 0;
    }
    return true;
  }
  return false;
}

// ---- Save state ----------------------------------------------------------------

void sdd1_serialize(Sdd1 *s, void *visitor) {
  if (!s) return;
  // Two mask bytes, four bank bytes and 14 bytes for each of 8 channels come to 118 bytes, with
  // multi-byte values low byte first.
  uint8_t blob[kSdd1StateSize];
  uint8_t *p = blob;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; i++) *p++ = (uint8_t)(v >> (8 * i));
  };
  *p++ = s->dma_enable;
  *p++ = s->decomp_enable;
  for (uint8_t b : s->bank) *p++ = b;
  for (const Sdd1DmaChannel &c : s->dma) {
    *p++ = c.active;
    put32(c.start);
    put32(c.current);
    put32(c.remaining);
    *p++ = c.decoded;
  }
  // The visitor may read the blob or overwrite it. The copy shows which: changed bytes mean a
  // state was loaded and must be unpacked.
  uint8_t before[kSdd1StateSize];
  memcpy(before, blob, sizeof blob);
  visit(visitor, blob, sizeof blob);
  if (memcmp(before, blob, sizeof blob) == 0) return;  // saving (or the same state)

  const uint8_t *q = blob;
  auto get32 = [&]() {
    uint32_t v = (uint32_t)q[0] | (uint32_t)q[1] << 8 | (uint32_t)q[2] << 16 | (uint32_t)q[3] << 24;
    q += 4;
    return v;
  };
  s->dma_enable = *q++;
  s->decomp_enable = *q++;
  // Masked like a register write, so a loaded value has no other bits.
  for (uint8_t &b : s->bank) b = *q++ & 0x8F;
  for (int n = 0; n < 8; n++) {
    Sdd1DmaChannel &c = s->dma[n];
    // Decoded bytes are not in a state, so a buffer from before the load belongs to another
    // position and goes.
    free(c.buffer);
    c.buffer = nullptr;
    c.length = 0;
    c.position = 0;
    c.active = *q++ ? 1 : 0;
    c.start = get32() & 0xFFFFFF;
    c.current = get32() & 0xFFFFFF;
    c.remaining = get32();
    if (c.remaining > 65536) c.remaining = 65536;
    c.decoded = *q++ ? 1 : 0;
    // A transfer that had begun decoding has lost its buffer, so it is marked for
    // sdd1_resume_channel; one that had not simply decodes at its first read.
    c.resume_pending = c.active && c.decoded && c.remaining > 0;
  }
  // The CPU-read table is not part of a state: it follows the loaded masks.
  uint8_t e = (uint8_t)(s->dma_enable & s->decomp_enable);
  for (int n = 0; n < 8; n++) {
    release_cpu_channel(s->cpu[n]);
    s->cpu[n].armed = (e >> n) & 1;
  }
}
